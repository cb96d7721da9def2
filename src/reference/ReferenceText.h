#pragma once

#include <string>
#include <string_view>

#include "XmlTree.h"

// What the two reference loaders share.

// The start of every description: the rich-text header with its font table
// and the colour table's first two entries (black, light grey); the caller
// closes the colour table.
inline constexpr std::string_view kRtfHeaderStart =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
    "{\\f2\\fswiss\\fcharset1 MS Sans Serif;}{\\f3\\froman\\fprq2 Times New Roman;}}{\\colortbl\\red0\\green0\\blue0;"
    "\\red200\\green200\\blue200;";

// The highest format version ("required") this program reads.
inline constexpr int kSupportedReferenceFormat = 1000;

enum TFormatCheck { fcSupported, fcMissing, fcNotDigits, fcTooNew };
// Checks the "required" attribute of the top element; a missing top element
// counts as a missing attribute.
TFormatCheck CheckRequiredFormat(const TjanXMLNode *top);

// Every "&gt;" becomes ">", then every "&lt;" becomes "<", without regard to
// letter case; no other entity is decoded.
std::string DecodeEntities(std::string_view s);

// The raw text of a direct child, empty when there is none.
std::string_view ChildText(const TjanXMLNode &node, std::string_view name);
// The child exists and its text is not only blanks.
bool IsNonBlank(const TjanXMLNode &node, std::string_view name);
