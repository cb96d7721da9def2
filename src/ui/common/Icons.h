#pragma once

#include <QIcon>

// The picture of a command by its icon name ("new", "save", "compile", …);
// a null icon for a name without one.
QIcon ActionIcon(const char *name);
