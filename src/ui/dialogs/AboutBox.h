#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>

class QLabel;

// The about box: the logo, the product's name and version, a line of credits
// and the licence. The logo fills with colour from the bottom, over and over,
// while the box is open and only then.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent);

    bool Animating() const { return FAnimation.isActive(); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Advance();

    QImage FColour;
    QImage FGrey;
    QWidget *FLogo;
    QTimer FAnimation;
    int FStep = 0;
};
