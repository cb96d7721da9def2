/*
 * Builds a print job from an open document and the editor options, then copies the job's tab
 * width, path and a window title made from the file name into the print settings.
 */
#include "PrintJob.h"

#include <Qsci/qsciscintilla.h>

#include "Document.h"
#include "EditorOptions.h"
#include "PrintSettings.h"

namespace {

// Uses the editor's own tab width only when the editor is a QsciScintilla that reports a positive
// width; any other editor, or a zero or negative width, gives 8.
int TabWidthOf(const TEditor &editor) {
    const auto *scintilla = dynamic_cast<const QsciScintilla *>(&editor);
    return scintilla && scintilla->tabWidth() > 0 ? scintilla->tabWidth() : 8;
}

}  // namespace

TPrintJob::TPrintJob(const TMemoInfo &document, const TSynEditOptions &options)
    : Source(document.Editor->Lines(), document.Highlighter.get()),
      Font(QString::fromStdString(options.FontName), options.FontSize), TabWidth(TabWidthOf(*document.Editor)),
      Path(document.FileName) {}

void TPrintJob::ApplyTo(TPrintSettings &settings) const {
    settings.TabWidth = TabWidth;
    settings.Title = Path;
    // For "scripts/run.sqs" the job's name becomes "KREL-Edit: run.sqs"; a path without a slash is
    // used whole.
    const std::size_t slash = Path.find_last_of('/');
    settings.DocTitle = "KREL-Edit: " + (slash == std::string::npos ? Path : Path.substr(slash + 1));
}
