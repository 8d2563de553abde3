#pragma once

#include "Common/Shared/KeyCharSets.h"

#include <QString>
#include <QValidator>

// Accepts a text only when every character belongs to one keyboard character set (the blank always
// does) and the text is not longer than the maximum. The empty text is Intermediate.
class cCharSetValidator : public QValidator
{
    Q_OBJECT

public:
    cCharSetValidator(eCharSet charSet, int maximumLength, QObject* parent = nullptr);
    ~cCharSetValidator() override;

    void SetMaxLength(int maximumLength) { mMaximumLength = maximumLength; }
    // The cursor position is neither read nor changed.
    State validate(QString& text, int& position) const override;
    bool IsAcceptable(const QString& text) const;

private:
    int mMaximumLength;
    QString mAllowedCharacters;
};
