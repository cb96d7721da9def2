#pragma once

#include <QFont>
#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
struct TSynEditOptions;

// TEditorPage: the "Editor" page of the options dialog: the editor switches
// in three groups, and the editor font with "Choose Font". It
// shows options and gives its controls' values back; the options change
// only when the dialog applies them.
class TEditorPage : public QWidget {
    Q_OBJECT
public:
    explicit TEditorPage(QWidget *parent = nullptr);

    void Load(const TSynEditOptions &options);
    // The switches and the font as the page shows them.
    void Take(TSynEditOptions &options) const;

    // The switch with this caption ("Smart Tabs"); nullptr for none.
    QCheckBox *Switch(const QString &caption) const;
    QPushButton *ChooseFontButton() const { return FChooseFont; }
    QString FontLabelText() const;
    QString SizeLabelText() const;

private:
    void ChooseFontExecute();
    void ShowFont(const QFont &font);

    std::vector<QCheckBox *> FSwitches;  // in the order of the options' fields
    QLabel *FFontLabel;
    QLabel *FSizeLabel;
    QPushButton *FChooseFont;
    QFont FFont;
};
