/*
 * Builds single socket tiles on the fixture's sockets and checks what they show and report.
 * Patching goes through the send and receive points: a test performs tasks on the patch bay, lets
 * the model settle, then reads the tile's getters or grabs its pixels. Expected texts and colours
 * mostly come from the same model objects the tile shows, so they follow the model's default
 * patching. Tiles are locals of each test body and are therefore gone before TearDown releases the
 * sockets they point to.
 */
#include "SocketWidgetsFixture.h"

#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"

#include <QSignalSpy>

#include <memory>

namespace
{
using SocketWidgetTest = cSocketWidgetsFixture;

// The value is already at its maximum, so QColor::lighter takes the excess out of the saturation
// instead: the result is about (255, 191, 127), with alpha still 192.
const QColor kOrangeOutline = QColor(255, 128, 0, 192).lighter(150);
const QColor kUnassignedOutline(224, 224, 224, 192);
} // namespace

// What a tile shows for what its socket is patched to: a channel's name and colour; the unassigned point in light
// grey; another socket, a utility feed or an effect output plainly; anything else behind the red construction
// lines.
TEST_F(SocketWidgetTest, TheOutlineAndHatchingFollowWhatTheSocketIsPatchedTo)
{
    cSocket* localInput = At(SOCKET_LOCATION_LOCAL, true, 0);
    cSocketWidget input(localInput, nullptr);
    cChannel* channel = localInput->GetPatchedChannel();
    ASSERT_NE(channel, nullptr) << "local input 1 feeds an input channel";
    EXPECT_EQ(input.GetChannelName(), channel->GetName());
    EXPECT_EQ(input.GetOutlineColour(), channel->GetColour().lighter(150));
    EXPECT_FALSE(input.IsHatched());
    // An input describes the first receive point it feeds; an output, further down, describes the
    // send point that feeds it.
    EXPECT_EQ(input.GetDescription(), localInput->GetSendPoint()->GetRecievePoints().first()->GetShortDescription());

    cSocket* portInput = At(SOCKET_LOCATION_IO_PORT, true, 5);
    cSocketWidget unassigned(portInput, nullptr);
    // An unpatched input still has one receive point, the invalid target, so first() has an
    // element to return here.
    EXPECT_EQ(portInput->GetSendPoint()->GetRecievePoints().first(), mPoints->GetInvalidTarget());
    EXPECT_EQ(unassigned.GetOutlineColour(), kUnassignedOutline);
    EXPECT_FALSE(unassigned.IsHatched());
    EXPECT_TRUE(unassigned.GetChannelName().isEmpty());

    struct sCase
    {
        const char* mWhat;
        eAudioSourceType mType;
        UBYTE mNumber;
        bool mHatched;
        QColor mOutline;
    };
    // The order matters because one tile runs through all the rows: the outline has to change from
    // grey to orange after the first, and the hatching has to appear only at the last.
    const sCase cases[] = {
        {"the unassigned send point", SOURCE_MUTED_CHANNEL, 0, false, kUnassignedOutline},
        {"another socket", SOURCE_RIVLO_INPUT, 3, false, kOrangeOutline},
        {"an effect output", SOURCE_FX_OUTPUT, 2, false, kOrangeOutline},
        {"the wedge", SOURCE_MONO_WEDGE, 0, false, kOrangeOutline},
        {"a stage-box input no socket owns", SOURCE_RIVLO_INPUT, 50, true, kOrangeOutline},
    };
    // Precondition of the last row: the hatching is expected because this send point has no
    // parent. If a socket owned number 50, the row would be just another socket.
    ASSERT_EQ(mPoints->GetSendPoint(SOURCE_RIVLO_INPUT, 50)->GetParentType(), PARENT_NONE);
    cSocket* output = At(SOCKET_LOCATION_STAGE_BOX, false, 2);
    // Created once, before any feeding, so each row also proves that an existing tile follows a
    // new patch without being rebuilt.
    cSocketWidget tile(output, nullptr);
    for (const sCase& c : cases)
    {
        Feed(output, c.mType, c.mNumber);
        EXPECT_EQ(tile.IsHatched(), c.mHatched) << c.mWhat;
        EXPECT_EQ(tile.GetOutlineColour(), c.mOutline) << c.mWhat;
        EXPECT_EQ(tile.GetDescription(), mPoints->GetSendPoint(c.mType, c.mNumber)->GetShortDescription()) << c.mWhat;
        EXPECT_EQ(tile.GetChannel(), nullptr) << c.mWhat;
    }

    // Fed by a channel, the tile takes its name and follows its renames.
    Feed(output, SOURCE_MONO_AUX, 0);
    // The tile is still hatched from the last row, so the next check also shows that a channel
    // feed clears the hatching.
    ASSERT_NE(tile.GetChannel(), nullptr);
    EXPECT_FALSE(tile.IsHatched());
    // Only the signal is emitted and the channel itself is not renamed, so the tile has to take
    // the new name from the signal's argument.
    emit tile.GetChannel()->ChannelNameChanged(QStringLiteral("Wedge 1"), tile.GetChannel());
    EXPECT_EQ(tile.GetChannelName(), QStringLiteral("Wedge 1"));
}

TEST_F(SocketWidgetTest, AnInputFeedingSeveralDestinationsShowsTheFirstAndAnEllipsis)
{
    cSocket* socket = At(SOCKET_LOCATION_STAGE_BOX, true, 6);
    QList<sASRPMTask> tasks{
        socket->CreatePatchTasks(mPoints->GetRecievePoint(TARGET_INPUT_CHANNEL_SOURCES, 20)).first(),
        socket->CreatePatchTasks(mPoints->GetRecievePoint(TARGET_INPUT_CHANNEL_SOURCES, 21)).first()};
    mPoints->PerformTasks(tasks);
    Settle();
    // Created after the patching, so the text comes from the tile's first reading of the socket,
    // not from a later update.
    cSocketWidget tile(socket, nullptr);
    ASSERT_TRUE(socket->HasSeveralDestinations());
    // Which destination comes first is read from the model; the test does not assume it is number
    // 20.
    EXPECT_EQ(tile.GetDescription(),
              socket->GetSendPoint()->GetRecievePoints().first()->GetShortDescription() + QStringLiteral(" ..."));
}

// The connector picture and the LEDs by socket: 48V on a preamp input, POL on an output, and on a personal-monitor
// pair the stereo LED ("St L" on the even socket, "St R" on the odd) on the side away from the partner.
TEST_F(SocketWidgetTest, PicturesAndIndicatorLEDsFollowTheSocket)
{
    const cImageManager* images = cImageManager::Instance();
    cSocketWidget preamp(At(SOCKET_LOCATION_LOCAL, true, 0), nullptr);
    EXPECT_EQ(preamp.GetConnectorImage(), images->mXLR_Female);
    ASSERT_NE(preamp.GetIndicatorLED(), nullptr);
    EXPECT_EQ(preamp.GetIndicatorLED()->GetColour(), QColor(255, 32, 32));
    EXPECT_TRUE(preamp.GetIndicatorLED()->objectName().startsWith(QStringLiteral("SocketWidget PhantomDriver ")));
    EXPECT_EQ(preamp.GetStereoLED(), nullptr);

    cSocketWidget phono(At(SOCKET_LOCATION_LOCAL, true, 5), nullptr);
    EXPECT_EQ(phono.GetConnectorImage(), images->mPhono_red) << "odd socket";
    EXPECT_EQ(phono.GetIndicatorLED(), nullptr) << "an input without phantom power has no LED";
    cSocketWidget usb(At(SOCKET_LOCATION_USB, false, 0), nullptr);
    EXPECT_EQ(usb.GetConnectorImage(), images->mUSB_Rec);
    cSocketWidget network(At(SOCKET_LOCATION_IO_PORT, false, 0), nullptr);
    EXPECT_TRUE(network.GetConnectorImage().isNull());

    auto left = std::make_unique<cSocketWidget>(At(SOCKET_LOCATION_PERSONAL_MONITOR, false, 2), nullptr);
    auto right = std::make_unique<cSocketWidget>(At(SOCKET_LOCATION_PERSONAL_MONITOR, false, 3), nullptr);
    for (cSocketWidget* tile : {left.get(), right.get()})
    {
        tile->resize(63, 82);
        tile->grab(); // delivers the resize
        ASSERT_NE(tile->GetStereoLED(), nullptr);
        ASSERT_NE(tile->GetIndicatorLED(), nullptr);
        // Sockets 2 and 3 both give pair 2 / 2 = 3 / 2 = 1, hence bit 1 << 1 = 0x02: the two tiles
        // of a pair answer to the same bit.
        EXPECT_EQ(tile->GetStereoLED()->GetMask(), 0x02) << "pair 1 of the first block of 16";
        EXPECT_EQ(tile->GetIndicatorLED()->GetColour(), QColor(255, 255, 32));
        EXPECT_TRUE(tile->GetIndicatorLED()->objectName().startsWith(QStringLiteral("SocketWidget POLDriver ")));
        EXPECT_TRUE(tile->GetStereoLED()->objectName().startsWith(QStringLiteral("SocketWidget AviomStDriver ")));
    }
    // On a tile 63 wide the LEDs cover x = 3 to 27 and x = 33 to 57. The even tile has the stereo
    // LED at the right and POL at the left; the odd tile mirrors this.
    EXPECT_EQ(left->GetStereoLED()->geometry(), QRect(63 - 30, 30, 25, 10));
    EXPECT_EQ(left->GetIndicatorLED()->geometry(), QRect(3, 30, 25, 10));
    EXPECT_EQ(right->GetStereoLED()->geometry(), QRect(3, 30, 25, 10));
    EXPECT_EQ(right->GetIndicatorLED()->geometry(), QRect(63 - 30, 30, 25, 10));

    // The dotted link line towards the partner shows only while the stereo LED is lit.
    const QPoint lineOnLeft(63 - 5, 82 - 20);
    // Checked before the LED is lit: without it, a pixel that was white all along would pass the
    // checks below.
    EXPECT_NE(left->grab().toImage().pixelColor(lineOnLeft), QColor(Qt::white));
    left->GetStereoLED()->SetLED(static_cast<UBYTE>(0x02));
    const QColor lit = left->grab().toImage().pixelColor(lineOnLeft);
    EXPECT_GT(lit.red(), 200);
    EXPECT_GT(lit.blue(), 200);
}

// A touch reports the tile and its selection flag; the page selects. Other buttons do nothing.
TEST_F(SocketWidgetTest, ATouchIsReportedAndTheTileNeverSelectsItself)
{
    cSocketWidget tile(At(SOCKET_LOCATION_STAGE_BOX, true, 0), nullptr);
    tile.resize(63, 82);
    QSignalSpy touches(&tile, &cSocketWidget::Touched);
    SendMouse(&tile, QEvent::MouseButtonPress, QPoint(30, 40));
    SendMouse(&tile, QEvent::MouseButtonRelease, QPoint(30, 40));
    ASSERT_EQ(touches.count(), 1);
    EXPECT_EQ(touches.at(0).at(0).value<cSocketWidget*>(), &tile);
    EXPECT_FALSE(touches.at(0).at(1).toBool());
    EXPECT_FALSE(tile.IsSelected());

    tile.SetSelected(true);
    // A release with no press before it counts as a touch, so it is the release that reports; the
    // press and release above gave one touch, not two.
    SendMouse(&tile, QEvent::MouseButtonRelease, QPoint(30, 40));
    ASSERT_EQ(touches.count(), 2);
    // The second argument is the selection as it stood when touched, here set by SetSelected from
    // outside.
    EXPECT_TRUE(touches.at(1).at(1).toBool());
    SendMouse(&tile, QEvent::MouseButtonRelease, QPoint(30, 40), Qt::RightButton);
    EXPECT_EQ(touches.count(), 2);
}
