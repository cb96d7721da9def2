#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Answers the next modal dialog: once one is showing, act runs with it
// (a modal exec() would otherwise wait for a user). Gives up after a while,
// so a dialog that never comes fails the test instead of hanging it.
inline void WhenModalShows(std::function<void(QWidget *dialog)> act) {
    auto *timer = new QTimer();
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, act] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog && ++*waited < 500)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog)
            act(dialog);
    });
    timer->start(10);
}
