// The MIDI strip page of the processing screen against the whole console in this process: a message typed on a
// row's hexadecimal keyboard with QTest's touches becomes the selected strip's message, and the strip sends it out
// of the simulated board's MIDI port when its fader moves; the local switches and the strip's flags follow each
// other both ways; the page follows MIDI strips only, and keeps to one strip at a time.

#include "Common/Surface/StripMIDIController.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Keyboards/HexKeyboardForm.h"
#include "Oru-Core/TouchScreen/Forms/CustomMIDIForm.h"
#include "Oru-Core/TouchScreen/Processing/MIDIStripForm.h"
#include "Oru-Core/TouchScreen/Processing/MIDIStripNetObject.h"
#include "kit/ProcessingScreenFixture.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <vector>

namespace
{
using Bytes = std::vector<UBYTE>;
const auto kMIDIPermission = static_cast<eUserPermissions>(36);

enum eRow
{
    ROW_FADER = 0,
    ROW_MUTE = 5,
    ROW_MIX = 6,
    ROW_PAFL = 7,
};

class ProcessingMIDIStripPageTest : public cProcessingScreenFixture
{
protected:
    void TearDown() override
    {
        mPeer.reset();
        cProcessingScreenFixture::TearDown();
    }
    cStripMIDIController* Strip(int index) const
    {
        char name[64];
        std::snprintf(name, sizeof name, "Surface Strip, MIDI %02d", index + 1);
        return dynamic_cast<cStripMIDIController*>(Router()->FindObject(name));
    }
    // MIDI strip n (0 based) selected: the processing screen shows its MIDI strip tab.
    cMIDIStripForm* ShowStrip(int index)
    {
        Select(Channels()->GetChannel(STRIP_MIDI_STRIP, static_cast<UBYTE>(index)));
        Settle();
        return dynamic_cast<cMIDIStripForm*>(Processing()->GetPage(cProcessingForm::PAGE_MIDI_STRIP));
    }
    // The row's box touched, its text rubbed out with the keyboard's backspace, the hex digits typed (a 'V' types
    // the variable byte) and the keyboard applied.
    void Enter(cCustomMIDIForm* box, const QString& text)
    {
        Touches::Tap(box->GetDisplay());
        cHexKeyboardForm* keyboard = box->GetKeyboard();
        ASSERT_TRUE(keyboard->isVisible());
        auto* backspace = keyboard->findChild<cSwitchWidget*>(QStringLiteral("btnBackSpace"));
        ASSERT_NE(backspace, nullptr);
        for (int i = 0; i < 80 && !keyboard->GetTextEdit()->text().isEmpty(); ++i)
        {
            Touches::Tap(backspace);
        }
        for (const QChar c : text)
        {
            if (c == QLatin1Char('V'))
            {
                Touches::Tap(keyboard->GetVarKey());
            }
            else
            {
                Touches::Type(keyboard->GetKeys(), QString(c));
            }
        }
        Touches::Tap(keyboard->GetPositiveButton());
        Settle(4);
    }
    std::vector<std::uint8_t> MIDISentDuring(const std::function<void()>& action)
    {
        const size_t before = mBoard->MIDIOutput().size();
        action();
        const std::vector<std::uint8_t> all = mBoard->MIDIOutput();
        return std::vector<std::uint8_t>(all.begin() + static_cast<long>(before), all.end());
    }
    // A partner on this unit linked both ways to a strip parameter, as another screen would be.
    void LinkPeer(const cStripMIDIController* strip, UWORD parameter, UWORD method)
    {
        if (!mPeer)
        {
            mPeer = std::make_unique<cRecordingListener>("MIDI Strip Test Peer", 8);
        }
        AddParameterLink(strip->GetName(), parameter, "MIDI Strip Test Peer", method, true, false, false);
        Settle(2);
    }

    std::unique_ptr<cRecordingListener> mPeer;
};
} // namespace

// MIDI strip 3: the page shows the strip's fader message with its variable byte as "<VAR>"; a new message typed
// on the fader row's keyboard (B3 07 and the variable byte) becomes the strip's, and moving the strip's fader to
// 200 (value 100) sends B3 07 64 out of the board's MIDI port. A message entered on the mute row goes to the mute
// message only; the keyboard takes no 16th byte, so a long message reaches the strip as 15 bytes. The keyboard is
// not cut short.
TEST_F(ProcessingMIDIStripPageTest, AMessageTypedOnThePageIsSentOutOfTheBoardsMIDIPortWhenTheFaderMoves)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cStripMIDIController* strip = Strip(2);
    ASSERT_NE(strip, nullptr);
    cMIDIStripForm* page = ShowStrip(2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Processing()->GetTabWidget()->GetCurrentTab(), Processing()->GetTab(cProcessingForm::TAB_MIDI_STRIP));
    EXPECT_EQ(page->GetChannel(), Channels()->GetChannel(STRIP_MIDI_STRIP, 2));
    const Bytes before = strip->GetMessageBytes(0);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(before[2], 0xFF);
    EXPECT_EQ(page->GetMessageBox(ROW_FADER)->GetDisplay()->GetLabelText(),
              QStringLiteral("%1,%2,<VAR>")
                  .arg(before[0], 2, 16, QLatin1Char('0'))
                  .arg(before[1], 2, 16, QLatin1Char('0'))
                  .toUpper());

    Enter(page->GetMessageBox(ROW_FADER), QStringLiteral("B307V"));
    EXPECT_EQ(page->GetMessageBox(ROW_FADER)->GetDisplay()->GetLabelText(), QStringLiteral("B3,07,<VAR>"));
    EXPECT_EQ(strip->GetMessageBytes(0), (Bytes{0xB3, 0x07, 0xFF}));
    const auto sent = MIDISentDuring([&] {
        strip->FaderPositionMoved(200, nullptr);
        Settle(4);
    });
    EXPECT_EQ(sent, (std::vector<std::uint8_t>{0xB3, 0x07, 100}));

    const Bytes mute = strip->GetMessageBytes(5);
    Enter(page->GetMessageBox(ROW_MUTE), QStringLiteral("000102030405060708090A0B0C0D0E0F"));
    EXPECT_EQ(strip->GetMessageBytes(5), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(strip->GetMessageBytes(0), (Bytes{0xB3, 0x07, 0xFF})) << "the fader row untouched";
    EXPECT_NE(mute, strip->GetMessageBytes(5));

    // The keyboard shows whole over the page: its place is as tall as the keyboard's panel.
    cCustomMIDIForm* box = page->GetMessageBox(ROW_MUTE);
    Touches::Tap(box->GetDisplay());
    auto* keys = box->GetKeyboard()->findChild<QWidget*>(QStringLiteral("mMainPanel"));
    ASSERT_NE(keys, nullptr);
    EXPECT_GE(box->GetKeyboard()->height(), keys->height());
    box->ExternalCloseRequest(QPoint(1, 1));
}

// The mute row's "Local" switch tapped on sets the strip's mute flag (and only it), tapped off clears it; the
// PAFL flag set by another partner of the strip moves the PAFL row's switch. A message the strip's other partner
// sets shows on the page; a count of 0 or past 15 empties the row.
TEST_F(ProcessingMIDIStripPageTest, LocalFlagsAndMessagesFollowTheStripBothWays)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cStripMIDIController* strip = Strip(0);
    ASSERT_NE(strip, nullptr);
    cMIDIStripForm* page = ShowStrip(0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetLocalSwitch(ROW_FADER), nullptr);
    ASSERT_FALSE(strip->IsLatching(0));
    Touches::Tap(page->GetLocalSwitch(ROW_MUTE));
    Settle(4);
    EXPECT_TRUE(strip->IsLatching(0));
    EXPECT_FALSE(strip->IsLatching(1));
    EXPECT_FALSE(strip->IsLatching(2));
    Touches::Tap(page->GetLocalSwitch(ROW_MUTE));
    Settle(4);
    EXPECT_FALSE(strip->IsLatching(0));

    // Latch flags: mute, PAFL, mix at 0x102B..0x102D; messages at 0x1023 + control.
    LinkPeer(strip, cStripMIDIController::kLatch + 1, 0x1001);
    LinkPeer(strip, cStripMIDIController::kMessage + 2, 0x1002);
    mPeer->Send(strip->GetHandle(), cStripMIDIController::kLatch + 1, {1});
    Settle(4);
    ASSERT_TRUE(strip->IsLatching(1));
    EXPECT_EQ(page->GetLocalSwitch(ROW_PAFL)->GetCurrentState(), 1);
    EXPECT_EQ(page->GetLocalSwitch(ROW_MIX)->GetCurrentState(), 0);

    mPeer->Send(strip->GetHandle(), cStripMIDIController::kMessage + 2, {3, 0xE0, 0xFF, 0x40});
    Settle(4);
    EXPECT_EQ(page->GetMessageBox(2)->GetDisplay()->GetLabelText(), QStringLiteral("E0,<VAR>,40"));

    // What the row object takes straight from a sender: no count, or one past 15, shows an empty message.
    cRecordingListener sender("MIDI Strip Test Sender", 2);
    const UWORD row = page->GetRowObject(2)->GetHandle();
    sender.Send(row, cMIDIStripNetObject::kMessage, {0});
    Settle(2);
    EXPECT_TRUE(page->GetMessageBox(2)->GetDisplay()->GetLabelText().isEmpty());
    sender.Send(row, cMIDIStripNetObject::kMessage, {2, 0x90, 0x40});
    Settle(2);
    EXPECT_EQ(page->GetMessageBox(2)->GetDisplay()->GetLabelText(), QStringLiteral("90,40"));
    Bytes sixteen(17, 0x11);
    sixteen[0] = 16;
    sender.Send(row, cMIDIStripNetObject::kMessage, sixteen);
    Settle(2);
    EXPECT_TRUE(page->GetMessageBox(2)->GetDisplay()->GetLabelText().isEmpty());
}

// Selecting an input leaves the page on MIDI strip 1; selecting MIDI strip 2 moves it there and unlinks strip 1,
// whose messages the page then no longer changes. The page's panel is guarded by the "MIDI" permission while a
// MIDI strip is shown: without it the box's touch opens no keyboard.
TEST_F(ProcessingMIDIStripPageTest, ThePageKeepsToOneMIDIStripAndIsGuardedByTheMIDIPermission)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cMIDIStripForm* page = ShowStrip(0);
    ASSERT_NE(page, nullptr);
    cChannel* first = Channels()->GetChannel(STRIP_MIDI_STRIP, 0);
    Select(Channels()->GetChannel(STRIP_INPUT, 4));
    EXPECT_EQ(page->GetChannel(), first);
    EXPECT_TRUE(page->GetGuard()->IsPermissionCheckEnabled());

    ShowStrip(1);
    EXPECT_EQ(page->GetChannel(), Channels()->GetChannel(STRIP_MIDI_STRIP, 1));
    const Bytes firstBefore = Strip(0)->GetMessageBytes(0);
    Enter(page->GetMessageBox(ROW_FADER), QStringLiteral("C5"));
    EXPECT_EQ(Strip(1)->GetMessageBytes(0), (Bytes{0xC5}));
    EXPECT_EQ(Strip(0)->GetMessageBytes(0), firstBefore) << "the first strip unlinked";

    EXPECT_EQ(page->GetGuard()->GetPermission(), kMIDIPermission);
    page->GetGuard()->PermissionChanged(false, kMIDIPermission);
    EXPECT_TRUE(page->GetGuard()->IsBlockingActive());
    cCustomMIDIForm* box = page->GetMessageBox(ROW_FADER);
    QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, box->mapTo(page, box->rect().center()));
    Settle(2);
    EXPECT_FALSE(box->GetKeyboard()->isVisible());
    page->GetGuard()->PermissionChanged(true, kMIDIPermission);
    EXPECT_FALSE(page->GetGuard()->IsBlockingActive());
}
