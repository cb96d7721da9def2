#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The questions and messages that logic puts to the user. The program answers
// them with message boxes and file dialogs; tests answer them from a script.

enum TPromptKind { pkWarning, pkInformation, pkConfirmation, pkError };
enum TPromptButtons { pbOK, pbYesNo, pbYesNoCancel, pbYesNoNoToAllYesToAll };
enum TPromptResult { prNone, prOK, prYes, prNo, prCancel, prNoToAll, prYesToAll };

class TPrompt {
public:
    virtual ~TPrompt() = default;

    // Shows text (8-bit, CR LF between lines) and returns the button pressed,
    // or prNone when the box was dismissed without one.
    virtual TPromptResult MessageBox(std::string_view text, TPromptKind kind, TPromptButtons buttons) = 0;
    // Asks for a file to save to. filter lists "Caption|pattern" pairs joined by
    // "|"; defaultExtension is added to a name typed without one; the dialog
    // starts at initialPath (a folder, or a folder and a proposed name).
    // Nothing when the user cancels.
    virtual std::optional<std::string> SaveDialog(std::string_view title, std::string_view filter,
                                                  std::string_view defaultExtension,
                                                  std::string_view initialPath) = 0;
    // Asks for files to open, starting in folder; empty when the user cancels.
    virtual std::vector<std::string> OpenDialog(std::string_view title, std::string_view filter,
                                                std::string_view folder) = 0;
    // Asks for one line of text under title, with prompt beside the field and
    // preset filled in. Nothing when the user cancels; a prompt that cannot
    // ask (benchmarks, a program without windows) answers as if cancelled.
    virtual std::optional<std::string> InputBox(std::string_view /*title*/, std::string_view /*prompt*/,
                                                std::string_view /*preset*/) {
        return std::nullopt;
    }
};
