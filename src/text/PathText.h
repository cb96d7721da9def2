#pragma once

#include <string>
#include <string_view>

// Paths are file-system bytes (UTF-8 on Linux); the texts this program shows
// are Windows-1252. PathToText gives the text that stands for a path in a
// message, a list entry or a caption: each UTF-8 character becomes its
// Windows-1252 byte, or "?" when the code page has none. A byte that starts no
// valid UTF-8 sequence (a name written in a single-byte code page) is taken as
// the Windows-1252 character it is. Control characters, which would break a
// message's lines, show as "?" too. The result is for display only: it does
// not lead back to the file.
std::string PathToText(std::string_view path);
