#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "Prompt.h"

// A prompt for tests: records every question and answers from queues the
// test fills. A question with no answer queued fails the test loudly, so an
// unexpected prompt never passes unnoticed.
class TScriptedPrompt : public TPrompt {
public:
    struct TMessage {
        std::string Text;
        TPromptKind Kind;
        TPromptButtons Buttons;
    };

    std::vector<TMessage> Messages;
    std::deque<TPromptResult> Answers;                      // for MessageBox
    std::deque<std::optional<std::string>> SaveAnswers;      // for SaveDialog
    std::deque<std::vector<std::string>> OpenAnswers;        // for OpenDialog
    std::deque<std::optional<std::string>> InputAnswers;     // for InputBox
    std::vector<std::string> DialogTitles;  // of file dialogs and input boxes
    std::vector<std::string> InputPresets;  // what each input box was filled with
    std::vector<std::string> DialogPaths;  // where each file dialog started

    // Messages with OK only need no queued answer.
    TPromptResult MessageBox(std::string_view text, TPromptKind kind, TPromptButtons buttons) override {
        Messages.push_back({std::string(text), kind, buttons});
        if (buttons == pbOK && Answers.empty())
            return prOK;
        return Next(Answers, "message box: " + std::string(text));
    }
    std::optional<std::string> SaveDialog(std::string_view title, std::string_view, std::string_view,
                                          std::string_view initialPath) override {
        DialogTitles.emplace_back(title);
        DialogPaths.emplace_back(initialPath);
        return Next(SaveAnswers, "save dialog: " + std::string(title));
    }
    std::vector<std::string> OpenDialog(std::string_view title, std::string_view, std::string_view folder) override {
        DialogTitles.emplace_back(title);
        DialogPaths.emplace_back(folder);
        return Next(OpenAnswers, "open dialog: " + std::string(title));
    }
    std::optional<std::string> InputBox(std::string_view title, std::string_view, std::string_view preset) override {
        DialogTitles.emplace_back(title);
        InputPresets.emplace_back(preset);
        return Next(InputAnswers, "input box: " + std::string(title));
    }

private:
    template <typename T> static T Next(std::deque<T> &queue, const std::string &what) {
        if (queue.empty())
            throw std::logic_error("unexpected " + what);
        T answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }
};
