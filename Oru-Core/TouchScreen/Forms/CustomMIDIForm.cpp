/*
 * Edits a short byte string through a hexadecimal keyboard and mirrors it as the label of a
 * button. The keyboard holds the bytes being edited, while the label keeps the last accepted or
 * set text and so serves as the copy to return to when an edit is dropped. OpenEditPopup starts an
 * edit; KeyboardResult or ExternalCloseRequest ends it. Bytes set from outside travel through a
 * signal, so keyboard and label change together on the box's own thread.
 */
#include "Oru-Core/TouchScreen/Forms/CustomMIDIForm.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Keyboards/HexKeyboardForm.h"

#include <QMetaType>

namespace
{
constexpr int kDisplayStyle = 19;
} // namespace

cCustomMIDIForm::cCustomMIDIForm(QWidget* parent)
    : QWidget(parent)
{
    Construct();
}

cCustomMIDIForm::cCustomMIDIForm(cFormBase* owner, QWidget* parent)
    : QWidget(parent)
    , mOwner(owner)
{
    Construct();
}

cCustomMIDIForm::~cCustomMIDIForm() = default;

void cCustomMIDIForm::Construct()
{
    // Qt can carry the list across threads in a queued call only when its type is registered;
    // without this the bytes sent by SetMIDIString from another thread would not arrive.
    qRegisterMetaType<QList<UBYTE>>("QList<UBYTE>");
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cCustomMIDIForm"));
    }
    resize(350, 35);
    mKeyboard = new cHexKeyboardForm(QList<UBYTE>(), PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL), this);
    mKeyboard->SetMaximumByteCount(kMaximumBytes);
    mKeyboard->hide();
    // The keyboard keeps the size it was built at; its hint leaves out the bottom of its panel.
    const QSize size = mKeyboard->size().expandedTo(mKeyboard->sizeHint());
    // Centres the popup on the point (400, 300). A keyboard of 300 x 200 gives left 250 and top
    // 200, and the bottom right corner (549, 399), because QRect counts both corner points as
    // inside.
    const int left = 400 - size.width() / 2;
    const int top = 300 - size.height() / 2;
    mPopupRect = QRect(QPoint(left, top), QPoint(left + size.width() - 1, top + size.height() - 1));

    mDisplay = new cSwitchWidget(this);
    mDisplay->SetStyle(static_cast<eSwitchStyle>(kDisplayStyle));
    mDisplay->SetNumberOfStates(1);
    // Dark text: the button of this style is pale.
    mDisplay->SetLabel(mKeyboard->GetText(), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                       SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                       SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
    mDisplay->setGeometry(rect());

    connect(mKeyboard, &cHexKeyboardForm::KeyboardResult, this, &cCustomMIDIForm::KeyboardResult);
    connect(mKeyboard, &cHexKeyboardForm::CloseRequest, this, &cCustomMIDIForm::ExternalCloseRequest);
    connect(mDisplay, &cSwitchWidget::Released, this, &cCustomMIDIForm::OpenEditPopup);
    // The default connection type decides at each emit: a call on this object's thread runs the
    // slot at once, a call from another thread is queued to it.
    connect(this, &cCustomMIDIForm::EmitSetMIDIString, this, &cCustomMIDIForm::ThreadSafeSetMIDIString);
}

void cCustomMIDIForm::AllowVariableBytes()
{
    mKeyboard->AllowVar();
}

void cCustomMIDIForm::GetMIDIString(std::vector<UBYTE>& bytes, UBYTE count) const
{
    bytes.clear();
    for (UBYTE byte : mKeyboard->GetByteList())
    {
        // Tested before each append, so a count of 0 gives an empty result and a count above the
        // string's length gives the whole string.
        if (bytes.size() >= count)
        {
            break;
        }
        bytes.push_back(byte);
    }
}

void cCustomMIDIForm::SetMIDIString(const std::vector<UBYTE>& bytes)
{
    QList<UBYTE> list;
    for (UBYTE byte : bytes)
    {
        list.append(byte);
    }
    emit EmitSetMIDIString(list);
}

void cCustomMIDIForm::ThreadSafeSetMIDIString(QList<UBYTE> bytes)
{
    mKeyboard->SetByteList(bytes);
    ShowKeyboardText();
}

void cCustomMIDIForm::Clear()
{
    mKeyboard->SetByteList(QList<UBYTE>());
    mDisplay->SetLabelText(QString(), QString());
}

void cCustomMIDIForm::ShowKeyboardText()
{
    mDisplay->SetLabelText(mKeyboard->GetText(), mKeyboard->GetText());
}

void cCustomMIDIForm::OpenEditPopup()
{
    // Without an owner there is no layer to open on, so the watch is not started either.
    if (mOwner)
    {
        mOwner->AddToLocalLayer(mKeyboard, mPopupRect, eUILayerForm, true);
        mKeyboardWatch.Opened();
    }
}

// Shared by the cancel button, a touch outside the popup and the rights watch. The label still
// holds the text from before the edit, since typing alone does not change it.
void cCustomMIDIForm::CloseDroppingEdit()
{
    mKeyboardWatch.Closed();
    if (mOwner)
    {
        mOwner->RemoveFromLocalLayer(mKeyboard);
    }
    mKeyboard->SetText(mDisplay->GetLabelText());
}

void cCustomMIDIForm::KeyboardResult(cHexKeyboardForm* keyboard, eMessageResult result)
{
    if (keyboard != mKeyboard)
    {
        return;
    }
    // Anything but a positive result counts as cancel and puts the old text back.
    if (result != MESSAGE_RESULT_POSITIVE)
    {
        CloseDroppingEdit();
        return;
    }
    // The label takes the new text before the signal goes out, so from here on a dropped edit
    // returns to the accepted string.
    ShowKeyboardText();
    emit FormControlsChanged();
    mKeyboardWatch.Closed();
    if (mOwner)
    {
        mOwner->RemoveFromLocalLayer(mKeyboard);
    }
}

void cCustomMIDIForm::ExternalCloseRequest(QPoint point)
{
    // A point inside the popup belongs to the keyboard and is ignored; outside it the edit is
    // cancelled.
    if (!mPopupRect.contains(point))
    {
        CloseDroppingEdit();
    }
}

void cCustomMIDIForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mDisplay->setGeometry(rect());
}
