#include "QtText.h"

#include <QApplication>
#include <QPalette>

#include "Cp1252.h"

QString ToQString(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes)
        text += QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(c))));
    return text;
}

std::string FromQString(const QString &text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        const int byte = UnicodeToCp1252(c.unicode());
        bytes += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return bytes;
}

namespace {

// The system colours by number, as the desktop's palette has them.
struct TSystemColour {
    uint32_t Index;
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

const TSystemColour kSystemColours[] = {
    {5, QPalette::Active, QPalette::Base},                // window background
    {8, QPalette::Active, QPalette::Text},                // window text
    {13, QPalette::Active, QPalette::Highlight},          // highlight
    {14, QPalette::Active, QPalette::HighlightedText},    // highlighted text
    {15, QPalette::Active, QPalette::Button},             // button face
    {16, QPalette::Active, QPalette::Dark},               // button shadow
    {17, QPalette::Disabled, QPalette::Text},             // grey text
    {18, QPalette::Active, QPalette::ButtonText},         // button text
    {23, QPalette::Active, QPalette::ToolTipText},        // tooltip text
    {24, QPalette::Active, QPalette::ToolTipBase},        // tooltip background
};

}  // namespace

QColor ToQColor(TColor color) {
    if (color == clNone)
        return {};
    if (IsSystemColor(color)) {
        const QPalette palette = QApplication::palette();
        for (const TSystemColour &entry : kSystemColours)
            if (entry.Index == SystemColorIndex(color))
                return palette.color(entry.Group, entry.Role);
        return palette.color(QPalette::WindowText);
    }
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}
