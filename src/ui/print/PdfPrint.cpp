/*
 * Prints a file into a PDF the way the editor prints it, without showing a window. PrintFileToPdf
 * reads the user's settings without writing them back, picks the page layout, and opens the file
 * in a workspace whose editor is never shown. A print job then fills the settings, and every page
 * is painted into a PDF held in memory, which is written to disk only after painting succeeds.
 * PrintPdfCommand is the command-line entry: it starts an offscreen Qt application, turns the
 * paths into absolute ones and sends the warnings and any error to standard error.
 */
#include "PdfPrint.h"

#include <cstdio>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfWriter>

#include "BetterRegistry.h"
#include "HighlighterColours.h"
#include "LayoutFile.h"
#include "PagePainter.h"
#include "PrintJob.h"
#include "ProgramFolder.h"
#include "QtText.h"
#include "References.h"
#include "ScintillaEditor.h"
#include "SynHighlighterSQS.h"
#include "Workspace.h"
#include "WorkspaceState.h"

namespace {

// Messages go to the warnings; questions are answered No and dialogs cancelled.
class TRemarkPrompt : public TPrompt {
public:
    explicit TRemarkPrompt(std::vector<std::string> &remarks) : FRemarks(remarks) {}
    // Records the text as a warning. It answers prOK only when OK is the sole button and prNo
    // otherwise, so every question is declined when no user is there.
    TPromptResult MessageBox(std::string_view text, TPromptKind, TPromptButtons buttons) override {
        FRemarks.emplace_back(text);
        return buttons == pbOK ? prOK : prNo;
    }
    // No file is ever chosen: a save dialog is cancelled and an open dialog returns an empty list.
    std::optional<std::string> SaveDialog(std::string_view, std::string_view, std::string_view,
                                          std::string_view) override {
        return std::nullopt;
    }
    std::vector<std::string> OpenDialog(std::string_view, std::string_view, std::string_view) override { return {}; }

private:
    std::vector<std::string> &FRemarks;
};

// The document's editor is a real one that is never shown: it gives the
// document the tab width and styles it has in the editor.
class THiddenEditors : public TEditorFactory {
public:
    std::unique_ptr<TEditor> CreateEditor() override { return std::make_unique<TScintillaEditor>(); }
};

}  // namespace

TFileResult PrintFileToPdf(const std::string &file, const std::string &pdf, const TPdfPrintSetup &setup,
                           std::vector<std::string> &warnings) {
    // An unreadable file fails before any settings or fonts are loaded.
    std::string bytes;
    if (TFileResult read = ReadFileBytes(file, bytes); !read)
        return {false, "cannot read " + file + ": " + read.Error};

    // The user's settings, read and never written.
    TRegistryStore store(setup.SettingsFolder);
    TBetterRegistry registry(store);
    TSynEditOptions options;
    TCommandWordTable commandWords;
    TSynSQSSyn shared(commandWords);
    // When the settings key cannot be opened, this default layout and the default options and
    // colours stay in use.
    std::string layoutFile = TWorkspaceState::DefaultLayoutFile(setup.ProgramFolder);
    if (registry.OpenKeyReadOnly(TWorkspaceState::kSettingsKey)) {
        options.Load(&registry);
        LoadColours(shared, registry);
        registry.ReadString("pagelayoutfile", layoutFile);
        registry.CloseKey();
    }
    // Problems of the settings store are collected after reading, so unreadable settings become
    // warnings rather than a failure.
    for (const std::string &problem : store.Problems())
        warnings.push_back(problem);
    TPrintSettings settings;
    // A layout file that does not exist quietly leaves the defaults of TPrintSettings; one that
    // exists but cannot be read gives a warning.
    if (FileExists(layoutFile))
        if (TFileResult layout = ReadLayoutFile(layoutFile, settings); !layout)
            warnings.push_back("the page layout " + layoutFile + " is not used: " + layout.Error);

    // The prompt appends to the same warnings vector, so remarks raised while loading references
    // or opening the document reach the caller.
    TRemarkPrompt prompt(warnings);
    TReferences references;  // their command words are coloured
    references.Load(setup.ProgramFolder, prompt, shared);
    THiddenEditors editors;
    TWorkspaceView view;
    TWorkspace workspace(editors, prompt, view, options, shared, nullptr);
    workspace.AddDocument(workspace.DisplayNameOf(file), file, true, false, TLineList::FromText(bytes),
                          DocumentTypeOf(file));
    // Current() is the document just added. ApplyTo must run before the writer reads
    // settings.DocTitle.
    TPrintJob job(*workspace.Current(), options);
    job.ApplyTo(settings);

    // The PDF is built in memory, so a failure while painting returns before an existing PDF is
    // touched.
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    writer.setTitle(ToQString(settings.DocTitle));
    writer.setCreator(QStringLiteral("KREL-Edit"));
    // Zero writer margins leave the layout's own margins as the only ones on the page.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    TPagePainter painter(settings, job.Source, job.Font, writer);
    // Paginate has to run before PrintAll so the page breaks are known.
    painter.Paginate();
    if (!painter.PrintAll(writer))
        return {false, "cannot print into " + pdf};
    output.close();
    if (TFileResult written = WriteFileAtomic(pdf, std::string_view(output.data().constData(),
                                                                     static_cast<std::size_t>(output.data().size())));
        !written)
        return {false, "cannot write " + pdf + ": " + written.Error};
    return {};
}

int PrintPdfCommand(int argc, char **argv) {
    // argv holds the program, the --print-pdf switch, OUT.pdf and FILE in that order. Any other
    // count prints the usage and exits with 2.
    if (argc != 4) {
        std::fputs("usage: krel-edit --print-pdf OUT.pdf FILE\n", stderr);
        return 2;
    }
    // Fonts need a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const TPdfPrintSetup setup{TRegistryStore::DefaultFolder(),
                               FindProgramFolder(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString())};
    // Turns a path decoded from the local 8-bit encoding into an absolute path against the current
    // directory.
    const auto absolute = [](const char *path) { return QDir::current().absoluteFilePath(QString::fromLocal8Bit(path)).toStdString(); };
    std::vector<std::string> warnings;
    const TFileResult printed = PrintFileToPdf(absolute(argv[3]), absolute(argv[2]), setup, warnings);
    // Warnings are printed even when printing failed, and always before the error.
    for (const std::string &warning : warnings)
        std::fprintf(stderr, "krel-edit: %s\n", warning.c_str());
    if (!printed) {
        std::fprintf(stderr, "krel-edit: %s\n", printed.Error.c_str());
        return 2;
    }
    return 0;
}
