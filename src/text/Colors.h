#pragma once

#include <cstdint>

// Colours as stored and compared everywhere: 0x00BBGGRR with red in the low
// byte; 0x80000000 + n names system colour n; clNone means "the editor's own
// colour".
using TColor = uint32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clSystemColorBase = 0x80000000;
inline constexpr TColor clWindow = clSystemColorBase + 5;  // the window background
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clGreen = 0x00008000;
inline constexpr TColor clSilver = 0x00C0C0C0;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clBlue = 0x00FF0000;

constexpr TColor RGBColor(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<TColor>(red) | static_cast<TColor>(green) << 8 | static_cast<TColor>(blue) << 16;
}
constexpr uint8_t RedOf(TColor c) { return static_cast<uint8_t>(c); }
constexpr uint8_t GreenOf(TColor c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t BlueOf(TColor c) { return static_cast<uint8_t>(c >> 16); }
constexpr bool IsSystemColor(TColor c) { return c != clNone && (c & clSystemColorBase) != 0; }
constexpr uint32_t SystemColorIndex(TColor c) { return c & 0xFF; }

// Font style bits, as stored: 1 bold, 2 italic, 4 underline, 8 strike-out.
using TFontStyles = uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;
inline constexpr TFontStyles fsAll = fsBold | fsItalic | fsUnderline | fsStrikeOut;
