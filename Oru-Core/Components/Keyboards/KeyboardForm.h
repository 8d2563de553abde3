#pragma once

#include "Common/Shared/KeyCharSets.h"
#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/Components/Keyboards/KeyboardBase.h"
#include "Oru-Core/Components/Services/RightsWatch.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QLineEdit;
class cCharSetValidator;
class cFormBase;
class cStyledPanel;
class cSwitchWidget;
class cTextDisplay;

// The on-screen keyboard through which a page asks for a line of text (a name, a password, a description): a
// prompt, the text field, up to three action buttons and 47 character keys laid out like a US keyboard with
// Backspace, Tab, Caps, Return, Shift, Ctrl, Alt and the space bar. The character set decides what the keys carry
// and what the text may hold; the caller fixes the maximum length.
//
// A page makes one as its own child, connects KeyboardResult and opens it over itself on layer 5 with the modal
// shade; the keyboard never closes itself: an action button (or Enter or Escape on a physical keyboard) only
// reports its result, and the page reads the text and closes it. Text, Caps and prompt survive a close; Shift is
// released after every key.
//
// An open keyboard is in the rights watch: a change of the logged-in user or of a right (and, on a page that edits
// the selected channel, a change of channel) closes it without a result, and it then emits ClosedOnRightsChange;
// until it opens again, no press gives a result.
// One that must stay (the login page's, which makes the change) is kept out with KeepOnRightsChange. GUI thread.
class cKeyboardForm : public cKeyboardBase, public cRightsBound
{
    Q_OBJECT

public:
    // buttons: a list of three (shorter when it ends at the empty button; null: none).
    cKeyboardForm(const QString& text, const sPopupButton* buttons, eCharSet charSet, int maxLength, QWidget* parent);
    ~cKeyboardForm() override;

    // A keyboard for a password: empty, Apply and Cancel, letters and digits up to maxLength, the text hidden.
    static cKeyboardForm* MakePasswordKeyboard(int maxLength, QWidget* parent);

    void SetText(const QString& text);
    QString GetText() const;
    // The prompt line is shown exactly when the prompt is not empty.
    void SetPromptText(const QString& prompt);
    void SetPasswordMode(bool password);
    void SetMaxLength(int maxLength);
    // Selects the whole text, so that the next key replaces it.
    void SelectAllText();
    // Selects the whole text and gives the text field the focus (for a page that embeds the keyboard).
    void FocusTextEdit();

    // Places the keyboard over the form at the rectangle (in the layer's coordinates) on layer 5 with the modal
    // shade: the window's global layer, over the toolbars, or the form's own. Opening an open keyboard is logged and
    // changes nothing; closing a closed one is logged.
    void Open(QRect rect, cFormBase* form, bool global);
    void Close();
    // Kept open across changes of the user, the rights and the channel (set before it opens).
    void KeepOnRightsChange() { mKeepOnRightsChange = true; }
    void CloseOnRightsChange() override;

    bool IsOpen() const { return mOpen; }
    bool IsOnGlobalLayer() const { return mOnGlobalLayer; }
    cFormBase* GetOwner() const { return mOwner; }
    bool IsCapsOn() const { return mCaps; }
    bool IsShiftOn() const { return mShift; }
    eCharSet GetCharSet() const { return mCharSet; }
    QLineEdit* GetTextEdit() const { return mTextEdit; }
    // The key of a character-set row and column (null when there is none).
    cKeyboardKey* KeyAt(int row, int column) const;

signals:
    void KeyboardResult(cKeyboardForm* Source, eMessageResult Result);
    void TextChanged(QString NewText);
    // Closed by a change of the user, a right or the channel, without a result.
    void ClosedOnRightsChange(cKeyboardForm* Source);

public slots:
    // Touching the shade around the open keyboard neither closes it nor reports anything.
    void ExternalCloseRequest(QPoint Pos);

private slots:
    void KeyboardKeyClicked(int KeyboardKey);
    void SpaceClicked();
    void BackspaceClicked();
    void CapsToggled();
    void ShiftToggled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTree(const sPopupButton* buttons);
    cSwitchWidget* FunctionKey(const char* name, int minimumWidth, bool expanding, int states);
    // Sends one key press straight to the text field, then releases Shift.
    void Type(int key, const QString& text);
    void UpdateKeyLabels();
    void Report(eMessageResult result) override;

    eCharSet mCharSet;
    QString mText;
    bool mCaps = false;
    bool mShift = false;
    bool mOpen = false;
    bool mOnGlobalLayer = false;
    bool mKeepOnRightsChange = false;
    bool mClosedOnRightsChange = false;
    cFormBase* mOwner = nullptr;
    cCharSetValidator* mValidator = nullptr;
    cStyledPanel* mMainPanel = nullptr;
    cTextDisplay* mTitleTextDisplay = nullptr;
    QLineEdit* mTextEdit = nullptr;
    cSwitchWidget* mBackSpace = nullptr;
    cSwitchWidget* mCapsKey = nullptr;
    cSwitchWidget* mShiftLeft = nullptr;
    cSwitchWidget* mShiftRight = nullptr;
    cSwitchWidget* mSpace = nullptr;
};
