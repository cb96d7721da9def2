/*
 * Checks each UTF-16 unit alone; one unmapped unit makes the input Invalid, never Intermediate.
 */
#include "Cp1252Validator.h"

#include "Cp1252.h"

QValidator::State TCp1252Validator::validate(QString &input, int &) const {
    for (QChar c : input)
        if (UnicodeToCp1252(c.unicode()) < 0)
            return Invalid;
    return Acceptable;
}
