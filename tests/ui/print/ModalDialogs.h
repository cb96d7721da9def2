#pragma once

#include "DialogShows.h"

// Answers the next modal dialog, whatever its type: once one is showing, act
// runs with it (a modal exec() would otherwise wait for a user).
inline void WhenModalShows(std::function<void(QWidget *dialog)> act) { WhenDialogShows<QWidget>(std::move(act)); }
