#pragma once

#include <QWidget>
#include <optional>
#include <string>

class TCaptionStrip;
class TComrefXML;
class TNameList;
class TRichTextView;
class TSearchBox;

// TCommandReferencePage: the command reference's page of the right pane:
// a search box, the command list, the selected command's description and
// the caption strip.
class TCommandReferencePage : public QWidget {
    Q_OBJECT
public:
    TCommandReferencePage(const TComrefXML &comref, QWidget *parent = nullptr);

    // Lists the reference's commands, in file order.
    void Fill();
    // The command that has exactly this name, letters in any case; -1 for none.
    int IndexOf(const std::string &word) const;
    // The selected command's index; -1 for none.
    int SelectedCommand() const;
    // The selected command's name; none when no command is selected.
    std::optional<std::string> SelectedName() const;
    // Selects a command and shows its description.
    void SelectCommand(int index);

    TSearchBox *SearchBox() const { return FSearch; }
    TNameList *CommandList() const { return FList; }
    TRichTextView *Description() const { return FDescription; }
    TCaptionStrip *CaptionStrip() const { return FCaption; }

signals:
    // A command was double-clicked.
    void InsertRequested();

private:
    void ShowDescriptionOf(int row);

    const TComrefXML &FComref;
    TSearchBox *FSearch;
    TNameList *FList;
    TRichTextView *FDescription;
    TCaptionStrip *FCaption;
};
