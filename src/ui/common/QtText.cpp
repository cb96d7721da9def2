/*
 * Converts the logic's 8-bit text to and from Qt strings one character at a time through the
 * code-page tables. It also turns stored colours into QColors, reading system colours from the
 * application palette at the time of the call.
 */
#include "QtText.h"

#include <QApplication>
#include <QPalette>

#include "Cp1252.h"

QString ToQString(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // One QChar per byte, so the lengths match and positions carry over unchanged.
    for (char c : bytes)
        text += QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(c))));
    return text;
}

std::string FromQString(const QString &text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        const int byte = UnicodeToCp1252(c.unicode());
        // A negative lookup marks a UTF-16 unit that has no byte in the code page.
        bytes += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return bytes;
}

QColor ToQColor(TColor color) {
    if (color == clNone)
        return {};
    if (IsSystemColor(color)) {
        // The palette is read on every call, so a palette change shows in the next conversion.
        const QPalette palette = QApplication::palette();
        switch (SystemColorIndex(color)) {
        case 5:  // window background
            return palette.color(QPalette::Base);
        case 8:  // window text
            return palette.color(QPalette::Text);
        case 13:  // highlight
            return palette.color(QPalette::Highlight);
        case 14:  // highlighted text
            return palette.color(QPalette::HighlightedText);
        case 15:  // button face
            return palette.color(QPalette::Button);
        case 16:  // button shadow
            return palette.color(QPalette::Dark);
        case 17:  // grey (disabled) text
            return palette.color(QPalette::Disabled, QPalette::Text);
        case 18:  // button text
            return palette.color(QPalette::ButtonText);
        case 23:  // tooltip text
            return palette.color(QPalette::ToolTipText);
        case 24:  // tooltip background
            return palette.color(QPalette::ToolTipBase);
        default:
            // Any system colour index not listed falls back to the palette's window text.
            return palette.color(QPalette::WindowText);
        }
    }
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}
