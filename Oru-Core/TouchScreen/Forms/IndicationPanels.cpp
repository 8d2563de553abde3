/*
 * Builds and refreshes two small toolbar labels, one for the selected mix and one for the current
 * and next scenes. Both create their child widgets from a static row table and find them again by
 * name through mRows, so a name in a table must match the string in its getter. The mix panel
 * fetches the mix from the holder when told of a change, moves its signal connections to it and
 * redraws colour and texts. The scene panel waits for the start-up enquiries, connects once, reads
 * the present state and then follows signals, with a timer ending the recall highlight.
 */
#include "Oru-Core/TouchScreen/Forms/IndicationPanels.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Support/StartupEnquiries.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTimer>

namespace
{
// Marks the absence of a scene, both as a result of NextScene and as a number given to ShowCurrent
// and ShowNext.
constexpr UWORD kNoScene = 0xFFFF;

using namespace FormRow;

// The styled frame holds either "Main" or the mix widget with its two lines.
const sFormRow kMixRows[] = {
    Panel("mMixChannelPanel", nullptr, 0, 0, 75, 33, 7),
    Text("mMainChannelTextDisplay", "mMixChannelPanel", 0, 0, 75, 33, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, nullptr),
    Made("mMixChannelWidget", "mMixChannelPanel", 0, 0, 75, 33, &MakePlainWidget),
    Text("mMixChannelTypeTextDisplay", "mMixChannelWidget", 0, 1, 75, 11, TEXT_STYLE_SWISS_BLACK_CONDENSED_8_WHITE,
         nullptr),
    Text("mMixChannelTextDisplay", "mMixChannelWidget", 0, 12, 75, 21, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE,
         nullptr),
};
// The main text and the mix widget fill the same 75 x 33 area, so ShowTexts must leave at most one
// of them visible.
const sFormRowTable kMixTable = Table("Mix Channel Indication Panel", "cMixChannelIndicationPanel", kMixRows);

// Two columns of a title and a label, the next scene right of the current one.
const sFormRow kSceneRows[] = {
    Made("mCurrentWidget", nullptr, 2, 2, 128, 35, &MakePlainWidget),
    Text("mCurrentSceneTitle", "mCurrentWidget", 0, 0, 128, 11, TEXT_STYLE_SWISS_BLACK_CONDENSED_8_LIGHT_GREY, nullptr),
    Text("mCurrentSceneLabel", "mCurrentWidget", 0, 11, 128, 22, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_LIGHT_GREY,
         nullptr),
    Made("mNextWidget", nullptr, 135, 2, 128, 35, &MakePlainWidget),
    Text("mNextSceneTitle", "mNextWidget", 0, 0, 128, 11, TEXT_STYLE_SWISS_BLACK_CONDENSED_8_LIGHT_GREY, nullptr),
    Text("mNextSceneLabel", "mNextWidget", 0, 11, 128, 22, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_LIGHT_GREY, nullptr),
};
const sFormRowTable kSceneTable = Table("Scene Indication Panel", "cSceneIndicationPanel", kSceneRows);

// Mono and stereo mains count alike. The channel is used without a null test, so callers check it
// first.
bool IsMain(const cChannel* channel)
{
    const eChannelStripType type = channel->GetChannelStripType();
    return type == STRIP_MONO_MAIN || type == STRIP_STEREO_MAIN;
}

// The comment is Qt's disambiguation text and takes part in finding the translation, so changing
// it here can lose the match in the translation files.
QString Translated(const char* context, const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate(context, text, comment);
}
} // namespace

cMixChannelIndicationPanel::cMixChannelIndicationPanel(cOruUIManagerHolder* holder, QWidget* parent)
    : QWidget(parent)
    , mHolder(holder)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cMixChannelIndicationPanel"));
    }
    resize(75, 33);
    setWindowTitle(QString());
    // Every getter of this class looks in mRows, so the rows must be made before the first getter
    // is called.
    mRows = new cFormRows(kMixTable, this, sFormRowContext());
    cStyledPanel* panel = GetPanel();
    panel->SetStyle(7, true);
    panel->SetCornerRadius(6);
    panel->SetBorderColour(QColor(0, 0, 0, 0));
    panel->hide();
    // This text is set once and serves stereo mains as well; afterwards ShowTexts only shows or
    // hides it.
    GetMainText()->SetText(cOruUIUtility::GetShortChannelTypeName(STRIP_MONO_MAIN, false));
    panel->show();
    // Only the subscription is made here. A mix that is already selected appears with the next
    // signal, or when the owner calls MixChannelChanged or SetMixChannel.
    if (mHolder)
    {
        connect(mHolder, &cOruUIManagerHolder::MixChannelChanged, this, &cMixChannelIndicationPanel::MixChannelChanged);
    }
}

cStyledPanel* cMixChannelIndicationPanel::GetPanel() const
{
    return mRows->Get<cStyledPanel>("mMixChannelPanel");
}

cTextDisplay* cMixChannelIndicationPanel::GetMainText() const
{
    return mRows->Get<cTextDisplay>("mMainChannelTextDisplay");
}

QWidget* cMixChannelIndicationPanel::GetMixWidget() const
{
    return mRows->Widget("mMixChannelWidget");
}

cTextDisplay* cMixChannelIndicationPanel::GetTypeText() const
{
    return mRows->Get<cTextDisplay>("mMixChannelTypeTextDisplay");
}

cTextDisplay* cMixChannelIndicationPanel::GetNameText() const
{
    return mRows->Get<cTextDisplay>("mMixChannelTextDisplay");
}

void cMixChannelIndicationPanel::SetMixChannel(cChannel* channel)
{
    // Dropping the old connections keeps a deselected mix from redrawing the panel, and keeps a
    // mix that is set twice from being connected twice. The old channel is still used here, so it
    // must live until it is replaced.
    if (mChannel)
    {
        disconnect(mChannel, &cChannel::ChannelColourChanged, this, &cMixChannelIndicationPanel::MixChannelColourChanged);
        disconnect(mChannel, &cChannel::ChannelNameChanged, this, &cMixChannelIndicationPanel::MixChannelNameChanged);
    }
    mChannel = channel;
    if (mChannel)
    {
        connect(mChannel, &cChannel::ChannelColourChanged, this, &cMixChannelIndicationPanel::MixChannelColourChanged);
        connect(mChannel, &cChannel::ChannelNameChanged, this, &cMixChannelIndicationPanel::MixChannelNameChanged);
    }
    // The signals report later changes only, so the new mix's present colour and texts are drawn
    // at once; both methods accept a null channel.
    ShowColour();
    ShowTexts();
}

void cMixChannelIndicationPanel::MixChannelChanged()
{
    cOruUIManagerHolder* holder = mHolder;
    SetMixChannel(holder ? holder->GetSelectedMixChannel() : nullptr);
}

void cMixChannelIndicationPanel::MixChannelColourChanged()
{
    ShowColour();
}

void cMixChannelIndicationPanel::MixChannelNameChanged()
{
    ShowTexts();
}

void cMixChannelIndicationPanel::ShowColour()
{
    // Alpha 0 makes the frame invisible for a main mix and for no mix.
    const bool framed = mChannel && !IsMain(mChannel);
    GetPanel()->SetBorderColour(framed ? mChannel->GetColour() : QColor(0, 0, 0, 0));
}

void cMixChannelIndicationPanel::ShowTexts()
{
    if (!mChannel)
    {
        GetMainText()->hide();
        GetMixWidget()->hide();
        return;
    }
    const QString type = cOruUIUtility::GetShortChannelTypeName(mChannel->GetChannelStripType(), true);
    // Channel numbers count from 0 and are shown from 1, so number 4 appears as 5. Both lines are
    // filled for a main mix too, although their widget is then hidden.
    GetTypeText()->SetText(Translated("cMixChannelIndicationPanel", "%1 %2", "%1:Channel type, %2:Channel number")
                               .arg(type)
                               .arg(mChannel->GetNumber() + 1));
    GetNameText()->SetText(mChannel->GetName().left(5));
    const bool main = IsMain(mChannel);
    GetMainText()->setVisible(main);
    GetMixWidget()->setVisible(!main);
}

cSceneIndicationPanel::cSceneIndicationPanel(cOruUIManagerHolder* holder, QWidget* parent)
    : cStyledPanel(parent)
    , mHolder(holder)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cSceneIndicationPanel"));
    }
    resize(265, 38);
    setWindowTitle(QString());
    mRows = new cFormRows(kSceneTable, this, sFormRowContext());
    SetStyle(6, true);
    SetCornerRadius(6);
    SetBorderColour(QColor(100, 100, 100));
    SetBackgroundColour(QColor(0, 0, 0, 0));
    hide();
    for (cTextDisplay* label : {GetCurrentLabel(), GetNextLabel()})
    {
        // With this flag Qt treats a line break as a space, so a scene name containing one stays
        // on its single row.
        label->SetTextFlags(Qt::TextSingleLine);
    }
    mRecallTimer = new QTimer(this);
    mRecallTimer->setSingleShot(true);
    connect(mRecallTimer, &QTimer::timeout, this, &cSceneIndicationPanel::PatchRecallTimeOut);
    // The scene proxy holds the current scene and the cue list only once the start-up's enquiries are answered.
    cStartupEnquiries* enquiries = cStartupEnquiries::Instance();
    // Completion may come before or after this panel is built: the connection covers the later
    // case and the direct call below the earlier one. Should both happen, mConnected stops the
    // second.
    connect(enquiries, &cStartupEnquiries::AllEnquiriesComplete, this, &cSceneIndicationPanel::AllEnquiriesComplete);
    if (enquiries->IsComplete())
    {
        AllEnquiriesComplete();
    }
}

cTextDisplay* cSceneIndicationPanel::GetCurrentTitle() const
{
    return mRows->Get<cTextDisplay>("mCurrentSceneTitle");
}

cTextDisplay* cSceneIndicationPanel::GetCurrentLabel() const
{
    return mRows->Get<cTextDisplay>("mCurrentSceneLabel");
}

cTextDisplay* cSceneIndicationPanel::GetNextTitle() const
{
    return mRows->Get<cTextDisplay>("mNextSceneTitle");
}

cTextDisplay* cSceneIndicationPanel::GetNextLabel() const
{
    return mRows->Get<cTextDisplay>("mNextSceneLabel");
}

// No separate flag is kept: the label's style is itself the state, so the styles set by
// PatchRecalled and PatchRecallTimeOut must stay in step with this test.
bool cSceneIndicationPanel::IsRecallHighlighted() const
{
    return GetCurrentLabel()->GetStyle() == SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREEN);
}

void cSceneIndicationPanel::AllEnquiriesComplete()
{
    cOruUIManagerHolder* holder = mHolder;
    cPatchIntermediate* scenes = holder ? holder->GetPatchIntermediate() : nullptr;
    // A missing intermediate leaves mConnected false, so a later call can still connect. Once
    // connected, a repeat would deliver each signal twice.
    if (!scenes || mConnected)
    {
        return;
    }
    mConnected = true;
    // Queued slots run later from the event loop, so what they read from the intermediate is its
    // state at that moment, not at the time of the signal.
    connect(scenes, &cPatchIntermediate::PatchRecalled, this, &cSceneIndicationPanel::PatchRecalled,
            Qt::QueuedConnection);
    connect(scenes, &cPatchIntermediate::NextPatchChanged, this, &cSceneIndicationPanel::NextPatchChanged,
            Qt::QueuedConnection);
    connect(scenes, &cPatchIntermediate::PatchNameChanged, this, &cSceneIndicationPanel::PatchNameChanged,
            Qt::QueuedConnection);
    // The scene already recalled is shown without the green highlight, because ShowCurrent changes
    // the texts and not the style.
    const UWORD current = scenes->GetRecalledPatch();
    ShowCurrent(current, scenes->GetPatchName(current));
    const UWORD next = NextScene();
    ShowNext(next, scenes->GetPatchName(next));
}

// The next scene is looked up by its position in the selected cue list, so the result changes with
// the list, the position or the list's contents.
UWORD cSceneIndicationPanel::NextScene() const
{
    cOruUIManagerHolder* holder = mHolder;
    const cPatchIntermediate* scenes = holder ? holder->GetPatchIntermediate() : nullptr;
    if (!scenes)
    {
        return kNoScene;
    }
    return scenes->GetPlaylistSceneNumber(scenes->GetSelectedPlaylist(), scenes->GetNextPatchIndex());
}

void cSceneIndicationPanel::PatchRecalled(QString PatchName, UWORD PatchNumber)
{
    // A recall of number 0 is ignored altogether: the previous scene stays shown and a running
    // highlight is not extended.
    if (PatchNumber == 0)
    {
        return;
    }
    ShowCurrent(PatchNumber, PatchName);
    GetCurrentLabel()->SetStyle(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREEN));
    // Starting a running QTimer restarts it: a second recall 300 ms after the first keeps the name
    // green until 800 ms.
    mRecallTimer->start(kRecallHighlightMs);
}

void cSceneIndicationPanel::PatchRecallTimeOut()
{
    GetCurrentLabel()->SetStyle(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_LIGHT_GREY));
}

void cSceneIndicationPanel::NextPatchChanged(QString PatchName, UWORD PatchNumber)
{
    ShowNext(PatchNumber, PatchName);
}

// The signal carries only a number, so the name is fetched afresh, and only when the renamed scene
// is the one shown as next.
void cSceneIndicationPanel::PatchNameChanged(UWORD PatchNumber)
{
    const UWORD next = NextScene();
    if (PatchNumber != next)
    {
        return;
    }
    cOruUIManagerHolder* holder = mHolder;
    ShowNext(next, holder->GetPatchIntermediate()->GetPatchName(next));
}

// Scene 12 gives the title "Current: 12" with its name below; 0 and kNoScene give the bare title
// and an empty label.
void cSceneIndicationPanel::ShowCurrent(UWORD number, const QString& name)
{
    if (number == 0 || number == kNoScene)
    {
        GetCurrentTitle()->SetText(Translated("cSceneIndicationPanel", "Current"));
        GetCurrentLabel()->SetText(QString());
        return;
    }
    GetCurrentTitle()->SetText(Translated("cSceneIndicationPanel", "Current: %1", "%1:Scene number").arg(number));
    GetCurrentLabel()->SetText(name);
}

// Only kNoScene clears this column; unlike in ShowCurrent, 0 is displayed as a number.
void cSceneIndicationPanel::ShowNext(UWORD number, const QString& name)
{
    if (number == kNoScene)
    {
        GetNextTitle()->SetText(Translated("cSceneIndicationPanel", "Next"));
        GetNextLabel()->SetText(QString());
        return;
    }
    GetNextTitle()->SetText(Translated("cSceneIndicationPanel", "Next: %1", "%1:Scene number").arg(number));
    GetNextLabel()->SetText(name);
}

void cSceneIndicationPanel::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so that its background and border do not cover the divider.
    cStyledPanel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(QColor(100, 100, 100), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Rounds half the width: 265 gives 133, which lies in the gap between the left column, ending
    // at 130, and the right one, starting at 135.
    const int x = static_cast<int>(width() * 0.5 + 0.5);
    painter.drawLine(x, 0, x, height());
}
