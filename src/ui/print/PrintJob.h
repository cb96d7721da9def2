#pragma once

#include <QFont>
#include <string>

#include "HighlightedPrintSource.h"

struct TMemoInfo;
struct TPrintSettings;
struct TSynEditOptions;

// What printing takes from a document: its lines styled by its tokeniser,
// the editor's font and tab width, and its file name. The lines are a copy,
// so the job does not change when the document does; the tokeniser is the
// document's and must outlive the job.
class TPrintJob {
public:
    TPrintJob(const TMemoInfo &document, const TSynEditOptions &options);

    THighlightedPrintSource Source;
    QFont Font;
    int TabWidth = 8;
    std::string Path;  // empty for an untitled document

    // Gives the settings this job: the tab width, "$TITLE$" (the full path)
    // and the job's name ("KREL-Edit: " and the file name).
    void ApplyTo(TPrintSettings &settings) const;
};
