/*
 * Turns a path into Windows-1252 display text one position at a time. Where a valid UTF-8 sequence
 * starts, its code point is used; otherwise the single byte is read as a Windows-1252 character.
 * The code point then maps back to one byte, and a control or a negative mapping becomes "?". A
 * name that mixes UTF-8 with single-byte characters therefore still shows each of them.
 */
#include "PathText.h"

#include "Cp1252.h"

namespace {

// The length of the valid UTF-8 sequence at text[i] and its code point, or 0
// when the bytes there are not one (overlong forms and surrogates included).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t &c) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    // The lead byte's top bits give the length, and minimum is the smallest code point that needs
    // that length, so C0 80 (decoding to 0, below 0x80) is rejected as overlong.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, c = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the path is invalid, so its lead byte falls back to a
    // single byte.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
        return 0;
    return length;
}

// Covers C0 controls, DEL and the C1 range, so valid UTF-8 such as C2 85 (U+0085) also shows as
// "?".
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

std::string PathToText(std::string_view path) {
    std::string text;
    text.reserve(path.size());
    for (std::size_t i = 0; i < path.size();) {
        char32_t c = 0;
        std::size_t length = DecodeUtf8(path, i, c);
        if (length == 0) {
            c = Cp1252ToUnicode(static_cast<unsigned char>(path[i]));
            length = 1;
        }
        const int byte = IsControl(c) ? -1 : UnicodeToCp1252(c);
        text += byte < 0 ? '?' : static_cast<char>(byte);
        i += length;
    }
    return text;
}
