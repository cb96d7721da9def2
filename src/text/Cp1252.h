#pragma once

#include <string>
#include <string_view>

// Windows-1252, the 8-bit code page of the game's files and of this
// program's text. The five bytes the code page leaves undefined map to the
// code points of the same number, so every byte survives a round trip.
char32_t Cp1252ToUnicode(unsigned char byte);
// The byte for a code point, or -1 when the code page has none.
int UnicodeToCp1252(char32_t codePoint);

// The lower-case letter for an upper-case one, as the user sees the code
// page's letters (A-Z, the accented capitals, Š, Œ, Ž and Ÿ); every other
// byte is itself.
unsigned char Cp1252ToLower(unsigned char byte);

// Appends a code point below 0x10000 as UTF-8.
void AppendUtf8(std::string &out, char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view bytes);
// False when text is not valid UTF-8 or holds a character outside the code page.
bool Utf8ToCp1252(std::string_view text, std::string &bytes);
