#include "SplashForm.h"

#include <QBitmap>
#include <QCoreApplication>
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
    setMask(QBitmap::fromImage(FColour.createAlphaMask()));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TSplashForm::ShowNow() {
    show();
    // The window system shows a new window only after it has answered; wait
    // for that briefly so the picture is there before the slow work starts.
    const QDeadlineTimer deadline(500);
    while (!windowHandle()->isExposed() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
    repaint();
}

void TSplashForm::ShowProgress(int percent) {
    FPercent = percent;
    repaint();
}

void TSplashForm::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    PaintFilledLogo(painter, FColour, FGrey, FPercent);
}
