#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Colors.h"

// Print settings: margins, header and footer, and what is printed. They are
// kept in page layout files (".plf"), the settings serialised little-endian.

enum TUnitSystem : uint8_t { usMM = 0, usCM = 1, usInch = 2, muThousandthsOfInches = 3 };

enum TMarginField : uint8_t {
    mfLeft, mfRight, mfTop, mfBottom, mfHeader, mfFooter,
    mfLeftHFTextIndent, mfRightHFTextIndent, mfHFInternalMargin, mfGutter,
};

// Lengths are held in millimetres; reading and setting them converts with
// the unit system.
class TSynEditPrintMargins {
public:
    TUnitSystem UnitSystem = usMM;
    bool MirrorMargins = false;

    double Get(TMarginField field) const { return FMillimetres[field] / UnitFactor(UnitSystem); }
    void Set(TMarginField field, double value) { FMillimetres[field] = value * UnitFactor(UnitSystem); }
    double Millimetres(TMarginField field) const { return FMillimetres[field]; }
    void SetMillimetres(TMarginField field, double mm) { FMillimetres[field] = mm; }

    // Millimetres per unit.
    static double UnitFactor(TUnitSystem unit);
    bool operator==(const TSynEditPrintMargins &) const = default;

private:
    std::array<double, 10> FMillimetres = {25, 15, 25, 25, 15, 15, 2, 2, 0.5, 0};
};

// A font as a layout file stores it.
struct TPrintFont {
    uint8_t Charset = 1;  // the system's default character set
    TColor Color = clBlack;
    int32_t Height = -13;  // pixels at 96 dots per inch, negative for a character height
    std::string Name = "Arial";
    uint8_t Pitch = 0;  // default pitch
    int32_t Size = 10;
    TFontStyles Style = 0;
    bool operator==(const TPrintFont &) const = default;
};

enum THFAlignment : uint8_t { haLeft = 0, haRight = 1, haCenter = 2 };

struct THeaderFooterItem {
    std::string Text;  // may hold macros such as "$PAGENUM$"
    TPrintFont Font;
    int32_t LineNumber = 1;  // from 1, within the header or footer
    THFAlignment Alignment = haLeft;
    bool operator==(const THeaderFooterItem &) const = default;
};

// Frame type bits.
inline constexpr uint8_t ftLine = 1;
inline constexpr uint8_t ftBox = 2;
inline constexpr uint8_t ftShaded = 4;

struct TSynEditPrintHeaderFooter {
    uint8_t FrameTypes = 0;
    TColor ShadedColor = clSilver;
    TColor LineColor = clBlack;
    bool RomanNumbers = false;
    bool MirrorPosition = false;
    TPrintFont DefaultFont;
    std::vector<THeaderFooterItem> Items;
    bool operator==(const TSynEditPrintHeaderFooter &) const = default;
};

struct TPrintSettings {
    TPrintSettings();

    TSynEditPrintMargins Margins;
    TSynEditPrintHeaderFooter Header;
    TSynEditPrintHeaderFooter Footer;
    bool LineNumbers = true;
    bool LineNumbersInMargin = false;
    bool Highlight = true;
    bool Colors = true;
    bool Wrap = true;
    std::string Title;
    std::string DocTitle;
    int32_t LineOffset = 0;
    int32_t PageOffset = 0;
    int32_t TabWidth = 8;
    int32_t Copies = 1;
    TColor Color = 0x00FFFFFF;  // white paper

    // The bytes of a layout file.
    std::string Serialise() const;
    // Reads a layout file's bytes, replacing every field the file holds (item
    // lists included). Anything short, too long or out of range rejects the
    // whole file: false, a reason in error, and the settings unchanged.
    bool Deserialise(std::string_view bytes, std::string &error);

    bool operator==(const TPrintSettings &) const = default;
};

// The macros of header and footer texts.
struct TPrintMacroValues {
    std::string PageNumber, PageCount, Title, Date, Time;
};
// Replaces "$PAGENUM$", "$PAGECOUNT$", "$TITLE$", "$DATE$", "$TIME$",
// "$DATETIME$" (date, blank, time) and "$TIMEDATE$" (time, blank, date).
std::string ExpandPrintMacros(std::string_view text, const TPrintMacroValues &values);
