/*
 * Turns touches and driver calls into a bounded state byte and shows that state through a shared
 * picture set and an optional text label. Both routes meet in SetState, which stores the state,
 * derives the shown state from it, refreshes label and picture on the widget's own thread and then
 * emits the change. Painting and label code read the shown state, which differs from the real one
 * while the display is inverted. Pictures of a standard style depend on the widget's size, so they
 * are fetched once it has been placed and again when its size no longer fits.
 */
#include "Oru-Core/Components/Controls/SwitchWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/Support/WidgetUtility.h"

#include <QMouseEvent>
#include <QThread>
#include <QTimer>

namespace
{
// States run from 0 to 255 in a UBYTE, so a count of exactly 256 is accepted and 257 is refused.
constexpr UWORD kMaximumStates = 256;
// The size of a widget that was never placed.
const QSize kUnplacedSize(640, 480);

// The label colours of the LED and button styles: off, on and disabled text.
struct sLabelColours
{
    eSwitchStyle mStyle;
    QRgb mOff;
    QRgb mOn;
    QRgb mDisabled;
};

// In the LED rows the brighter colour belongs to shown state 0 and the dimmer grey to the other
// states. CreateLabel puts these colours in place of the ones in the styles it is given and keeps
// only their fonts.
const sLabelColours kLabelColours[] = {
    {LED_GREEN_STYLE, qRgb(90, 224, 90), qRgb(120, 120, 120), qRgb(68, 68, 68)},
    {LED_RED_STYLE, qRgb(255, 51, 51), qRgb(120, 120, 120), qRgb(68, 68, 68)},
    {LED_AMBER_STYLE, qRgb(255, 200, 0), qRgb(120, 120, 120), qRgb(68, 68, 68)},
    {LED_BLUE_STYLE, qRgb(50, 130, 255), qRgb(120, 120, 120), qRgb(68, 68, 68)},
    {LED_GREY_STYLE, qRgb(204, 204, 204), qRgb(120, 120, 120), qRgb(68, 68, 68)},
    {BUTTON_STYLE, qRgb(204, 204, 204), qRgb(0, 0, 0), qRgb(68, 68, 68)},
    {BUTTON_ALT_STYLE, qRgb(204, 204, 204), qRgb(0, 0, 0), qRgb(68, 68, 68)},
};

const sLabelColours* LabelColoursOf(eSwitchStyle style)
{
    for (const sLabelColours& colours : kLabelColours)
    {
        if (colours.mStyle == style)
        {
            return &colours;
        }
    }
    // Null tells CreateLabel to keep the colours of the given styles.
    return nullptr;
}

// The default label styles: "Swis721 BlkCn BT" 12 points, white off, black on, grey disabled.
const sTextStyle* DefaultOffStyle()
{
    return SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
}
const sTextStyle* DefaultOnStyle()
{
    return SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK);
}
const sTextStyle* DefaultDisabledStyle()
{
    return SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY);
}
} // namespace

cSwitchWidget::cSwitchWidget(QWidget* parent)
    : cSwitchControlWidget(parent)
{
}

cSwitchWidget::~cSwitchWidget()
{
    EmitAboutToBeDeleted();
}

void cSwitchWidget::SetNumberOfStates(UWORD numberOfStates)
{
    if (numberOfStates > kMaximumStates)
    {
        LOG_ERROR("NumberOfStates must be less that 256, the maximum number of discrete states a UBYTE can have");
        return;
    }
    mNumberOfStates.store(numberOfStates);
    // The inverted state wraps at the count, so a new count can change what is shown.
    RecomputeShownState();
}

void cSwitchWidget::RecomputeShownState()
{
    const UBYTE current = mCurrentState.load();
    // A count of 0 can be stored, so the floor of 1 keeps the remainder below from dividing by
    // zero.
    const UWORD states = std::max<UWORD>(mNumberOfStates.load(), 1);
    // Inverting shows the next state, wrapping at the end: with 2 states 0 shows as 1 and 1 as 0;
    // with 3 states 2 shows as 0.
    mShownState.store(mInvertedDisplay ? static_cast<UBYTE>((current + 1) % states) : current);
}

void cSwitchWidget::SetState(UBYTE state)
{
    const UBYTE current = mCurrentState.load();
    // Stops a listener that answers StateChangedSignal by setting the same state from starting
    // another round.
    if (state == current)
    {
        return;
    }
    const UWORD states = mNumberOfStates.load();
    if (state >= states)
    {
        LOG_ERROR("SwitchValue out of range (%d), mNumberOfStates: %d,  mCurrentState: %d", state, states, current);
        LOG_ERROR("For: %s", objectName().toLatin1().constData());
        return;
    }
    // The state and the shown state are both stored before anything is told, because the slot and
    // the signal's receivers read them.
    mCurrentState.store(state);
    RecomputeShownState();
    // The switch's own label and picture follow the state whether or not its signals are blocked (a page that
    // shows a stored state without answering it); from another thread on the switch's own. The call is queued by
    // its slot's name, so the toolkit makes and deletes the queued call itself: a call object made here on the
    // dispatch thread would be deleted on the switch's thread through the toolkit's own queue, which the thread
    // checker cannot see.
    if (QThread::currentThread() == thread())
    {
        StateChangeReceived();
    }
    else
    {
        QMetaObject::invokeMethod(this, "StateChangeReceived", Qt::QueuedConnection);
    }
    EmitStateChanged();
}

void cSwitchWidget::EmitStateChanged()
{
    // The state is read afresh here, so if another thread has changed it since the store, the
    // signal carries the later value.
    emit StateChangedSignal(mCurrentState.load());
}

void cSwitchWidget::SwitchHook()
{
}

void cSwitchWidget::AdvanceState()
{
    const UWORD states = std::max<UWORD>(mNumberOfStates.load(), 1);
    // Steps the real state, not the shown one: with 3 states 2 goes to 0. With a single state the
    // result is 0 again, so from 0 nothing changes.
    SetState(static_cast<UBYTE>((mCurrentState.load() + 1) % states));
}

// SetState queues this slot by its name in a string, so renaming it still compiles but breaks
// updates from other threads. It reads the shown state when it runs, so several queued calls all
// show the latest one.
void cSwitchWidget::StateChangeReceived()
{
    if (mLabel)
    {
        UpdateLabel();
    }
    cDrawingUtility::UpdateLater(this);
}

void cSwitchWidget::SetStyle(eSwitchStyle style)
{
    if (style < CUSTOM_STYLE || style >= NUMBER_OF_SWITCH_STYLES)
    {
        LOG_ERROR("Unhandled switch style!");
        return;
    }
    // Stored before the label is remade, because HasLabelColours and CreateLabel choose the
    // colours from it.
    mStyle = style;
    if (style == CUSTOM_STYLE)
    {
        LOG_ERROR("CUSTOM_STYLE is set by default - you don't need to call it explicitly.");
        return;
    }
    // The range test relies on the LED styles being consecutive in the enum. Momentary is only
    // switched on here; a later style of another kind leaves it as it is.
    if (style >= LED_GREEN_STYLE && style <= LED_GREY_STYLE)
    {
        mMomentary = true;
    }
    if (HasLabelColours() && mLabel && mLabelStyleOff)
    {
        // An existing label is rebuilt with the default fonts, so styles passed earlier to
        // SetLabel are lost. Its texts are kept.
        CreateLabel(DefaultOffStyle(), DefaultOnStyle(), DefaultDisabledStyle());
    }
    SetNumberOfStates(cSwitchStyleManager::GetNumberOfStates(style));
    // Without a parent, or at the unplaced size, the right picture size is not known yet; the
    // first resizeEvent then does the fetch.
    if (parentWidget() && size() != kUnplacedSize)
    {
        FetchImages();
    }
    else
    {
        mImagesPending = true;
    }
}

void cSwitchWidget::FetchImages()
{
    cSwitchStyleManager* manager = cComponentManagers::GetSwitchStyleManager();
    // Without a manager the picture set becomes null and PaintSwitch draws nothing.
    mImages = manager ? manager->GetSwitchImages(size(), mStyle) : nullptr;
    cDrawingUtility::UpdateLater(this);
}

void cSwitchWidget::SetImages(cSwitchImages* images)
{
    if (!images)
    {
        LOG_ERROR("SetImages without images");
        return;
    }
    mImages = images;
    // Drops a fetch still waiting from SetStyle, which would otherwise replace this set at the
    // next resize.
    mImagesPending = false;
    SetNumberOfStates(images->GetNumberOfStates());
    cDrawingUtility::UpdateLater(this);
}

void cSwitchWidget::SetImageMargins(int horizontal, int vertical)
{
    mImageMarginH = horizontal;
    mImageMarginV = vertical;
    cDrawingUtility::UpdateLater(this);
}

std::unique_ptr<cSwitchWidget::sOwnedTextStyle> cSwitchWidget::CopyStyle(const sTextStyle* style,
                                                                          const QColor* colour) const
{
    if (!style)
    {
        return nullptr;
    }
    auto owned = std::make_unique<sOwnedTextStyle>();
    // Without an override the style's own colour pointer is followed, so it must not be null.
    owned->mColour = colour ? *colour : *style->mColour;
    // The style points at the colour inside the same object, so an sOwnedTextStyle must stay at
    // its address; copying or moving one would leave the pointer on the old object. The font entry
    // stays shared with the source style.
    owned->mStyle = sTextStyle{style->mFontEntry, &owned->mColour};
    return owned;
}

const sTextStyle* cSwitchWidget::StyleOf(const std::unique_ptr<sOwnedTextStyle>& style) const
{
    return style ? &style->mStyle : nullptr;
}

void cSwitchWidget::SetLabel(const QString& textOff, const QString& textOn, const sTextStyle* styleOff,
                             const sTextStyle* styleOn, const sTextStyle* styleDisabled)
{
    mLabelTextOff = textOff;
    mLabelTextOn = textOn.isEmpty() ? textOff : textOn;
    CreateLabel(styleOff, styleOn, styleDisabled);
}

void cSwitchWidget::SetLabel(const QString& text, const sTextStyle* styleOff, const sTextStyle* styleOn,
                             const sTextStyle* styleDisabled)
{
    SetLabel(text, text, styleOff, styleOn, styleDisabled);
}

void cSwitchWidget::CreateLabel(const sTextStyle* styleOff, const sTextStyle* styleOn,
                                const sTextStyle* styleDisabled)
{
    // The old label was given pointers into the style objects replaced below, so it is deleted
    // before them.
    delete mLabel;
    mLabel = nullptr;
    const sLabelColours* colours = HasLabelColours() ? LabelColoursOf(mStyle) : nullptr;
    if (colours)
    {
        const QColor off(colours->mOff);
        const QColor on(colours->mOn);
        const QColor disabled(colours->mDisabled);
        mLabelStyleOff = CopyStyle(styleOff, &off);
        mLabelStyleOn = CopyStyle(styleOn, &on);
        mLabelStyleDisabled = CopyStyle(styleDisabled, &disabled);
    }
    else
    {
        mLabelStyleOff = CopyStyle(styleOff, nullptr);
        mLabelStyleOn = CopyStyle(styleOn, nullptr);
        mLabelStyleDisabled = CopyStyle(styleDisabled, nullptr);
    }
    const bool off = mShownState.load() == 0;
    const sTextStyle* style = StyleOf(off ? mLabelStyleOff : mLabelStyleOn);
    // When there is a disabled style it wins over the off and on styles.
    if (!isEnabled() && mLabelStyleDisabled)
    {
        style = StyleOf(mLabelStyleDisabled);
    }
    mLabel = new cTextDisplay(off ? mLabelTextOff : mLabelTextOn, style, this);
    mLabel->setObjectName("Switch Text");
    // A disabled switch without a disabled style hides its label; a label made while the switch is on screen is
    // shown at once.
    mLabel->setVisible(isEnabled() || mLabelStyleDisabled);
    LayoutLabel();
}

void cSwitchWidget::LayoutLabel()
{
    if (mLabel)
    {
        // A 40 by 20 switch with the default offset of 2 gets a label 36 by 18 at (2, 1). Changing
        // the offset moves the label without changing its width.
        mLabel->setGeometry(mLabelOffset, 1, width() - 4, height() - 2);
    }
}

void cSwitchWidget::UpdateLabel()
{
    if (!mLabel)
    {
        return;
    }
    const bool off = mShownState.load() == 0;
    if (!isEnabled())
    {
        if (mLabelStyleDisabled)
        {
            mLabel->SetStyle(StyleOf(mLabelStyleDisabled));
        }
        else
        {
            mLabel->hide();
        }
    }
    else
    {
        mLabel->SetStyle(StyleOf(off ? mLabelStyleOff : mLabelStyleOn));
        // Only a switch without a disabled style has its label hidden above, so only then is it
        // shown again; otherwise visibility is left alone.
        if (!mLabelStyleDisabled)
        {
            mLabel->show();
        }
    }
    mLabel->SetText(off ? mLabelTextOff : mLabelTextOn);
    if (HasLabelColours())
    {
        // The text sinks by one pixel while the button is pressed.
        mLabel->move(mLabelOffset, mPressed ? 2 : 1);
    }
}

void cSwitchWidget::SetLabelText(const QString& textOff, const QString& textOn)
{
    mLabelTextOff = textOff;
    // Unlike in SetLabel, an empty text is kept, so the label is blank in states other than 0.
    mLabelTextOn = textOn;
    if (!mLabel)
    {
        LOG_ERROR("Call to SetLabelText() for unconstructed label! (use SetLabel() initially). Using default styles "
                  "for now.");
        // Uses the two texts stored just above.
        CreateLabel(DefaultOffStyle(), DefaultOnStyle(), DefaultDisabledStyle());
        return;
    }
    mLabel->SetText(mShownState.load() == 0 ? mLabelTextOff : mLabelTextOn);
}

QString cSwitchWidget::GetLabelText() const
{
    return mShownState.load() == 0 ? mLabelTextOff : mLabelTextOn;
}

void cSwitchWidget::SetLabelOffset(int offset)
{
    mLabelOffset = offset;
    LayoutLabel();
    cDrawingUtility::UpdateLater(this);
}

void cSwitchWidget::SetInvertedDisplay(bool inverted)
{
    mInvertedDisplay = inverted;
    // Only the display changes: the real state stays and no change is signalled. The label and
    // picture read the shown state, so it comes first.
    RecomputeShownState();
    UpdateLabel();
    cDrawingUtility::UpdateLater(this);
}

void cSwitchWidget::SetPressAndHold(bool pressAndHold)
{
    mPressAndHold = pressAndHold;
    // The timer is made once and kept when the option is turned off, which is why the touch
    // handlers test the flag before starting it.
    if (pressAndHold && !mPressAndHoldTimer)
    {
        mPressAndHoldTimer = new QTimer(this);
        mPressAndHoldTimer->setInterval(kPressAndHoldMs);
        mPressAndHoldTimer->setSingleShot(true);
        connect(mPressAndHoldTimer, &QTimer::timeout, this, &cSwitchWidget::PressAndHoldTimeout);
    }
}

void cSwitchWidget::PressAndHoldTimeout()
{
    // Runs with the finger still down, since a release or a slide off the switch stops the timer
    // first.
    AdvanceState();
    cDrawingUtility::UpdateLater(this);
}

cSwitchImages::eDisplayState cSwitchWidget::GetDisplayState() const
{
    if (!isEnabled())
    {
        return cSwitchImages::DISABLED;
    }
    return mPressed ? cSwitchImages::DOWN : cSwitchImages::UP;
}

QSize cSwitchWidget::sizeHint() const
{
    return QSize(40, 20);
}

void cSwitchWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
    {
        return;
    }
    mPressed = true;
    // Touches never change a state that is controlled from elsewhere; a change-on-release switch waits for the
    // release; a switch that only switches on by touch keeps a shown state other than 0.
    if (!mStateControlledExternally)
    {
        if (mMomentary)
        {
            // Gives state 1, or 0 when there is only one state, so SetState does not refuse it.
            const auto pressed = static_cast<UBYTE>(1 % std::max<UWORD>(mNumberOfStates.load(), 1));
            SetState(pressed);
            HoldPressUntilRead(pressed);
        }
        else if (mChangeStateOnPress && !(mTouchOnlySwitchesOn && mShownState.load() != 0))
        {
            if (mPressAndHold && mPressAndHoldTimer)
            {
                mPressAndHoldTimer->start();
            }
            else
            {
                AdvanceState();
            }
        }
    }
    cDrawingUtility::UpdateLater(this);
    // Emitted after any state change, and also when the state is controlled from elsewhere.
    emit Pressed();
}

void cSwitchWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    // Comes before the enabled test, so a switch disabled during a hold does not advance after the
    // release.
    if (mPressAndHoldTimer && mPressAndHoldTimer->isActive())
    {
        mPressAndHoldTimer->stop();
    }
    if (!isEnabled())
    {
        return;
    }
    mPressed = false;
    const bool inside = cWidgetUtility::IsPointWithinTouchArea(this, event->pos());
    if (!mStateControlledExternally)
    {
        if (mMomentary)
        {
            // A momentary switch returns to 0 wherever the finger lifts, even outside the touch
            // area.
            SetState(0);
        }
        else if (!mChangeStateOnPress && inside)
        {
            AdvanceState();
        }
    }
    cDrawingUtility::UpdateLater(this);
    if (inside)
    {
        emit Released();
    }
}

void cSwitchWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
    {
        return;
    }
    const bool inside = cWidgetUtility::IsPointWithinTouchArea(this, event->pos());
    // Sliding off shows the switch as up and cancels a running hold but leaves the state alone;
    // sliding back presses it again, and a hold restarts with its full 1000 ms.
    if (!inside && mPressed)
    {
        mPressed = false;
        if (mPressAndHoldTimer)
        {
            mPressAndHoldTimer->stop();
        }
    }
    else if (inside && !mPressed)
    {
        mPressed = true;
        if (mPressAndHold && mPressAndHoldTimer)
        {
            mPressAndHoldTimer->start();
        }
    }
    else
    {
        // Nothing crossed the edge, so moves within the same area cost no repaint.
        return;
    }
    UpdateLabel();
    cDrawingUtility::UpdateLater(this);
}

void cSwitchWidget::paintEvent(QPaintEvent* event)
{
    (void)event;
    PaintSwitch();
}

void cSwitchWidget::PaintSwitch()
{
    if (mImages)
    {
        // The margins go in as vertical then horizontal, twice.
        mImages->Paint(this, mShownState.load(), GetDisplayState(), mImageMarginV, mImageMarginH, mImageMarginV,
                       mImageMarginH);
    }
}

void cSwitchWidget::resizeEvent(QResizeEvent* event)
{
    cSwitchControlWidget::resizeEvent(event);
    LayoutLabel();
    // Serves the fetch that SetStyle put off. Later resizes fetch again only when the set's size
    // no longer matches, and never for CUSTOM_STYLE, whose pictures the style manager does not
    // supply.
    if (mImagesPending)
    {
        mImagesPending = false;
        FetchImages();
    }
    else if (mImages && mStyle != CUSTOM_STYLE && mImages->GetSize() != size())
    {
        FetchImages();
    }
}

void cSwitchWidget::changeEvent(QEvent* event)
{
    cSwitchControlWidget::changeEvent(event);
    // Qt also sends this event when an ancestor is enabled or disabled, so the label and picture
    // follow that too.
    if (event->type() == QEvent::EnabledChange)
    {
        UpdateLabel();
        cDrawingUtility::UpdateLater(this);
    }
}
