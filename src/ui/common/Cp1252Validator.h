#pragma once

#include <QValidator>

// Accepts only text that Windows-1252 can hold, so a text typed for the
// documents (a search or replacement text) never turns into "?" on the way.
class TCp1252Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &position) const override;
};
