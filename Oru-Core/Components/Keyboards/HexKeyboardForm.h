#pragma once

#include "Common/Shared/PopupButtons.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Keyboards/KeypadBase.h"

#include <QList>
#include <QPoint>
#include <QString>

class QLineEdit;
class cHexValidator;
class cStyledPanel;
class cSwitchWidget;

// The keypad on which the user types a string of bytes in hexadecimal (a user-defined MIDI message): the 16 digit
// keys, Backspace, an optional "<VAR>" key for one variable byte (255 in the byte list) and up to three action
// buttons. Its validator keeps the text as comma-separated upper-case pairs within the maximum number of bytes;
// the positive button is enabled only while the text is acceptable. The caller places it on a layer of its form
// and removes it on a result. GUI thread.
class cHexKeyboardForm : public cKeypadBase
{
    Q_OBJECT

public:
    static constexpr UBYTE kVarByte = 255;

    cHexKeyboardForm(const QList<UBYTE>& bytes, const sPopupButton* buttons, QWidget* parent);
    ~cHexKeyboardForm() override;

    // Shows at most the maximum number of bytes; 255 as "<VAR>" where it is allowed.
    void SetByteList(const QList<UBYTE>& bytes);
    // The bytes of the text; a part that is not hexadecimal ends the list, logged.
    QList<UBYTE> GetByteList() const;
    // Cuts the bytes shown to the new maximum.
    void SetMaximumByteCount(UWORD maximum);
    // Shows the "<VAR>" key and lets the text hold "<VAR>", for good.
    void AllowVar();
    void SetText(const QString& text);
    QString GetText() const;

    QLineEdit* GetTextEdit() const { return mTextEdit; }
    cSwitchWidget* GetVarKey() const { return mVarKey; }
    cSwitchWidget* GetPositiveButton() const { return mPositiveButton; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void KeyboardResult(cHexKeyboardForm* Source, eMessageResult Result);
    void TextChanged(QString NewText);
    // Never emitted by the keypad itself.
    void CloseRequest(QPoint Pos);

public slots:
    // Touching the shade changes nothing.
    void ExternalCloseRequest(QPoint Pos);

private slots:
    void VarClicked();
    void ValidationChanged();

private:
    void Report(eMessageResult result) override;
    QLineEdit* TypingField() const override { return mTextEdit; }

    UWORD mMaximumBytes;
    cStyledPanel* mMainPanel = nullptr;
    QLineEdit* mTextEdit = nullptr;
    cHexValidator* mValidator = nullptr;
    cSwitchWidget* mVarKey = nullptr;
    cSwitchWidget* mBackSpace = nullptr;
    cSwitchWidget* mPositiveButton = nullptr;
};
