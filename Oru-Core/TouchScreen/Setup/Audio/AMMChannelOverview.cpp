/*
 * Shows the state of one input as a small tile and keeps it current. Five hidden switches follow
 * the automixer's flags, and a change in one of them, or in the mode, runs CheckState, which picks
 * a single look by priority and applies it to the square, the letter and the meter together.
 * Whether the tile shows at all is a separate question, answered from the channel by
 * UpdateVisibility, which its owner must call when the channel setup changes.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/AMMChannelOverview.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/UserControlMeter.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Setup/Audio/AMMParts.h"
#include "Oru-Core/UIModel/Channels/Channel.h"

namespace
{
using namespace FormRow;
using namespace AMMParts;

const QColor kBlack(0, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kOrange(249, 165, 51);
const QColor kGreen(20, 224, 20);
const QColor kGrey(130, 130, 130);

// Starts fully transparent; CheckState gives the colour. The border square is 13 x 13 at (0, 66)
// and the fill 11 x 11 at (1, 67), so a one pixel frame stays visible around the fill.
QWidget* MakeSquare(QWidget* parent, const sFormRow&)
{
    auto* square = new cColouredWidget(parent, QColor(0, 0, 0, 0));
    square->setAttribute(Qt::WA_TransparentForMouseEvents);
    return square;
}

// Listening only: the tile never changes the automixer.
const sFormRow kRows[] = {
    BoundMeter("mMeter", nullptr, 1, 0, 11, 62, "AMM Overview Input %d Fader Driver"),
    Made("mBorder", nullptr, 0, 66, 13, 13, &MakeSquare),
    Made("mFill", nullptr, 1, 67, 11, 11, &MakeSquare),
    Text("mText", nullptr, 0, 65, 13, 15, TEXT_STYLE_SWISS_BLACK_CONDENSED_8_WHITE, nullptr, FORM_ROW_TRANSPARENT),
    BoundSwitch("mOnSwitch", nullptr, 0, 0, 13, 13, "AMM Overview Input %d On Driver", kInputOn, FORM_ROW_HIDDEN),
    BoundSwitch("mChairSwitch", nullptr, 0, 0, 13, 13, "AMM Overview Input %d Chair Driver", kInputChair,
                FORM_ROW_HIDDEN),
    BoundSwitch("mSoloSwitch", nullptr, 0, 0, 13, 13, "AMM Overview Input %d Solo Driver", kInputSolo,
                FORM_ROW_HIDDEN),
    BoundSwitch("mMuteSwitch", nullptr, 0, 0, 13, 13, "AMM Overivew Mute %d Driver", kInputMute, FORM_ROW_HIDDEN),
    BoundSwitch("mBypassSwitch", nullptr, 0, 0, 13, 13, "AMM Overivew Bypass %d Driver ", kBypass, FORM_ROW_HIDDEN),
};
const sFormRowTable kTable = Table("AMMChannelOverview", "cAMMChannelOverview", kRows);

// All of these lead to CheckState, so a new flag for the tile needs a row, an entry here and a
// branch there.
const char* const kSwitches[] = {"mOnSwitch", "mChairSwitch", "mSoloSwitch", "mMuteSwitch", "mBypassSwitch"};

// The tile's one small font in each colour of its states.
const sTextStyle* StyleOf(const QColor& colour)
{
    // Each style keeps a pointer to its colour, and callers keep pointers to the styles, so both
    // arrays are static and outlive the call.
    static const QColor colours[] = {kGreen, kGrey, kYellow, kRed, kBlack};
    static sTextStyle styles[5];
    static bool made = false;
    // Filled on the first call and then reused; the plain flag is enough because tiles live on the
    // GUI thread. If the shared style is missing, the font entry stays null.
    if (!made)
    {
        const sTextStyle* base = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_8_WHITE);
        for (int i = 0; i < 5; ++i)
        {
            styles[i] = {base ? base->mFontEntry : nullptr, &colours[i]};
        }
        made = true;
    }
    for (int i = 0; i < 5; ++i)
    {
        if (colours[i] == colour)
        {
            return &styles[i];
        }
    }
    // A colour outside the list gets the green style, so a new text colour in CheckState must be
    // added to the list and the array sizes.
    return &styles[0];
}
} // namespace

cAMMChannelOverview::cAMMChannelOverview(cChannel* channel, QWidget* parent)
    : cColouredWidget(parent, QColor(0, 0, 0, 0))
    , mChannel(channel)
    , mInput(channel ? channel->GetIndex() : 0)
{
    setObjectName(QStringLiteral("cAMMChannelOverview %1").arg(mInput));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(kWidth, kHeight);
    // No controller is passed, as nothing on the tile can be operated.
    mRows = new cFormRows(kTable, this, InputContext(mInput, nullptr));
    for (const char* name : kSwitches)
    {
        if (auto* button = mRows->Get<cSwitchWidget>(name))
        {
            connect(button, &cSwitchWidget::StateChangedSignal, this, &cAMMChannelOverview::CheckState);
        }
    }
    if (cAMMImages* images = cAMMImages::Installed(); images && GetMeter())
    {
        GetMeter()->SetPixmaps(QPixmap::fromImage(images->Get(cAMMImages::TOP_METER_EMPTY)),
                               QPixmap::fromImage(images->Get(cAMMImages::TOP_METER_FULL)), 2, 2);
    }
    // Both are needed for the first display, because the signals report only later changes.
    UpdateVisibility();
    CheckState();
}

cAMMChannelOverview::~cAMMChannelOverview() = default;

cTextDisplay* cAMMChannelOverview::GetText() const { return mRows->Get<cTextDisplay>("mText"); }

cUserControlMeter* cAMMChannelOverview::GetMeter() const { return mRows->Get<cUserControlMeter>("mMeter"); }

QColor cAMMChannelOverview::GetBorderColour() const
{
    const auto* square = mRows->Get<cColouredWidget>("mBorder");
    // Without its square the colour is an invalid QColor, which a caller can tell from black with
    // isValid.
    return square ? square->GetColour() : QColor();
}

QColor cAMMChannelOverview::GetFillColour() const
{
    const auto* square = mRows->Get<cColouredWidget>("mFill");
    return square ? square->GetColour() : QColor();
}

bool cAMMChannelOverview::IsOn(const char* row) const
{
    const auto* button = mRows->Get<cSwitchWidget>(row);
    return button && button->GetCurrentState() != 0;
}

void cAMMChannelOverview::UpdateVisibility()
{
    setVisible(HasColumn(mChannel));
}

void cAMMChannelOverview::SetNOMMode(bool nom)
{
    if (nom != mNOMMode)
    {
        mNOMMode = nom;
        CheckState();
    }
}

// The branches are in order of priority and the first match wins: off, bypass, mute, then solo
// before chair. In NOM mode an input that is on with solo and chair both set shows "S" on orange;
// if it is muted too, it shows a red "M".
void cAMMChannelOverview::CheckState()
{
    // Inputs count from 0 but are shown from 1, so input 0 reads "1".
    const QString number = QString::number(mInput + 1);
    struct sLook
    {
        QColor mBorder;
        QColor mFill;
        QColor mText;
        QString mLetters;
        bool mActive;
    };
    // This look remains when no branch matches, which is an input in NOM mode that is on with no
    // other flag set.
    sLook look{kGreen, kBlack, kGreen, number, true};
    if (!IsOn("mOnSwitch"))
    {
        look = {kBlack, kBlack, kGrey, number, false};
    }
    else if (IsOn("mBypassSwitch"))
    {
        look = {kYellow, kBlack, kYellow, QStringLiteral("B"), false};
    }
    else if (IsOn("mMuteSwitch"))
    {
        look = {kRed, kBlack, kRed, QStringLiteral("M"), false};
    }
    else if (!mNOMMode)
    {
        // Stops the chain in Pelmic mode, so solo and chair flags still set in the mixer do not
        // show there.
        look = {kGreen, kBlack, kGreen, number, true};
    }
    else if (IsOn("mSoloSwitch"))
    {
        look = {kBlack, kOrange, kBlack, QStringLiteral("S"), true};
    }
    else if (IsOn("mChairSwitch"))
    {
        look = {kBlack, kGreen, kBlack, QStringLiteral("C"), true};
    }
    if (auto* border = mRows->Get<cColouredWidget>("mBorder"))
    {
        border->SetColour(look.mBorder);
    }
    if (auto* fill = mRows->Get<cColouredWidget>("mFill"))
    {
        fill->SetColour(look.mFill);
    }
    if (cTextDisplay* text = GetText())
    {
        text->SetStyle(StyleOf(look.mText));
        text->SetText(look.mLetters);
    }
    if (cUserControlMeter* meter = GetMeter())
    {
        // Solo, chair and plain on keep the meter lit; off, bypass and mute turn it off.
        meter->SetDisplayedOff(!look.mActive);
    }
}
