/*
 * Watches every event of the application through an event filter installed in the constructor and
 * removed in the destructor. Window show and hide events and application state changes feed the
 * activation watch, which decides when a return to the program checks for files changed outside;
 * leaving the program also tells the tab history. Ctrl, Alt, Shift and Tab keys drive the
 * workspace's tab history: Ctrl+Tab steps through the documents and releasing Ctrl ends the walk.
 */
#include "KeyHook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include "Workspace.h"

TKeyHook::TKeyHook(TWorkspace &workspace, QObject *parent) : QObject(parent), FWorkspace(workspace) {
    qApp->installEventFilter(this);
}

TKeyHook::~TKeyHook() { qApp->removeEventFilter(this); }

bool TKeyHook::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        if (watched->isWidgetType()) {
            const auto *widget = static_cast<QWidget *>(watched);
            // Tooltips come and go with the pointer and are not counted as windows of the program.
            if (widget->isWindow() && widget->windowType() != Qt::ToolTip)
                FActivation.WindowShownOrHidden(TActivationWatch::TClock::now());
        }
        return false;
    case QEvent::ApplicationStateChange:
        // The state change goes to the application object; copies reaching other objects are
        // ignored.
        if (watched != qApp)
            return false;
        if (static_cast<QApplicationStateChangeEvent *>(event)->applicationState() == Qt::ApplicationActive) {
            // Asked from the event loop, not from inside the activation,
            // which may come from the closing of one of the program's own windows.
            if (FActivation.Activated())
                QTimer::singleShot(0, this, [this] { FWorkspace.CheckExternalChanges(); });
        } else {
            FWorkspace.History().Deactivated();
            FActivation.Deactivated(TActivationWatch::TClock::now(), QApplication::activeModalWidget() != nullptr);
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return KeyEvent(watched, event);
    default:
        return false;
    }
}

bool TKeyHook::KeyEvent(QObject *watched, QEvent *event) {
    // Each key reaches the hook once, through the window that has it.
    if (!watched->isWindowType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool press = event->type() == QEvent::KeyPress;
    TTabHistory &history = FWorkspace.History();
    switch (key->key()) {
    // Releasing Ctrl ends the walk: Ctrl held, Tab pressed three times, then Ctrl released,
    // settles on the document reached by the third step.
    case Qt::Key_Control:
        if (press)
            history.CtrlPressed();
        else
            FWorkspace.EndTabWalk();
        break;
    case Qt::Key_Alt:
        if (press)
            history.AltPressed();
        break;
    case Qt::Key_Shift:
        history.ShiftChanged(press);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Inside a modal dialog Ctrl+Tab is the dialog's own (it switches its pages).
        if (press && (key->modifiers() & Qt::ControlModifier) && !QApplication::activeModalWidget()) {
            // Backtab or a held Shift is passed on as the Shift state for this step.
            history.ShiftChanged(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
            // The key is swallowed only when a step was made; otherwise Tab still reaches the
            // focused widget.
            if (FWorkspace.WalkTabs()) {
                if (OnTabWalked)
                    OnTabWalked();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return false;
}
