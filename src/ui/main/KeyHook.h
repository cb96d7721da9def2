#pragma once

#include <QObject>
#include <functional>

class TWorkspace;

// TKeyHook: the application-wide key hook. It sees every key before the
// widget with the focus does: Ctrl+Tab and Ctrl+Shift+Tab walk the documents
// in the order of their use, Ctrl+Enter may insert from a reference page, and
// the application becoming active again checks for files changed by other
// programs.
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
    TWorkspace &FWorkspace;
};
