#pragma once

#include <QImage>
#include <QWidget>

// TSplashForm: the window shown while the program starts: the logo, first in
// grey, filling with colour from the bottom as ShowProgress reports loading.
// Borderless, above other windows, centred on the screen and shaped to the
// logo's outline. While a message box of the start is up the splash steps
// aside, or it would cover the box and its buttons.
class TSplashForm : public QWidget {
public:
    static constexpr QSize kSize{464, 314};

    // The logo in colour and in grey, at kSize.
    TSplashForm(const QImage &colour, const QImage &grey);
    ~TSplashForm() override;

    // Shows the window and paints it before returning.
    void ShowNow();
    // Colours the bottom percent (0 to 100) of the logo and repaints at once.
    void ShowProgress(int percent);
    int Progress() const { return FPercent; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QImage FColour;
    QImage FGrey;
    int FPercent = 0;
};
