/*
 * Turns a description's rich text into paragraphs of styled runs. TReader walks the input once:
 * "{" saves a copy of the current TGroupState and "}" restores it, a backslash starts a control
 * word or symbol, and anything else is text. Known words change the group's state or, while the
 * destination is the font or colour table, start an entry that later text completes into FFonts or
 * FColours. Body text is styled from CurrentStyle. Skipped groups are read through to keep braces
 * balanced but add nothing.
 */
#include "RichTextReader.h"

#include <algorithm>
#include <map>

namespace {

// Where the text of a group goes.
enum TDestination { rdText, rdFontTable, rdColourTable, rdSkip };

enum TWordAction {
    waNone,         // known, and nothing to do for a view
    waFontTable,
    waColourTable,
    waDefaultFont,
    waDefaultTab,
    waParagraph,
    waLineBreak,
    waTab,
    waPlain,
    waFont,
    waSize,
    waBold,
    waItalic,
    waUnderline,
    waUnderlineNone,
    waColour,
    waRed,
    waGreen,
    waBlue,
};

struct TControlWord {
    std::string_view Word;
    TWordAction Action;
};

// The control words the description builders write, and the few more a
// description's author may use for emphasis and line breaks.
constexpr TControlWord kControlWords[] = {
    {"rtf", waNone},         {"ansi", waNone},      {"deff", waDefaultFont},     {"deftab", waDefaultTab},
    {"deflang", waNone},     {"fonttbl", waFontTable}, {"fswiss", waNone},       {"froman", waNone},
    {"fcharset", waNone},    {"fprq", waNone},      {"colortbl", waColourTable}, {"red", waRed},
    {"green", waGreen},      {"blue", waBlue},      {"pard", waNone},            {"plain", waPlain},
    {"par", waParagraph},    {"line", waLineBreak}, {"tab", waTab},              {"f", waFont},
    {"fs", waSize},          {"b", waBold},         {"i", waItalic},             {"ul", waUnderline},
    {"ulnone", waUnderlineNone}, {"cf", waColour},
};

// At this many saved states a further "{" is only counted in FSkipDepth, so input nesting cannot
// grow FStack without limit.
constexpr std::size_t kMaxDepth = 200;   // deeper groups are skipped whole
constexpr std::size_t kMaxWordLength = 32;
// Digits past this value saturate, so a long parameter still fits a 32-bit int when ReadWord casts
// it.
constexpr long kMaxParameter = 1'000'000'000;
constexpr int kDefaultHalfPoints = 24;

// Copied onto FStack at "{" and restored at "}", so a destination or formatting set inside a group
// ends with it.
struct TGroupState {
    TDestination Destination = rdText;
    int Font = 0;
    int HalfPoints = kDefaultHalfPoints;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int Colour = 0;  // index into the colour table
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

class TReader {
public:
    // Starts with one empty paragraph, so Paragraphs is never empty and AddText can always use
    // back().
    explicit TReader(std::string_view rtf) : FIn(rtf) { FResult.Paragraphs.emplace_back(); }

    // Each branch advances FPos by at least one byte, so the loop ends; the result is moved out,
    // so a reader serves one Read.
    TRichText Read() {
        while (FPos < FIn.size()) {
            const char c = FIn[FPos];
            if (c == '{') {
                ++FPos;
                OpenGroup();
            } else if (c == '}') {
                ++FPos;
                CloseGroup();
            } else if (c == '\\') {
                ReadControl();
            } else {
                ReadText();
            }
        }
        return std::move(FResult);
    }

private:
    bool Skipping() const { return FSkipDepth > 0 || FState.Destination == rdSkip; }

    void OpenGroup() {
        // Once skipping, nested "{" are only counted, and CloseGroup consumes their "}" before
        // popping again: at 200 saved states "{x}" raises FSkipDepth to 1, drops x and returns it
        // to 0.
        if (FSkipDepth > 0 || FStack.size() >= kMaxDepth) {
            ++FSkipDepth;
            return;
        }
        FStack.push_back(FState);
    }

    // A group still open at the end needs nothing, since Read just returns what it has.
    void CloseGroup() {
        if (FSkipDepth > 0) {
            --FSkipDepth;
            return;
        }
        if (FStack.empty())
            return;  // a surplus closing brace changes nothing
        FState = FStack.back();
        FStack.pop_back();
    }

    // Plain characters up to the next brace or backslash. Line breaks in the
    // source are layout, not text; other control bytes but TAB are dropped.
    void ReadText() {
        const std::size_t start = FPos;
        while (FPos < FIn.size() && FIn[FPos] != '{' && FIn[FPos] != '}' && FIn[FPos] != '\\')
            ++FPos;
        if (Skipping())
            return;
        std::string text;
        // Bytes of 128 and above compare as at least 32 through the unsigned cast and stay as
        // Windows-1252 characters; CR and LF are dropped.
        for (const char c : FIn.substr(start, FPos - start))
            if (static_cast<unsigned char>(c) >= 32 || c == '\t')
                text += c;
        AddText(text);
    }

    void ReadControl() {
        const std::size_t start = FPos++;  // the backslash
        if (FPos >= FIn.size())
            return;  // a lone backslash at the end
        const char c = FIn[FPos];
        // A letter starts a control word; any other byte is a one-character control symbol,
        // consumed before the switch.
        if (IsLetter(c)) {
            ReadWord(start);
            return;
        }
        ++FPos;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            if (!Skipping())
                AddText(std::string(1, c));
            return;
        case ' ':  // written before a value that begins with a letter
            if (!Skipping())
                AddText(" ");
            return;
        case '*':
            // Marks only the current group, restored at its "}", so "{\*\foo text}" drops both
            // \foo and text.
            if (FSkipDepth == 0)
                FState.Destination = rdSkip;  // an optional destination: skip the group
            return;
        case '\'': {
            // "\'e9" adds the byte 14*16+9 = 233. On a bad or missing digit only "\'" is recorded
            // and the digits are then read as text.
            const int high = FPos < FIn.size() ? HexValue(FIn[FPos]) : -1;
            const int low = FPos + 1 < FIn.size() ? HexValue(FIn[FPos + 1]) : -1;
            if (high < 0 || low < 0) {
                Unknown(start, FPos);
                return;
            }
            FPos += 2;
            if (!Skipping())
                AddText(std::string(1, static_cast<char>(high * 16 + low)));
            return;
        }
        default:
            // Any other symbol, such as "\~" or a line break after a backslash, is listed and
            // otherwise ignored.
            Unknown(start, FPos);
            return;
        }
    }

    // A control word: letters, an optional signed number, and one blank
    // that only ends it.
    void ReadWord(std::size_t start) {
        // Example: "\fs20 x" gives word "fs" and parameter 20 and eats the blank, leaving "x" for
        // ReadText; in "\b-x" the "-" is no sign, as one counts only before a digit.
        const std::size_t wordStart = FPos;
        while (FPos < FIn.size() && IsLetter(FIn[FPos]))
            ++FPos;
        const std::string_view word = FIn.substr(wordStart, FPos - wordStart);
        bool negative = false;
        if (FPos + 1 < FIn.size() && FIn[FPos] == '-' && IsDigit(FIn[FPos + 1])) {
            negative = true;
            ++FPos;
        }
        bool hasParameter = false;
        long parameter = 0;
        while (FPos < FIn.size() && IsDigit(FIn[FPos])) {
            hasParameter = true;
            parameter = std::min(kMaxParameter, parameter * 10 + (FIn[FPos] - '0'));
            ++FPos;
        }
        const std::size_t end = FPos;
        if (FPos < FIn.size() && FIn[FPos] == ' ')
            ++FPos;
        if (Skipping())
            return;
        const auto known = std::find_if(std::begin(kControlWords), std::end(kControlWords),
                                        [word](const TControlWord &w) { return w.Word == word; });
        if (known == std::end(kControlWords) || word.size() > kMaxWordLength) {
            Unknown(start, end);
            return;
        }
        Apply(known->Action, hasParameter, static_cast<int>(negative ? -parameter : parameter));
    }

    void Apply(TWordAction action, bool hasParameter, int parameter) {
        // A toggle without a number turns on and "0" turns off: "\b" sets bold, "\b0" clears it.
        const bool on = !hasParameter || parameter != 0;
        switch (action) {
        case waNone:
            break;
        case waFontTable:
            // The destination lives in FState, so table text is collected until this group's "}"
            // restores the outer destination.
            FState.Destination = rdFontTable;
            FFontName.clear();
            break;
        case waColourTable:
            FState.Destination = rdColourTable;
            FColourSet = false;
            FRed = FGreen = FBlue = 0;
            break;
        case waDefaultFont:
            FDefaultFont = parameter;
            FState.Font = parameter;
            break;
        case waDefaultTab:
            if (parameter > 0)
                FResult.DefaultTabTwips = parameter;
            break;
        case waParagraph:
            NewParagraph();
            break;
        case waLineBreak:
            AddText("\n");
            break;
        case waTab:
            AddText("\t");
            break;
        case waPlain:
            FState.Font = FDefaultFont;
            FState.HalfPoints = kDefaultHalfPoints;
            FState.Bold = FState.Italic = FState.Underline = false;
            FState.Colour = 0;
            break;
        case waFont:
            // Inside the font table "\f0" numbers the entry the next name fills, so "{\f0\fswiss
            // MS Sans Serif;}" gives FFonts[0] = "MS Sans Serif"; elsewhere it selects a font by
            // number.
            if (FState.Destination == rdFontTable) {
                FFontEntry = parameter;
                FFontName.clear();
            } else {
                FState.Font = parameter;
            }
            break;
        case waSize:
            // Kept between 2 and 3276 half points; a bare "\fs" returns to the default 24.
            FState.HalfPoints = hasParameter ? std::clamp(parameter, 2, 3276) : kDefaultHalfPoints;
            break;
        case waBold:
            FState.Bold = on;
            break;
        case waItalic:
            FState.Italic = on;
            break;
        case waUnderline:
            FState.Underline = on;
            break;
        case waUnderlineNone:
            FState.Underline = false;
            break;
        case waColour:
            FState.Colour = parameter;
            break;
        case waRed:
        case waGreen:
        case waBlue: {
            // Components are clamped to a byte; the entry is stored only when its ";" arrives in
            // AddText.
            const int value = std::clamp(parameter, 0, 255);
            (action == waRed ? FRed : action == waGreen ? FGreen : FBlue) = value;
            FColourSet = true;
            break;
        }
        }
    }

    void AddText(std::string_view text) {
        if (text.empty())
            return;
        // Every output, tabs and line breaks from Apply included, goes where the current
        // destination says.
        switch (FState.Destination) {
        case rdSkip:
            return;
        case rdFontTable:
            AddToFontTable(text);
            return;
        case rdColourTable:
            // Only the ";" that ends an entry is text here.
            for (const char c : text)
                if (c == ';') {
                    // An entry that set no component, such as a lone ";", is stored as no colour;
                    // "\red200\green200\blue200;" stores RGB 200, 200, 200.
                    FColours.push_back(FColourSet ? std::optional<TColor>(RGBColor(
                                                        static_cast<uint8_t>(FRed), static_cast<uint8_t>(FGreen),
                                                        static_cast<uint8_t>(FBlue)))
                                                  : std::nullopt);
                    FColourSet = false;
                    FRed = FGreen = FBlue = 0;
                }
            return;
        case rdText:
            break;
        }
        // Text in the style of the paragraph's last run is appended to it, so a new run starts
        // only where the style changes.
        TRichStyle style = CurrentStyle();
        std::vector<TRichRun> &runs = FResult.Paragraphs.back().Runs;
        if (!runs.empty() && runs.back().Style == style)
            runs.back().Text.append(text);
        else
            runs.push_back({std::string(text), std::move(style)});
    }

    // A font's name runs up to the ";" that ends its entry.
    void AddToFontTable(std::string_view text) {
        // Blanks and tabs collect in FFontName too until ";"; a later entry with the same number
        // replaces the name.
        for (const char c : text) {
            if (c == ';') {
                FFonts[FFontEntry] = std::string(Trimmed(FFontName));
                FFontName.clear();
            } else {
                FFontName += c;
            }
        }
    }

    // Styles are looked up when text arrives, so tables must precede the text using them; a font
    // number missing from FFonts gives an empty name.
    TRichStyle CurrentStyle() const {
        TRichStyle style;
        if (const auto font = FFonts.find(FState.Font); font != FFonts.end())
            style.FontName = font->second;
        style.HalfPoints = FState.HalfPoints;
        style.Bold = FState.Bold;
        style.Italic = FState.Italic;
        style.Underline = FState.Underline;
        if (FState.Colour >= 0 && static_cast<std::size_t>(FState.Colour) < FColours.size())
            style.Colour = FColours[static_cast<std::size_t>(FState.Colour)];
        return style;
    }

    void NewParagraph() {
        if (FState.Destination == rdText)
            FResult.Paragraphs.emplace_back();
    }

    void Unknown(std::size_t start, std::size_t end) {
        if (!Skipping())
            FResult.Unknown.emplace_back(FIn.substr(start, end - start));
    }

    std::string_view FIn;
    std::size_t FPos = 0;
    TGroupState FState;
    std::vector<TGroupState> FStack;
    std::size_t FSkipDepth = 0;  // groups opened below the deepest one kept

    int FDefaultFont = 0;
    // Font names by their "\f" number in the table.
    std::map<int, std::string> FFonts;
    int FFontEntry = 0;
    std::string FFontName;
    std::vector<std::optional<TColor>> FColours;  // none: the default colour
    bool FColourSet = false;
    int FRed = 0, FGreen = 0, FBlue = 0;

    TRichText FResult;
};

}  // namespace

TRichText ReadRichText(std::string_view rtf) { return TReader(rtf).Read(); }

// A line break inside a paragraph and a paragraph end both come out as "\n"; no "\n" follows the
// last paragraph.
std::string PlainTextOf(const TRichText &text) {
    std::string plain;
    for (std::size_t i = 0; i < text.Paragraphs.size(); ++i) {
        if (i > 0)
            plain += '\n';
        for (const TRichRun &run : text.Paragraphs[i].Runs)
            plain += run.Text;
    }
    return plain;
}
