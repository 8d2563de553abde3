#pragma once

#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/Components/Keyboards/KeypadBase.h"

#include <QHostAddress>
#include <QList>
#include <QPoint>
#include <QValidator>

class QLineEdit;
class cStyledPanel;
class cSwitchWidget;

// One octet of an IPv4 address: a number from 0 to 255. The empty text is intermediate; the text is never changed.
class cHostAddressValidator : public QValidator
{
    Q_OBJECT

public:
    explicit cHostAddressValidator(QObject* parent = nullptr);
    ~cHostAddressValidator() override;

    State validate(QString& text, int& position) const override;
};

// The keypad for an IPv4 address: four one-octet fields, the ten digit keys, Backspace and up to three action
// buttons. The keys act on the field that has the focus; a field whose octet cannot take another digit hands the
// focus to the next one, its text selected. The caller places it on a layer and reads the address on a result.
// GUI thread.
class cIPKeyboardForm : public cKeypadBase
{
    Q_OBJECT

public:
    cIPKeyboardForm(const sPopupButton* buttons, QWidget* parent);
    ~cIPKeyboardForm() override;

    // An address that is not of four parts is logged and empties the fields.
    void SetAddress(const QHostAddress& address);
    // The four fields joined with dots, an empty field as 0.
    QHostAddress GetAddress() const;
    void FocusFirstField();

    const QList<QLineEdit*>& GetFields() const { return mFields; }

signals:
    void KeyboardResult(cIPKeyboardForm* Source, eMessageResult Result);
    void CloseRequest(QPoint Pos);

public slots:
    // A touch on the shade around the keypad is passed on as a close request.
    void ExternalCloseRequest(QPoint Pos);

private slots:
    void LineEditTextChanged();

private:
    void Report(eMessageResult result) override;
    // The field that has the focus (null: none).
    QLineEdit* TypingField() const override;

    cStyledPanel* mMainPanel = nullptr;
    cHostAddressValidator* mValidator = nullptr;
    cSwitchWidget* mBackSpace = nullptr;
    QList<QLineEdit*> mFields;
};
