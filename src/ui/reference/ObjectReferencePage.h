#pragma once

#include <QWidget>
#include <optional>
#include <string>

class TCaptionStrip;
class TClassCheckList;
class TNameList;
class TObjRefXML;
class TRichTextView;
class TSearchBox;

// TObjectReferencePage: the object reference's page of the right pane: the
// class check list, a search box, the names of the objects whose class is
// ticked, the selected object's description and the caption strip.
class TObjectReferencePage : public QWidget {
    Q_OBJECT
public:
    TObjectReferencePage(const TObjRefXML &objref, QWidget *parent = nullptr);

    // Lists the classes, all ticked, and the names of every object.
    void Fill();
    // The selected name; none when no name is selected.
    std::optional<std::string> SelectedName() const;

    TClassCheckList *ClassList() const { return FClasses; }
    TSearchBox *SearchBox() const { return FSearch; }
    TNameList *NameList() const { return FNames; }
    TRichTextView *Description() const { return FDescription; }
    TCaptionStrip *CaptionStrip() const { return FCaption; }

signals:
    // A name was double-clicked.
    void InsertRequested();

private:
    // The names of the ticked classes' objects, with no description shown.
    void RebuildNames();
    void ShowDescriptionOf(int row);

    const TObjRefXML &FObjref;
    TClassCheckList *FClasses;
    TSearchBox *FSearch;
    TNameList *FNames;
    TRichTextView *FDescription;
    TCaptionStrip *FCaption;
};
