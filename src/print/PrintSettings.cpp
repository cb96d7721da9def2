/*
 * Encodes print settings to the page layout file format and back, and expands header and footer
 * macros. TWriter appends little-endian fields to a byte string. TReader reads the same fields
 * with bounds and range checks and keeps only its first error. Serialise and Deserialise walk the
 * fields in one fixed order through the font and header-footer helpers, so a change to one side
 * must be made to the other. Deserialise fills a copy and assigns it only after the whole file has
 * been read to its end.
 */
#include "PrintSettings.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// Little-endian writing of the layout file.
class TWriter {
public:
    void Byte(uint8_t v) { FBytes += static_cast<char>(v); }
    // A negative value is written as its two's complement bits, so -1 becomes FF FF FF FF.
    void Int(int32_t v) { UInt(static_cast<uint32_t>(v)); }
    // Least significant byte first: 0x12345678 is written as 78 56 34 12.
    void UInt(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            Byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Double(double v) {
        // The double's raw bits are stored unchanged, so reading gives back the exact value.
        const auto bits = std::bit_cast<uint64_t>(v);
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void Text(std::string_view s) {
        // A four-byte length comes first, then the bytes, with no terminator.
        UInt(static_cast<uint32_t>(s.size()));
        FBytes.append(s);
    }
    void Bool(bool v) { Byte(v ? 1 : 0); }
    std::string Take() { return std::move(FBytes); }

private:
    std::string FBytes;
};

// Reading with every length checked against what remains; the first problem
// is kept and every later read fails.
class TReader {
public:
    explicit TReader(std::string_view bytes) : FBytes(bytes) {}

    bool Byte(uint8_t &v, uint8_t max, const char *what) {
        if (!Need(1, what))
            return false;
        v = static_cast<uint8_t>(FBytes[FPos++]);
        // Values above max fail: the wrap flag read as 2 with max 1 gives "the wrap flag has the
        // value 2".
        return v <= max || Fail(std::string(what) + " has the value " + std::to_string(v));
    }
    bool Bool(bool &v, const char *what) {
        uint8_t b = 0;
        if (!Byte(b, 1, what))
            return false;
        v = b != 0;
        return true;
    }
    bool UInt(uint32_t &v, const char *what) {
        if (!Need(4, what))
            return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<uint8_t>(FBytes[FPos++])) << (8 * i);
        return true;
    }
    bool Int(int32_t &v, const char *what) {
        uint32_t u = 0;
        if (!UInt(u, what))
            return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool Double(double &v, const char *what) {
        if (!Need(8, what))
            return false;
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<uint64_t>(static_cast<uint8_t>(FBytes[FPos++])) << (8 * i);
        v = std::bit_cast<double>(bits);
        // NaN and infinities are refused, so every length read from a layout is finite.
        return std::isfinite(v) || Fail(std::string(what) + " is not a number");
    }
    bool Text(std::string &v, const char *what) {
        uint32_t length = 0;
        // The length is checked against the bytes left before anything is copied, so a huge stated
        // length fails instead of allocating.
        if (!UInt(length, what) || !Need(length, what))
            return false;
        v.assign(FBytes.substr(FPos, length));
        FPos += length;
        return true;
    }
    // Bytes left after the last field make the whole file invalid.
    bool AtEnd() { return FPos == FBytes.size() || Fail("the file goes on after its last field"); }
    const std::string &Error() const { return FError; }

private:
    bool Need(std::size_t count, const char *what) {
        // After the first error every read fails, so a chain of reads stops at the first problem
        // and keeps its message.
        if (!FError.empty())
            return false;
        // FPos never passes the size, so this subtraction cannot wrap.
        return FBytes.size() - FPos >= count || Fail(std::string("the file ends inside ") + what);
    }
    bool Fail(std::string why) {
        if (FError.empty())
            FError = std::move(why);
        return false;
    }

    std::string_view FBytes;
    std::size_t FPos = 0;
    std::string FError;
};

void WriteFont(TWriter &w, const TPrintFont &f) {
    // The field order here must match ReadFont exactly.
    w.Byte(f.Charset);
    w.UInt(f.Color);
    w.Int(f.Height);
    w.Text(f.Name);
    w.Byte(f.Pitch);
    w.Int(f.Size);
    w.Byte(f.Style);
}

bool ReadFont(TReader &r, TPrintFont &f) {
    // The && chain stops at the first failing field; the style byte may be no greater than fsAll.
    return r.Byte(f.Charset, 255, "a font's character set") && r.UInt(f.Color, "a font's colour") &&
           r.Int(f.Height, "a font's height") && r.Text(f.Name, "a font's name") &&
           r.Byte(f.Pitch, 255, "a font's pitch") && r.Int(f.Size, "a font's size") &&
           r.Byte(f.Style, fsAll, "a font's style");
}

void WriteHeaderFooter(TWriter &w, const TSynEditPrintHeaderFooter &hf) {
    w.Byte(hf.FrameTypes);
    w.UInt(hf.ShadedColor);
    w.UInt(hf.LineColor);
    w.Bool(hf.RomanNumbers);
    w.Bool(hf.MirrorPosition);
    WriteFont(w, hf.DefaultFont);
    // The item count comes first, then each item's text, line, font and alignment.
    w.UInt(static_cast<uint32_t>(hf.Items.size()));
    for (const THeaderFooterItem &item : hf.Items) {
        w.Text(item.Text);
        w.Int(item.LineNumber);
        WriteFont(w, item.Font);
        w.Byte(item.Alignment);
    }
}

bool ReadHeaderFooter(TReader &r, TSynEditPrintHeaderFooter &hf) {
    uint32_t count = 0;
    // The frame types byte may be no greater than the value of the three frame bits together.
    if (!(r.Byte(hf.FrameTypes, ftLine | ftBox | ftShaded, "the frame types") &&
          r.UInt(hf.ShadedColor, "the shaded colour") && r.UInt(hf.LineColor, "the line colour") &&
          r.Bool(hf.RomanNumbers, "the roman numbers flag") && r.Bool(hf.MirrorPosition, "the mirror flag") &&
          ReadFont(r, hf.DefaultFont) && r.UInt(count, "the item count")))
        return false;
    // Items already in hf are replaced, not added to.
    hf.Items.clear();
    // Items are read one by one, never allocated from the count up front.
    for (uint32_t i = 0; i < count; ++i) {
        THeaderFooterItem item;
        uint8_t alignment = 0;
        if (!(r.Text(item.Text, "an item's text") && r.Int(item.LineNumber, "an item's line") &&
              ReadFont(r, item.Font) && r.Byte(alignment, haCenter, "an item's alignment")))
            return false;
        item.Alignment = static_cast<THFAlignment>(alignment);
        hf.Items.push_back(std::move(item));
    }
    return true;
}

}  // namespace

double TSynEditPrintMargins::UnitFactor(TUnitSystem unit) {
    // Millimetres per unit: 10 for a centimetre, 25.4 for an inch and 0.0254 for a thousandth of
    // an inch; millimetres and any other value give 1.
    switch (unit) {
    case usCM:
        return 10;
    case usInch:
        return 25.4;
    case muThousandthsOfInches:
        return 25.4 / 1000;
    case usMM:
        break;
    }
    return 1;
}

TPrintSettings::TPrintSettings() {
    // New settings frame the header as a shaded box and the footer with a line.
    Header.FrameTypes = ftBox | ftShaded;
    Footer.FrameTypes = ftLine;
}

std::string TPrintSettings::Serialise() const {
    TWriter w;
    WriteHeaderFooter(w, Header);
    WriteHeaderFooter(w, Footer);
    w.Byte(Margins.UnitSystem);
    // Margins are stored in millimetres, from left to gutter in field order, whatever unit system
    // is chosen.
    for (int field = mfLeft; field <= mfGutter; ++field)
        w.Double(Margins.Millimetres(static_cast<TMarginField>(field)));
    w.Bool(Margins.MirrorMargins);
    w.Text(Title);
    w.Text(DocTitle);
    w.Bool(Wrap);
    w.Bool(Highlight);
    w.Bool(Colors);
    w.Bool(LineNumbers);
    w.Int(LineOffset);
    w.Int(PageOffset);
    return w.Take();
}

bool TPrintSettings::Deserialise(std::string_view bytes, std::string &error) {
    TReader r(bytes);
    // Reads into a copy, so a failure leaves this object untouched.
    TPrintSettings read = *this;  // fields the file does not hold stay as they are
    uint8_t unit = 0;
    bool ok = ReadHeaderFooter(r, read.Header) && ReadHeaderFooter(r, read.Footer) &&
              r.Byte(unit, muThousandthsOfInches, "the unit system");
    // The unit is stored even after a failure, but the copy is then discarded.
    read.Margins.UnitSystem = static_cast<TUnitSystem>(unit);
    // Testing ok in the condition stops the loop at the first unreadable margin.
    for (int field = mfLeft; ok && field <= mfGutter; ++field) {
        double mm = 0;
        ok = r.Double(mm, "a margin");
        read.Margins.SetMillimetres(static_cast<TMarginField>(field), mm);
    }
    ok = ok && r.Bool(read.Margins.MirrorMargins, "the mirror margins flag") && r.Text(read.Title, "the title") &&
         r.Text(read.DocTitle, "the document title") && r.Bool(read.Wrap, "the wrap flag") &&
         r.Bool(read.Highlight, "the highlight flag") && r.Bool(read.Colors, "the colours flag") &&
         r.Bool(read.LineNumbers, "the line numbers flag") && r.Int(read.LineOffset, "the line offset") &&
         r.Int(read.PageOffset, "the page offset") && r.AtEnd();
    if (!ok) {
        error = r.Error();
        return false;
    }
    *this = std::move(read);
    return true;
}

std::string ExpandPrintMacros(std::string_view text, const TPrintMacroValues &values) {
    // One pass from left to right, so a value that holds a macro name stays as it is.
    const std::pair<std::string_view, std::string> macros[] = {
        {"$PAGENUM$", values.PageNumber},
        {"$PAGECOUNT$", values.PageCount},
        {"$TITLE$", values.Title},
        {"$DATETIME$", values.Date + " " + values.Time},
        {"$TIMEDATE$", values.Time + " " + values.Date},
        {"$DATE$", values.Date},
        {"$TIME$", values.Time},
    };
    std::string result;
    // Macro names are case-sensitive, and a "$" that starts none of them is copied as it is. For
    // example, "Page $PAGENUM$ of $PAGECOUNT$" with 3 and 10 gives "Page 3 of 10".
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        if (text[i] == '$') {
            for (const auto &[macro, value] : macros) {
                if (text.substr(i).starts_with(macro)) {
                    result += value;
                    i += macro.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            result += text[i++];
    }
    return result;
}
