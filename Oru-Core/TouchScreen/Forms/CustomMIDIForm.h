#pragma once

#include "Common/Shared/PopupButtons.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Services/RightsWatch.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <vector>

class cFormBase;
class cHexKeyboardForm;
class cSwitchWidget;

// The entry box of one user MIDI string: the string as hexadecimal text on a button; touching the button opens the
// hexadecimal keyboard over the page that owns the box, and accepting the keyboard makes its text the new string.
// The keyboard's text is the string (at most 15 bytes); the box stores nothing else. SetMIDIString may be called
// from any thread (it only hands the bytes to the GUI thread); everything else runs on the GUI thread.
class cCustomMIDIForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr UWORD kMaximumBytes = 15;

    explicit cCustomMIDIForm(QWidget* parent);
    cCustomMIDIForm(cFormBase* owner, QWidget* parent);
    ~cCustomMIDIForm() override;

    // The form on whose local layer the keyboard opens; without one the box ignores touches.
    void SetOwnerForm(cFormBase* owner) { mOwner = owner; }
    // The keyboard offers "<VAR>" and shows 255 as "<VAR>".
    void AllowVariableBytes();
    // At most count bytes of the string.
    void GetMIDIString(std::vector<UBYTE>& bytes, UBYTE count) const;
    void SetMIDIString(const std::vector<UBYTE>& bytes);
    void Clear();

    cHexKeyboardForm* GetKeyboard() const { return mKeyboard; }
    cSwitchWidget* GetDisplay() const { return mDisplay; }
    const QRect& GetPopupRect() const { return mPopupRect; }

signals:
    void FormControlsChanged();
    void EmitSetMIDIString(QList<UBYTE> bytes);

public slots:
    void OpenEditPopup();
    void KeyboardResult(cHexKeyboardForm* keyboard, eMessageResult result);
    void ExternalCloseRequest(QPoint point);

private slots:
    void ThreadSafeSetMIDIString(QList<UBYTE> bytes);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Construct();
    // Takes the keyboard off the owner's layer and puts the shown string back into it.
    void CloseDroppingEdit();
    void ShowKeyboardText();

    cFormBase* mOwner = nullptr;
    cHexKeyboardForm* mKeyboard = nullptr;
    // The open editing keyboard closes, dropping the edit, when the user or a right changes.
    cRightsBoundClose mKeyboardWatch{[this] { CloseDroppingEdit(); }};
    cSwitchWidget* mDisplay = nullptr;
    QRect mPopupRect{QPoint(0, 0), QPoint(-1, -1)};
};
