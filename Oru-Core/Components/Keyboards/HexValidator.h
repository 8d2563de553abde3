#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QValidator>

// Keeps a text of hexadecimal bytes well formed while it is typed: upper-case digits in pairs separated by commas
// ("F0,41,10"), at most a number of bytes, and optionally the placeholder "<VAR>" for one variable byte. It inserts
// the commas itself and moves the cursor with them. The empty text is acceptable.
class cHexValidator : public QValidator
{
    Q_OBJECT

public:
    static constexpr UWORD kUnlimited = 65535;

    explicit cHexValidator(QObject* parent = nullptr);
    ~cHexValidator() override;

    void SetMaximumByteCount(UWORD maximum) { mMaximumBytes = maximum; }
    UWORD GetMaximumByteCount() const { return mMaximumBytes; }
    // Once allowed, "<VAR>" stays allowed.
    void AllowVar() { mVarAllowed = true; }
    bool IsVarAllowed() const { return mVarAllowed; }

    State validate(QString& text, int& position) const override;

private:
    State ValidateBytes(QString& text, int& position) const;
    State ValidateWithVar(QString& text, int& position) const;

    UWORD mMaximumBytes = kUnlimited;
    bool mVarAllowed = false;
};
