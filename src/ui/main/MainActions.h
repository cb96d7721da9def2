#pragma once

#include <span>

class QAction;
class TForm1;

// One command of the main window: the member that holds its action, its
// object name, caption, shortcut (in QKeySequence's text form, "" for none),
// hint, icon name and the handler it runs (nullptr: it does nothing and
// stays disabled).
struct TActionDef {
    QAction *TForm1::*Member;
    const char *Name;
    const char *Caption;
    const char *Shortcut;
    const char *Hint;
    const char *Icon;
    void (TForm1::*Handler)();
};

// Every command of the main window, in one table.
std::span<const TActionDef> MainActions();
