/*
 * Defines the single table from which the main window makes its commands. Each row gives the
 * TForm1 member that receives the created action, the object name, caption, shortcut text, hint,
 * icon name and handler. MainActions returns a view over this static array, so CreateActions
 * builds the actions in row order and TForm1::Action searches them by Name in that same order.
 */
#include "MainActions.h"

#include "MainWindow.h"

namespace {

using F = TForm1;

// Action returns the first row whose Name matches, so each Name appears once. Ctrl+O belongs to
// the object reference here and Open File has no shortcut; Alt+C is block select, which is why the
// Compiler menu's mnemonic avoids C. CompileAllAction's handler is nullptr, so it is created
// disabled.
const TActionDef kActions[] = {
    {&F::NewFileAction, "NewFileAction", "New File", "Ctrl+N", "Add new file ...", "new", &F::NewFileActionExecute},
    {&F::OpenFileAction, "OpenFileAction", "Open File...", "", "Open File", "open", &F::OpenFileActionExecute},
    {&F::SaveAction, "SaveAction", "Save", "Ctrl+S", "Save current File.", "save", &F::SaveActionExecute},
    {&F::SaveAsAction, "SaveAsAction", "Save as ...", "", "Save current file as ...", "save-as",
     &F::SaveAsActionExecute},
    {&F::SaveAllAction, "SaveAllAction", "Save All", "", "Save all open files.", "save-all", &F::SaveAllActionExecute},
    {&F::CloseFileAction, "CloseFileAction", "Close", "Ctrl+F4", "Close current File.", "close",
     &F::CloseFileActionExecute},
    {&F::ExitAction, "ExitAction", "Exit", "", "", "exit", &F::ExitActionExecute},
    {&F::PrintAction, "PrintAction", "Print File", "Ctrl+P", "Print current file.", "print", &F::PrintActionExecute},
    {&F::PrintPreviewAction, "PrintPreviewAction", "Print Preview", "", "Show Printpreview.", "print-preview",
     &F::PrintPreviewActionExecute},
    {&F::showPrinterSetupAction, "showPrinterSetupAction", "Printer Setup ...", "", "", "printer-setup",
     &F::showPrinterSetupActionExecute},
    {&F::showPageLayoutAction, "showPageLayoutAction", "Page Layout ...", "", "", "page-layout",
     &F::showPageLayoutActionExecute},
    {&F::UndoAction, "UndoAction", "Undo", "Ctrl+Z", "Undo last Change", "undo", &F::UndoActionExecute},
    {&F::RedoAction, "RedoAction", "Redo", "Ctrl+Shift+Z", "Redo last Undo", "redo", &F::RedoActionExecute},
    {&F::CutAction, "CutAction", "Cut", "Ctrl+X", "Cut to Clipboard.", "cut", &F::CutActionExecute},
    {&F::CopyAction, "CopyAction", "Copy", "Ctrl+C", "Copy to Clipboard.", "copy", &F::CopyActionExecute},
    {&F::PasteAction, "PasteAction", "Paste", "Ctrl+V", "Paste from Clipboard.", "paste", &F::PasteActionExecute},
    {&F::OptionAction, "OptionAction", "Options...", "", "Show optiondialog.", "options", &F::OptionActionExecute},
    {&F::BlockSelectAction, "BlockSelectAction", "Activate Blockselect", "Alt+C", "Toggle  blockselect on and off.",
     "block-select", &F::BlockSelectActionExecute},
    {&F::CompileFileAction, "CompileFileAction", "Compile File", "F9", "Compile current file.", "compile",
     &F::CompileFileActionExecute},
    {&F::CheckSyntaxAction, "CheckSyntaxAction", "Check Syntax", "Ctrl+F9", "Checks the syntax and shows the errors.",
     "check-syntax", &F::CheckSyntaxActionExecute},
    {&F::CompileAllAction, "CompileAllAction", "Compile all Files", "Ctrl+Shift+F9", "Compiles all open files.",
     "compile-all", nullptr},
    {&F::ErrorShowAction, "ErrorShowAction", "Show Errors", "F12", "Show/Hide the Errorpanel", "show-errors",
     &F::ErrorShowActionExecute},
    {&F::showComrefAction, "showComrefAction", "Show Command Reference ...", "Ctrl+H", "", "command-reference",
     &F::showComrefActionExecute},
    {&F::showObjRefAction, "showObjRefAction", "Show Object Reference ...", "Ctrl+O", "", "object-reference",
     &F::showObjRefActionExecute},
    {&F::showLBAction, "showLBAction", "Show Labelmarker...", "Ctrl+L", "", "label-list", &F::showLBActionExecute},
    {&F::showPEAction, "showPEAction", "Show Projectexplorer...", "Ctrl+E", "", "explorer", &F::showPEActionExecute},
    {&F::HelpAction, "HelpAction", "Help", "F1", "", "help", &F::HelpActionExecute},
    {&F::HomepageAction, "HomepageAction", "KREL-Edit Homepage", "", "", "homepage", &F::HomepageActionExecute},
    {&F::ForumAction, "ForumAction", "KREL-Edit Forum", "", "", "forum", &F::ForumActionExecute},
    {&F::AboutAction, "AboutAction", "About...", "", "", "about", &F::AboutActionExecute},
};

}  // namespace

// The span covers the whole array and stays valid for the whole run, as the array is static;
// callers iterate it each time.
std::span<const TActionDef> MainActions() { return kActions; }
