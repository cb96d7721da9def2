#pragma once

#include <QColor>
#include <QString>
#include <string>
#include <string_view>

#include "Colors.h"

// The logic's text is 8-bit Windows-1252; Qt's is Unicode. These convert
// byte-exactly in both directions.
QString ToQString(std::string_view bytes);
// Characters outside the code page become "?".
std::string FromQString(const QString &text);

// A stored colour as Qt paints it; system colours come from the palette.
// Invalid for "none".
QColor ToQColor(TColor color);
