/*
 * Implements the program's prompts with Qt dialogs parented to one window, plus the recent-files
 * entries of a menu. Text passes between the logic's 8-bit strings and Qt through ToQString and
 * FromQString. A message box's pressed button is mapped back to a TPromptResult, and file filters
 * are turned from the logic's pipe-separated form into Qt's. TQtRecentMenu keeps the actions it
 * creates in FEntries, indexed by tag: AddEntry creates one hidden, SetEntry fills it,
 * RemoveEntries deletes them all, and a triggered entry reports its tag to the file list.
 */
#include "QtPrompt.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "QtText.h"

TPromptResult TQtPrompt::MessageBox(std::string_view text, TPromptKind kind, TPromptButtons buttons) {
    QMessageBox box(FParent);
    box.setWindowTitle(QStringLiteral("KREL-Edit"));
    box.setText(ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Any kind other than warning, error or information shows the question icon.
    box.setIcon(kind == pkWarning       ? QMessageBox::Warning
                : kind == pkError       ? QMessageBox::Critical
                : kind == pkInformation ? QMessageBox::Information
                                        : QMessageBox::Question);
    // The two to-all buttons are remembered by pointer and matched before the standard-button
    // switch, which has no case for them.
    QAbstractButton *noToAll = nullptr;
    QAbstractButton *yesToAll = nullptr;
    switch (buttons) {
    case pbOK:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case pbYesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case pbYesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case pbYesNoNoToAllYesToAll:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::YesToAll);
        noToAll = box.button(QMessageBox::NoToAll);
        yesToAll = box.button(QMessageBox::YesToAll);
        // With two "no" buttons the box would ignore Esc; Esc answers No.
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // A box closed without a clicked button answers prNone.
    if (!clicked)
        return prNone;
    if (clicked == noToAll)
        return prNoToAll;
    if (clicked == yesToAll)
        return prYesToAll;
    switch (box.standardButton(clicked)) {
    case QMessageBox::Ok:
        return prOK;
    case QMessageBox::Yes:
        return prYes;
    case QMessageBox::No:
        return prNo;
    case QMessageBox::Cancel:
        return prCancel;
    default:
        return prNone;
    }
}

QString TQtPrompt::QtFilter(std::string_view filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Worked example: "Scripts|*.sqs;*.sqf|All|*.*" becomes "Scripts (*.sqs *.sqf);;All (*.*)". A
    // caption that already holds "(" is kept as it is. A trailing caption without patterns is
    // dropped, since pairs are read only while both halves exist.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (parts[i].contains(QLatin1Char('(')) ? parts[i]
                                                         : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<std::string> TQtPrompt::SaveDialog(std::string_view title, std::string_view filter,
                                                 std::string_view defaultExtension, std::string_view initialPath) {
    QFileDialog dialog(FParent, ToQString(title), QString::fromStdString(std::string(initialPath)), QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt appends this suffix when the typed name has none. Cancel, or no file selected, yields
    // nullopt.
    dialog.setDefaultSuffix(QString::fromStdString(std::string(defaultExtension)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::vector<std::string> TQtPrompt::OpenDialog(std::string_view title, std::string_view filter,
                                               std::string_view folder) {
    std::vector<std::string> files;
    // Cancelling returns an empty list; names come back as UTF-8 through toStdString.
    for (const QString &file : QFileDialog::getOpenFileNames(FParent, ToQString(title),
                                                             QString::fromStdString(std::string(folder)),
                                                             QtFilter(filter)))
        files.push_back(file.toStdString());
    return files;
}

std::optional<std::string> TQtPrompt::InputBox(std::string_view title, std::string_view prompt,
                                               std::string_view preset) {
    bool ok = false;
    const QString text = QInputDialog::getText(FParent, ToQString(title), ToQString(prompt), QLineEdit::Normal,
                                               ToQString(preset), &ok);
    if (!ok)
        return std::nullopt;
    // OK on an empty field gives an empty string and Cancel gives nullopt. Characters outside the
    // code page come back as "?".
    return FromQString(text);
}

void TQtRecentMenu::RemoveEntries() {
    // Only the actions this object created are removed and deleted; other items of the menu stay.
    for (QAction *entry : FEntries) {
        FMenu.removeAction(entry);
        delete entry;
    }
    FEntries.clear();
}

void TQtRecentMenu::AddEntry(int tag) {
    QAction *entry = FMenu.addAction(QStringLiteral("Bug"));
    // The entry is created hidden; SetEntry gives it its caption and visibility.
    entry->setVisible(false);
    // The connection goes with the action when RemoveEntries deletes it, so a deleted entry can no
    // longer report its tag.
    QObject::connect(entry, &QAction::triggered, [this, tag] { FList.ItemClicked(tag); });
    FEntries.push_back(entry);
}

void TQtRecentMenu::SetEntry(int tag, const std::string &caption, bool visible, bool enabled) {
    // The tag is a position in FEntries, so entries must have been added with tags 0, 1, 2 and so
    // on, in order, since the last RemoveEntries.
    QAction *entry = FEntries[static_cast<std::size_t>(tag)];
    entry->setText(QString::fromStdString(caption));
    entry->setVisible(visible);
    entry->setEnabled(enabled);
}
