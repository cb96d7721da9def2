/*
 * Shows a frameless, top-most splash masked to the logo's alpha. ShowNow waits up to 500 ms for
 * the window to be exposed and then paints at once. ShowProgress also repaints at once, so
 * progress shows while loading keeps the event loop busy. An application-wide event filter,
 * installed in the constructor and removed in the destructor, hides the splash when another modal
 * window shows. It shows the splash again when a modal window hides and no modal widget is left.
 */
#include "SplashForm.h"

#include <QApplication>
#include <QBitmap>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "Logo.h"

TSplashForm::TSplashForm(const QImage &colour, const QImage &grey) : FColour(colour), FGrey(grey) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kSize);
    // Pixels outside the logo's alpha are left out of the window.
    setMask(QBitmap::fromImage(FColour.createAlphaMask()));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    qApp->installEventFilter(this);
}

TSplashForm::~TSplashForm() { qApp->removeEventFilter(this); }

void TSplashForm::ShowNow() {
    show();
    // The window system shows a new window only after it has answered; wait
    // for that briefly so the picture is there before the slow work starts.
    const QDeadlineTimer deadline(500);
    while (!windowHandle()->isExposed() && !deadline.hasExpired()) {
        // User input is not dispatched during this wait; the 2 ms sleep keeps the loop from
        // spinning.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
    // Paints synchronously, unlike update(), because the caller's slow work follows straight away.
    repaint();
}

void TSplashForm::ShowProgress(int percent) {
    FPercent = percent;
    repaint();
}

bool TSplashForm::eventFilter(QObject *watched, QEvent *event) {
    const auto *window = qobject_cast<QWidget *>(watched);
    if (window && window != this && window->isWindow() && window->isModal()) {
        if (event->type() == QEvent::Show)
            hide();
        else if (event->type() == QEvent::Hide && !QApplication::activeModalWidget())
            show();
    }
    // Returning false lets every event reach its target.
    return false;
}

void TSplashForm::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Needed because WA_OpaquePaintEvent means nothing clears the background first.
    painter.fillRect(rect(), palette().window());
    PaintFilledLogo(painter, FColour, FGrey, FPercent);
}
