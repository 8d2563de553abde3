/*
 * Builds one input's column from a table of rows and rearranges it as the mixer's flags and the
 * channel change. The bound switches, three of them hidden, follow parameters of the automixer,
 * and their state changes call the Check slots, which read the states back through IsOn and show,
 * hide or enable widgets. CheckStereo is the full layout: it reads the channel, mShown and the
 * stored mode, then finishes with the mute and bypass pictures. A change of mode therefore takes
 * effect only once CheckStereo runs again, while SetShown runs it by itself.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/AMMChannelControls.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/TwinTextWidget.h"
#include "Oru-Core/Components/Controls/UserControlMeter.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Pictures/AMMImages.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Setup/Audio/AMMFaderStyle.h"
#include "Oru-Core/TouchScreen/Setup/Audio/AMMParts.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

namespace
{
using namespace FormRow;
using namespace AMMParts;

const QColor kColumnColour(165, 174, 189);
constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_8_WHITE;
constexpr int kStereoStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE;
constexpr int kNameStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE;
// The meter's and speaker's places in each mode.
const QPoint kNOMMeter(31, 70);
// The priority fader fills x 9 to 55 in this mode, so the meter moves from near the middle (31 +
// 29 = 60 of 92) to x 55.
const QPoint kPelmicMeter(55, 70);
const QPoint kNOMSpeaker(65, 140);
// Clear of the meter, whose lower edge is at 70 + 165 = 235. In NOM mode the picture stands beside
// the meter instead, at x 65 against its right edge at 60.
const QPoint kPelmicSpeaker(34, 239);

QWidget* MakeFader(QWidget* parent, const sFormRow&)
{
    auto* fader = new cFaderWidget(parent);
    cAMMFaderStyle::ApplyTo(fader);
    // A finger drags the cap, and the same press hands the surface's touch-and-turn control to the fader.
    fader->SetAlwaysDrag(true);
    return fader;
}

QWidget* MakeValueText(QWidget* parent, const sFormRow&)
{
    auto* text = new cTwinTextWidget(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE),
                                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_8_LIGHT_GREY), parent);
    // The text lies on the fader, so a finger that lands on the figures must still reach the fader
    // and drag it.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    return text;
}

constexpr sKivCCFormat kPriorityFormat{1, 0, 0};

// "%d" is the automixer input; the parameters are those of input 0 (the column adds its input).
const sFormRow kRows[] = {
    BoundSwitch("mOnSwitch", nullptr, 25, 6, 42, 28, "AMMChannelControls Input %d On Driver", kInputOn),
    BoundSwitch("mHiddenOnSwitch", nullptr, 1, 1, 42, 28, "AMMChannelControls Invisible Input %d On Driver", kInputOn,
                FORM_ROW_HIDDEN),
    BoundSwitch("mHiddenMuteSwitch", nullptr, 1, 1, 42, 28, "AMMChannelControls Mute %d Driver", kInputMute,
                FORM_ROW_HIDDEN),
    BoundSwitch("mHiddenBypassSwitch", nullptr, 1, 1, 42, 28, "AMMChannelControls Bypass %d Driver ", kBypass,
                FORM_ROW_HIDDEN),
    BoundSwitch("mChairSwitch", nullptr, 16, 40, 60, 25, "AMMChannelControls Input %d Chair Driver", kInputChair),
    BoundMeter("mMeter", nullptr, 31, 70, 29, 165, "AMMChannelControls Input %d Fader Driver"),
    Made("mBypassImage", nullptr, 31, 70, 29, 165, &MakeFormRowWidget<cImageWidget>, FORM_ROW_HIDDEN),
    {"mPriorityFader", FORM_ROW_MADE, nullptr, 9, 72, 46, 196, 0, nullptr, nullptr, 0,
     {FORM_DRIVER_LINEAR, "AMMChannelControls Input %d Priority Driver", kMixerName, kInputPriority,
      FORM_LINK_BOTH_WAYS, true, kPriorityFormat, 0x7100, 0x8F00, 0, 0},
     &MakeFader},
    Made("mValueText", "mPriorityFader", 5, 11, 28, 20, &MakeValueText, FORM_ROW_TRANSPARENT),
    Made("mSpeakerOffImage", nullptr, 65, 140, 24, 24, &MakeFormRowWidget<cImageWidget>,
         FORM_ROW_HIDDEN | FORM_ROW_TRANSPARENT),
    Text("mPriorityLabel", nullptr, 9, 43, 40, 15, kLabelStyle, QT_TRANSLATE_NOOP("cAMMChannelControls", "Priority")),
    Text("mLevelLabel", nullptr, 9, 57, 40, 15, kLabelStyle, QT_TRANSLATE_NOOP("cAMMChannelControls", "Level")),
    Text("mFaderLabel", nullptr, 52, 43, 40, 15, kLabelStyle, QT_TRANSLATE_NOOP("cAMMChannelControls", "Fader")),
    Text("mGainLabel", nullptr, 52, 57, 40, 15, kLabelStyle, QT_TRANSLATE_NOOP("cAMMChannelControls", "Gain")),
    Text("mStereoText1", nullptr, 5, 120, 82, 15, kStereoStyle,
         QT_TRANSLATE_NOOP("cAMMChannelControls", "Stereo Inputs"), FORM_ROW_HIDDEN),
    Text("mStereoText2", nullptr, 5, 135, 82, 15, kStereoStyle, QT_TRANSLATE_NOOP("cAMMChannelControls", "cannot be"),
         FORM_ROW_HIDDEN),
    Text("mStereoText3", nullptr, 5, 150, 82, 15, kStereoStyle, QT_TRANSLATE_NOOP("cAMMChannelControls", "controlled"),
         FORM_ROW_HIDDEN),
    BoundSwitch("mSoloSwitch", nullptr, 16, 239, 60, 25, "AMMChannelControls Input %d Solo Driver", kInputSolo),
    Made("mNameBox", nullptr, 6, 270, 80, 22, &MakeFormRowWidget<cImageWidget>, FORM_ROW_TRANSPARENT),
    Text("mNameText", nullptr, 10, 270, 72, 22, kNameStyle, nullptr, FORM_ROW_TRANSPARENT),
};
const sFormRowTable kTable = Table("AMMChannelControls", "cAMMChannelControls", kRows);

// One sentence split over three rows 15 pixels apart; CheckStereo shows and hides them together.
const char* const kStereoTexts[] = {"mStereoText1", "mStereoText2", "mStereoText3"};
// Captions for the fader and for the meter beside it. They are shown in Pelmic mode only, as in
// NOM mode the chair switch takes the space at y 40.
const char* const kLabels[] = {"mPriorityLabel", "mLevelLabel", "mFaderLabel", "mGainLabel"};
} // namespace

// A null channel gives input 0 for the names and bindings, but the column then stays hidden
// because HasColumn refuses it. The rows must exist before anything else here, since the getters
// and slots look their widgets up in mRows.
cAMMChannelControls::cAMMChannelControls(cChannel* channel, cExternalControllerInterface* controller, QWidget* parent)
    : cColouredWidget(parent, kColumnColour)
    , mChannel(channel)
    , mInput(channel ? channel->GetIndex() : 0)
{
    setObjectName(QStringLiteral("cAMMChannelControls %1").arg(mInput));
    resize(kWidth, kHeight);
    mRows = new cFormRows(kTable, this, InputContext(mInput, controller));
    cAMMImages* images = cAMMImages::Installed();
    if (images)
    {
        const struct
        {
            const char* mRow;
            cAMMImages::eSet mSet;
        } sets[] = {{"mOnSwitch", cAMMImages::ON_OFF_SET},          {"mHiddenOnSwitch", cAMMImages::ON_OFF_SET},
                    {"mHiddenMuteSwitch", cAMMImages::ON_OFF_SET},  {"mHiddenBypassSwitch", cAMMImages::ON_OFF_SET},
                    {"mChairSwitch", cAMMImages::CHAIR_SET},        {"mSoloSwitch", cAMMImages::SOLO_SET}};
        for (const auto& set : sets)
        {
            // The hidden switches get pictures as well; they differ from the visible ones only by
            // their flag in the table.
            if (auto* button = mRows->Get<cSwitchWidget>(set.mRow))
            {
                button->SetImages(images->GetSet(set.mSet));
            }
        }
        SetPicture(mRows->Get<cImageWidget>("mSpeakerOffImage"), images, cAMMImages::SPEAKER_OFF);
        SetPicture(mRows->Get<cImageWidget>("mBypassImage"), images, cAMMImages::MAIN_METER_BYPASSED);
        SetPicture(mRows->Get<cImageWidget>("mNameBox"), images, cAMMImages::NAME_BOX);
        if (cUserControlMeter* meter = GetMeter())
        {
            meter->SetPixmaps(QPixmap::fromImage(images->Get(cAMMImages::MAIN_METER_EMPTY)),
                              QPixmap::fromImage(images->Get(cAMMImages::MAIN_METER_FULL)), 9, 9);
        }
    }
    if (auto* value = mRows->Get<cTwinTextWidget>("mValueText"))
    {
        if (auto* driver = dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding("mPriorityFader")))
        {
            // The figures come from the driver that is bound to the fader, so they follow the
            // parameter itself and not just the finger on the cap.
            value->ConnectTextToDriver(driver->GetDriverQObject());
        }
    }
    if (QWidget* speaker = GetSpeakerOffImage())
    {
        // At its Pelmic place (34, 239) the picture overlaps the fader's rectangle, which runs
        // from (9, 72) to (55, 268), so it has to be stacked above it.
        speaker->raise();
    }
    if (mChannel)
    {
        connect(mChannel, &cChannel::ChannelNameChanged, this, &cAMMChannelControls::SetDescription);
    }
    // The visible and the hidden On switch are bound to the same parameter but have separate jobs:
    // this one enables the chair and solo switches, the hidden one drives the look of the meter.
    connect(GetOnSwitch(), &cSwitchWidget::StateChangedSignal, this, &cAMMChannelControls::CheckOn);
    connect(mRows->Get<cSwitchWidget>("mHiddenOnSwitch"), &cSwitchWidget::StateChangedSignal, this,
            &cAMMChannelControls::NetworkCheckOn);
    // A chair change runs the whole layout again, including the mute and bypass pictures.
    connect(GetChairSwitch(), &cSwitchWidget::StateChangedSignal, this, &cAMMChannelControls::CheckStereo);
    connect(mRows->Get<cSwitchWidget>("mHiddenMuteSwitch"), &cSwitchWidget::StateChangedSignal, this,
            &cAMMChannelControls::CheckMuteVisbility);
    connect(mRows->Get<cSwitchWidget>("mHiddenBypassSwitch"), &cSwitchWidget::StateChangedSignal, this,
            &cAMMChannelControls::BypassedChanged);
    // The slots are run once by hand to set the first look from the states the switches have now.
    // mShown is still false, so CheckStereo leaves the column hidden until the page calls
    // SetShown(true). NetworkCheckOn comes last and so has the final word on the meter.
    SetDescription();
    CheckStereo();
    CheckOn();
    NetworkCheckOn();
}

cAMMChannelControls::~cAMMChannelControls() = default;

// The getters look the row up by name on each call. A row renamed in the table must be renamed
// here and in the name lists too, as the compiler cannot notice a mismatch.
cSwitchWidget* cAMMChannelControls::GetOnSwitch() const { return mRows->Get<cSwitchWidget>("mOnSwitch"); }
cSwitchWidget* cAMMChannelControls::GetChairSwitch() const { return mRows->Get<cSwitchWidget>("mChairSwitch"); }
cSwitchWidget* cAMMChannelControls::GetSoloSwitch() const { return mRows->Get<cSwitchWidget>("mSoloSwitch"); }
cFaderWidget* cAMMChannelControls::GetPriorityFader() const { return mRows->Get<cFaderWidget>("mPriorityFader"); }
cUserControlMeter* cAMMChannelControls::GetMeter() const { return mRows->Get<cUserControlMeter>("mMeter"); }
cImageWidget* cAMMChannelControls::GetSpeakerOffImage() const { return mRows->Get<cImageWidget>("mSpeakerOffImage"); }
cImageWidget* cAMMChannelControls::GetBypassImage() const { return mRows->Get<cImageWidget>("mBypassImage"); }
cTextDisplay* cAMMChannelControls::GetNameText() const { return mRows->Get<cTextDisplay>("mNameText"); }
// Returns the first of the three lines, which stands for the whole message because they change
// together.
QWidget* cAMMChannelControls::GetStereoText() const { return mRows->Widget("mStereoText1"); }

// A row without a switch counts as off, and any state other than 0 counts as on.
bool cAMMChannelControls::IsOn(const char* row) const
{
    const auto* button = mRows->Get<cSwitchWidget>(row);
    return button && button->GetCurrentState() != 0;
}

void cAMMChannelControls::SetVisible(const char* row, bool visible) const
{
    if (QWidget* widget = mRows->Widget(row))
    {
        widget->setVisible(visible);
    }
}

// Called before the fader is hidden, so that the touch-and-turn control is not left attached to a
// fader nobody can see.
void cAMMChannelControls::ReleaseFader() const
{
    if (cFaderWidget* fader = GetPriorityFader())
    {
        fader->PublicRequestDisconnection();
    }
}

void cAMMChannelControls::SetShown(bool shown)
{
    // Stored first because CheckStereo reads it to decide whether the column shows.
    mShown = shown;
    CheckStereo();
}

void cAMMChannelControls::SetDescription()
{
    if (cTextDisplay* name = GetNameText(); name && mChannel)
    {
        // The name is cut to five characters to fit the 72 pixel text: number "12" and name
        // "Lectern" give "12: Lecte". Both values go into one arg call, so a "%1" typed in a
        // channel name is not taken for a placeholder.
        name->SetText(QStringLiteral("%1: %2").arg(mChannel->GetChannelNumberText(), mChannel->GetName().left(5)));
    }
}

// Lays the whole column out from the channel, mShown and mNOMMode. It can be called at any time
// and in any state, because each path sets the visibility of the rows it depends on instead of
// assuming what the last call left.
void cAMMChannelControls::CheckStereo()
{
    // This overrides mShown: a second channel of a pair stays hidden even on the page in view. It
    // also catches a null channel, which the code below relies on when it reads mChannel.
    if (!HasColumn(mChannel))
    {
        hide();
        return;
    }
    setVisible(mShown);
    const bool stereo = mChannel->IsStereo();
    for (const char* text : kStereoTexts)
    {
        SetVisible(text, stereo);
    }
    if (stereo)
    {
        // The fader lets go of the control before it disappears, here and in the NOM branch below.
        ReleaseFader();
        for (const char* row : {"mOnSwitch", "mMeter", "mChairSwitch", "mPriorityFader", "mSoloSwitch",
                                "mBypassImage", "mSpeakerOffImage"})
        {
            SetVisible(row, false);
        }
        for (const char* label : kLabels)
        {
            SetVisible(label, false);
        }
        // Leaving here skips the mute and bypass checks at the end; their pictures were hidden
        // above. The name box and name remain, so the user can still tell which input this is.
        return;
    }
    // Needed after a change from stereo to mono, when the earlier call had hidden these rows.
    SetVisible("mOnSwitch", true);
    SetVisible("mMeter", true);
    SetVisible("mChairSwitch", mNOMMode);
    SetVisible("mSoloSwitch", mNOMMode);
    if (mNOMMode)
    {
        ReleaseFader();
    }
    SetVisible("mPriorityFader", !mNOMMode);
    for (const char* label : kLabels)
    {
        SetVisible(label, !mNOMMode);
    }
    cUserControlMeter* meter = GetMeter();
    if (meter)
    {
        meter->move(mNOMMode ? kNOMMeter : kPelmicMeter);
    }
    if (QWidget* speaker = GetSpeakerOffImage())
    {
        speaker->move(mNOMMode ? kNOMSpeaker : kPelmicSpeaker);
    }
    if (QWidget* bypass = GetBypassImage(); bypass && meter)
    {
        // Done after the meter has moved, since the picture copies its final rectangle. Raising it
        // puts it over the meter it covers.
        bypass->setGeometry(meter->geometry());
        bypass->raise();
    }
    // The stereo branch may have hidden both pictures, so their visibility is worked out again
    // from the hidden switches.
    CheckMuteVisbility();
    BypassedChanged();
}

// Chair and solo can be operated only while the input is on. Their states are kept, so they come
// back as they were when the input is switched on again.
void cAMMChannelControls::CheckOn()
{
    const bool on = IsOn("mOnSwitch");
    if (cSwitchWidget* chair = GetChairSwitch())
    {
        chair->setEnabled(on);
    }
    if (cSwitchWidget* solo = GetSoloSwitch())
    {
        solo->setEnabled(on);
    }
}

// The meter shows as off when the input is muted, bypassed or not on; one reason is enough. With
// On 1, mute 1 and bypass 0 the meter is off and the speaker picture shows, unless the channel is
// stereo.
void cAMMChannelControls::CheckMuteVisbility()
{
    const bool stereo = mChannel && mChannel->IsStereo();
    const bool muted = IsOn("mHiddenMuteSwitch");
    SetVisible("mSpeakerOffImage", muted && !stereo);
    if (cUserControlMeter* meter = GetMeter())
    {
        meter->SetDisplayedOff(muted || IsOn("mHiddenBypassSwitch") || !IsOn("mOnSwitch"));
    }
}

void cAMMChannelControls::NetworkCheckOn()
{
    // Mute and bypass take precedence: switching a muted input on must not light its meter, so the
    // combined check decides. Only when neither is set does the meter follow On alone.
    if (IsOn("mHiddenMuteSwitch") || IsOn("mHiddenBypassSwitch"))
    {
        CheckMuteVisbility();
        return;
    }
    if (cUserControlMeter* meter = GetMeter())
    {
        meter->SetDisplayedOff(!IsOn("mHiddenOnSwitch"));
    }
}

// Bypass belongs to the whole mixer, so the columns all follow one flag here, unlike On and mute,
// which are per input.
void cAMMChannelControls::BypassedChanged()
{
    const bool stereo = mChannel && mChannel->IsStereo();
    SetVisible("mBypassImage", IsOn("mHiddenBypassSwitch") && !stereo);
}
