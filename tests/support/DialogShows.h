#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Answers the next modal dialog of type T: once one is the active modal
// window (above any modal dialog open already), act runs with it, so a
// modal exec() does not wait for a user. Gives up after five seconds, so a
// dialog that never comes fails the test instead of hanging it.
template <typename T> void WhenDialogShows(std::function<void(T *dialog)> act) {
    auto *timer = new QTimer();
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, act] {
        T *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog && ++*waited < 500)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog)
            act(dialog);
    });
    timer->start(10);
}
