#pragma once

#include <QObject>
#include <functional>

#include "ActivationWatch.h"

class TWorkspace;

// TKeyHook: the application-wide key hook. It sees every key before the
// widget with the focus does: Ctrl+Tab and Ctrl+Shift+Tab walk the documents
// in the order of their use, and Ctrl+Enter may insert from a reference page.
// It also sees the user return to the program from another one, and then
// checks for files changed meanwhile (once per return; the program's own
// windows coming and going are no return).
class TKeyHook : public QObject {
    Q_OBJECT
public:
    TKeyHook(TWorkspace &workspace, QObject *parent);
    ~TKeyHook() override;

    // After a Ctrl+Tab step.
    std::function<void()> OnTabWalked;
    // Ctrl+Enter: true when it was used (the key then goes no further).
    std::function<bool()> OnCtrlEnter;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool KeyEvent(QObject *watched, QEvent *event);

    TWorkspace &FWorkspace;
    TActivationWatch FActivation;
};
