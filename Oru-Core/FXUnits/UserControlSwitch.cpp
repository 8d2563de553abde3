/*
 * Keeps a switch's state as a position and turns touches, driver values and direct calls into
 * state changes. Touches go through AdvanceState or SetState, and driver values through
 * StorePosition; both store the position and, when the state differs, run HandleStateChange, which
 * refreshes the label, emits StateChangedSignal and schedules a repaint. Painting and labelling
 * read the state back from the position, so it has to be stored before either runs. UpdateLabel
 * does nothing until SetLabel has created the label and its style copies.
 */
#include "Oru-Core/FXUnits/UserControlSwitch.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Support/WidgetUtility.h"

#include <QEvent>
#include <QMouseEvent>
#include <QThread>

cUserControlSwitch::cUserControlSwitch(UBYTE numberOfStates, QWidget* parent)
    : cUserControl(parent)
    , cStateMapable(numberOfStates)
{
    Initialise();
}

// A null set gives one state, and PaintState then draws nothing.
cUserControlSwitch::cUserControlSwitch(const cSwitchImages* images, QWidget* parent)
    : cUserControl(parent)
    , cStateMapable(images ? images->GetNumberOfStates() : 1)
    , mImages(images)
{
    Initialise();
}

void cUserControlSwitch::Initialise()
{
    // Written directly rather than through StorePosition, so building the switch emits no state
    // change.
    StorePositionValue(0.0f);
    // A touch on a switch always reaches the switch.
    SetAlwaysDrag(true);
    cDrawingUtility::UpdateLater(this);
}

cUserControlSwitch::~cUserControlSwitch()
{
    EmitAboutToBeDeleted();
}

UBYTE cUserControlSwitch::GetState() const
{
    return GetStateForValue(GetPosition());
}

UBYTE cUserControlSwitch::GetNextState() const
{
    const UWORD states = GetNumberOfStates();
    // With three states, 2 is followed by (2 + 1) % 3 = 0; the test for zero states avoids a
    // division by zero.
    return states == 0 ? 0 : static_cast<UBYTE>((GetState() + 1) % states);
}

void cUserControlSwitch::SetPosition(float)
{
}

void cUserControlSwitch::StorePosition(float position)
{
    // Read before the new position is stored; a value that moves the position within the same
    // state causes only a repaint.
    const UBYTE before = GetState();
    StorePositionValue(position);
    if (GetState() != before)
    {
        // HandleStateChange reads the state when it runs, so a queued call reports the state
        // current by then, not necessarily the one stored here.
        if (QThread::currentThread() == thread())
        {
            HandleStateChange();
        }
        else
        {
            // The label and the signal belong to the switch's thread; dropped when the switch goes first.
            QMetaObject::invokeMethod(
                this, [this] { HandleStateChange(); }, Qt::QueuedConnection);
        }
    }
    cDrawingUtility::UpdateLater(this);
}

void cUserControlSwitch::SetState(UBYTE State)
{
    // Stops the echo when two switches set each other through StateChangedSignal, and makes
    // repeated calls silent.
    if (State == GetState())
    {
        return;
    }
    if (State >= GetNumberOfStates())
    {
        LOG_ERROR("SwitchValue out of range (%d)", State);
        return;
    }
    StorePositionValue(GetStateValue(State));
    HandleStateChange();
}

void cUserControlSwitch::AdvanceState()
{
    SetState(GetNextState());
}

void cUserControlSwitch::HandleStateChange()
{
    UpdateLabel();
    emit StateChangedSignal(GetState());
    cDrawingUtility::UpdateLater(this);
}

void cUserControlSwitch::SetShowNextState(bool showNextState)
{
    // Only the picture looks ahead: paintEvent uses GetNextState, while the label's text and style
    // still follow GetState.
    mShowNextState = showNextState;
    UpdateLabel();
}

void cUserControlSwitch::SetImageMargins(int top, int right, int bottom, int left)
{
    mImageMargins[0] = top;
    mImageMargins[1] = right;
    mImageMargins[2] = bottom;
    mImageMargins[3] = left;
    cDrawingUtility::UpdateLater(this);
}

void cUserControlSwitch::SetImageMargins(int horizontal, int vertical)
{
    SetImageMargins(vertical, horizontal, vertical, horizontal);
}

const sTextStyle* cUserControlSwitch::CurrentStyle() const
{
    if (!isEnabled() && mDisabledStyle)
    {
        return mDisabledStyle.get();
    }
    return GetState() == 0 ? mOffStyle.get() : mOnStyle.get();
}

void cUserControlSwitch::SetLabel(const QString& offText, const QString& onText, const sTextStyle* offStyle,
                                  const sTextStyle* onStyle, const sTextStyle* disabledStyle)
{
    // The old label goes first, because it was given a pointer to one of the style copies replaced
    // below.
    delete mLabel;
    mLabel = nullptr;
    mOffText = offText;
    mOnText = onText.isEmpty() ? offText : onText;
    mOffStyle = std::make_unique<sTextStyle>(offStyle ? *offStyle : *DefaultTextStyle());
    mOnStyle = std::make_unique<sTextStyle>(onStyle ? *onStyle : *DefaultTextStyle());
    mDisabledStyle = disabledStyle ? std::make_unique<sTextStyle>(*disabledStyle) : nullptr;
    // CurrentStyle picks from the copies made above, so they must exist by now. The switch is the
    // label's parent and deletes it with itself.
    mLabel = new cTextDisplay(GetState() == 0 ? mOffText : mOnText, CurrentStyle(), this);
    mLabel->setObjectName(objectName() + QStringLiteral(" Label"));
    // Touches on the label pass through to the switch beneath it.
    mLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    mLabel->setGeometry(2, 1, width() - 4, height() - 2);
    if (!isEnabled() && !mDisabledStyle)
    {
        mLabel->hide();
    }
}

void cUserControlSwitch::SetLabel(const QString& text, const sTextStyle* offStyle, const sTextStyle* onStyle,
                                  const sTextStyle* disabledStyle)
{
    SetLabel(text, QString(), offStyle, onStyle, disabledStyle);
}

void cUserControlSwitch::SetLabelText(const QString& offText, const QString& onText)
{
    if (!mLabel)
    {
        LOG_ERROR("Call to SetLabelText() for unconstructed label! (use SetLabel() initially). Using default "
                  "styles for now.");
        SetLabel(offText, onText, SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                 SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                 SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
        return;
    }
    mOffText = offText;
    mOnText = onText.isEmpty() ? offText : onText;
    mLabel->SetText(GetState() == 0 ? mOffText : mOnText);
}

void cUserControlSwitch::UpdateLabel()
{
    if (!mLabel)
    {
        return;
    }
    if (!isEnabled() && !mDisabledStyle)
    {
        mLabel->ThreadSafeSetVisible(false);
    }
    else
    {
        mLabel->SetStyle(CurrentStyle());
        // With a disabled style, a disabled switch restyles its label but leaves the visibility as
        // it is.
        if (!mDisabledStyle || isEnabled())
        {
            mLabel->ThreadSafeSetVisible(true);
        }
    }
    mLabel->SetText(GetState() == 0 ? mOffText : mOnText);
}

bool cUserControlSwitch::TouchOnlyToggles() const
{
    return IsPressTogglesConnection() && !IsAlwaysDrag();
}

void cUserControlSwitch::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
    {
        return;
    }
    if (!TouchOnlyToggles())
    {
        mPressed = true;
        if (mMomentary)
        {
            // 1 % n gives state 1 for two or more states and state 0 for a single one, which
            // SetState then ignores as unchanged.
            SetState(static_cast<UBYTE>(GetNumberOfStates() == 0 ? 0 : 1 % GetNumberOfStates()));
        }
        else if (mAdvanceOnPress && (!mAdvanceFromFirstOnly || GetState() == 0))
        {
            AdvanceState();
        }
    }
    emit Pressed();
    cDrawingUtility::UpdateLater(this);
}

void cUserControlSwitch::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
    {
        return;
    }
    mPressed = false;
    // Qt keeps sending the mouse to the pressed widget, so a release can arrive from outside it; a
    // release beyond the touch area neither advances the state nor emits Released.
    const bool near = cWidgetUtility::IsPointWithinTouchArea(this, event->pos());
    if (!TouchOnlyToggles())
    {
        if (mMomentary)
        {
            // Runs wherever the touch ends, so sliding off a momentary switch still returns it to
            // state 0.
            SetState(0);
        }
        else if (!mAdvanceOnPress && near)
        {
            AdvanceState();
        }
    }
    if (near)
    {
        emit Released();
    }
    cDrawingUtility::UpdateLater(this);
}

void cUserControlSwitch::paintEvent(QPaintEvent*)
{
    PaintState(mShowNextState ? GetNextState() : GetState());
}

void cUserControlSwitch::PaintState(UBYTE state)
{
    if (!mImages)
    {
        return;
    }
    const cSwitchImages::eDisplayState display =
        !isEnabled() ? cSwitchImages::DISABLED : (mPressed ? cSwitchImages::DOWN : cSwitchImages::UP);
    mImages->Paint(this, state, display, mImageMargins[0], mImageMargins[1], mImageMargins[2], mImageMargins[3]);
}

void cUserControlSwitch::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
    {
        UpdateLabel();
        cDrawingUtility::UpdateLater(this);
    }
    cUserControl::changeEvent(event);
}
