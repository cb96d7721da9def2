#pragma once

#include <QObject>
#include <functional>

class TWorkspace;

// TKeyHook: the application-wide key hook. It sees every key before the
// widget with the focus does: Ctrl+Tab and Ctrl+Shift+Tab walk the documents
// in the order of their use, and the application becoming active again
// checks for files changed by other programs.
class TKeyHook : public QObject {
    Q_OBJECT
public:
    TKeyHook(TWorkspace &workspace, QObject *parent);
    ~TKeyHook() override;

    // After a Ctrl+Tab step.
    std::function<void()> OnTabWalked;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TWorkspace &FWorkspace;
};
