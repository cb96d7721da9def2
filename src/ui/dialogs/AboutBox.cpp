/*
 * Builds the about dialog and animates its logo. While the dialog is shown, a timer advances a
 * frame counter every 30 ms, and an event filter paints the logo widget from that counter through
 * PaintFilledLogo. Showing the dialog restarts the cycle from grey, and hiding it stops the timer.
 */
#include "AboutBox.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "Icons.h"
#include "Logo.h"
#include "Product.h"

namespace {

constexpr QSize kLogoSize{232, 157};
constexpr int kFrameInterval = 30;  // milliseconds
constexpr int kFillSteps = 50;      // frames from grey to full colour
constexpr int kHoldSteps = 40;      // frames the full colour stays

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent),
      FColour(KrelLogo(ltColour).scaled(kLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)),
      FGrey(KrelLogo(ltGrey).scaled(kLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)) {
    setWindowTitle(QStringLiteral("About KREL-Edit"));
    auto *layout = new QVBoxLayout(this);
    FLogo = new QWidget(this);
    FLogo->setFixedSize(FColour.size());
    // The dialog paints this plain widget itself from eventFilter rather than through a subclass.
    FLogo->installEventFilter(this);
    layout->addWidget(FLogo, 0, Qt::AlignHCenter);

    auto *name = new QLabel(Latin1(ProductName), this);
    name->setObjectName(QStringLiteral("ProductName"));
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    name->setFont(big);
    const QString lines[] = {
        QStringLiteral("Version ") + Latin1(ProductVersion),
        QStringLiteral("Written by Olvendar, with thanks to the Operation Flashpoint community for its "
                       "scripts, missions and testing."),
        QStringLiteral("Licence: GPL-3.0-or-later (the GNU General Public License, version 3 or any later "
                       "version)"),
        QStringLiteral("<a href=\"%1\">%1</a>").arg(Latin1(ProductHomePage)),
    };
    layout->addWidget(name, 0, Qt::AlignHCenter);
    for (const QString &text : lines) {
        auto *label = new QLabel(text, this);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter);
        label->setOpenExternalLinks(true);
        layout->addWidget(label);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // The width is fixed, so the word-wrapped labels grow downward instead of widening the dialog.
    setFixedWidth(420);

    FAnimation.setInterval(kFrameInterval);
    connect(&FAnimation, &QTimer::timeout, this, &TAboutBox::Advance);
}

void TAboutBox::showEvent(QShowEvent *event) {
    // Each showing starts again from the grey logo.
    FStep = 0;
    FAnimation.start();
    QDialog::showEvent(event);
}

void TAboutBox::hideEvent(QHideEvent *event) {
    // The timer is stopped while hidden, so Animating is false then.
    FAnimation.stop();
    QDialog::hideEvent(event);
}

void TAboutBox::Advance() {
    // One cycle is 90 frames, 2.7 s at 30 ms: 50 frames filling, then 40 frames full, then back to
    // 0.
    FStep = (FStep + 1) % (kFillSteps + kHoldSteps);
    FLogo->update();
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == FLogo && event->type() == QEvent::Paint) {
        QPainter painter(FLogo);
        // Steps 0 to 49 map to 0 to 98 percent (step 25 gives 50); steps 50 to 89 all give 100.
        PaintFilledLogo(painter, FColour, FGrey, std::min(FStep, kFillSteps) * 100 / kFillSteps);
        // Returning true keeps the widget's own paint handling from running.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
