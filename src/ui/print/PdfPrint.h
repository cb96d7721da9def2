#pragma once

#include <string>
#include <vector>

#include "FileIO.h"

// What `krel-edit --print-pdf` needs: where the user's settings live and the
// program's folder (the command reference and the default page layout).
struct TPdfPrintSetup {
    std::string SettingsFolder;
    std::string ProgramFolder;
};

// Prints a file as the editor would, into a PDF: the page layout file the
// settings name ("pagelayoutfile", else the built-in layout), the editor's
// font and the user's colours. Nothing of the settings is written. Fails
// with the reason when the file cannot be read or the PDF cannot be written
// (an existing PDF then stays as it was); what was only worth a remark (a
// layout file that cannot be used, unreadable settings) goes to warnings.
TFileResult PrintFileToPdf(const std::string &file, const std::string &pdf, const TPdfPrintSetup &setup,
                           std::vector<std::string> &warnings);

// `krel-edit --print-pdf OUT.pdf FILE`: prints FILE with the user's settings
// (beside the program in programFolder) without a window and without a
// display (Qt's offscreen platform). Returns the exit status: 0 when printed,
// 2 with the reason on standard error otherwise.
int PrintPdfCommand(int argc, char **argv);
