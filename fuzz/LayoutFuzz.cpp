// Arbitrary bytes as a page layout file. A file the reader accepts must be
// written back byte for byte, and its pages must lay out whatever its
// margins, offsets and header lines say; one it rejects must leave the
// settings alone.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "PrintMeasure.h"
#include "PrintPages.h"
#include "PrintSettings.h"
#include "PrintSource.h"

namespace {

// Sizes as a printer at 300 dots per inch gives them; fonts are kept between
// 1 and 500 points as the painter keeps them.
class TFixedMeasure : public TPrintMeasure {
public:
    double CharWidth(TFontStyles style, unsigned char c) override { return (style & fsBold ? 26 : 25) + c % 3; }
    double RowHeight() override { return 50; }
    double FontHeight(const TPrintFont &font) override { return std::clamp(font.Size, 1, 500) * 4.2; }
};

class TFixedSource : public TPrintSource {
public:
    std::size_t LineCount() const override { return 40; }
    std::string_view Line(std::size_t index) const override {
        static const std::string_view kLines[] = {"", "\thint \"ready\"", std::string_view("a b c d e f g h i j k l m "
                                                                                         "n o p q r s t u v w x y z "
                                                                                         "0123456789012345678901234")};
        return kLines[index % 3];
    }
    void LineStyles(std::size_t index, std::vector<uint8_t> &styles) override {
        styles.assign(Line(index).size(), 0);
        for (std::size_t i = 0; i < styles.size(); i += 2)
            styles[i] = 1;
    }
    const std::vector<TPrintStyle> &Styles() const override { return FStyles; }

private:
    std::vector<TPrintStyle> FStyles{{}, {clBlue, clNone, fsBold}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    TPrintSettings settings;
    const TPrintSettings before = settings;
    std::string error;
    if (!settings.Deserialise(bytes, error)) {
        if (error.empty() || !(settings == before))
            std::abort();
        return 0;
    }
    if (settings.Serialise() != bytes)
        std::abort();

    TFixedMeasure measure;
    TFixedSource source;
    TPrintPages pages(settings, source, measure, {2480, 3508, 300 / 25.4});
    while (!pages.Paginate(7)) {
    }
    std::size_t rows = 0;
    for (int page = 0; page < pages.PageCount(); ++page) {
        rows += pages.Rows(page).size();
        pages.Frame(page);
        ExpandPrintMacros("$PAGENUM$/$PAGECOUNT$", pages.MacroValues(page, settings.Header, "d", "t"));
    }
    if (pages.PageCount() < 1 || rows < source.LineCount())
        std::abort();
    return 0;
}
