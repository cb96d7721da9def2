#include "KeyHook.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "Workspace.h"

TKeyHook::TKeyHook(TWorkspace &workspace, QObject *parent) : QObject(parent), FWorkspace(workspace) {
    qApp->installEventFilter(this);
}

TKeyHook::~TKeyHook() { qApp->removeEventFilter(this); }

bool TKeyHook::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::ApplicationStateChange && watched == qApp) {
        if (QGuiApplication::applicationState() == Qt::ApplicationActive)
            FWorkspace.CheckExternalChanges();
        else
            FWorkspace.History().Deactivated();
        return false;
    }
    // Each key reaches the hook once, through the window that has it.
    if (!watched->isWindowType() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool press = event->type() == QEvent::KeyPress;
    TTabHistory &history = FWorkspace.History();
    switch (key->key()) {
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
        if (press && (key->modifiers() & Qt::ControlModifier)) {
            history.ShiftChanged(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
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
