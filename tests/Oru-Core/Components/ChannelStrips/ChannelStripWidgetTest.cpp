// The strip tiles against the channel model: what a tile shows of its channel, the tiles without one, the meter
// tile's meters, links and geometry, and the assignment-switch tile.

#include "StripsFixture.h"

#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithAssignmentSwitch.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithMeters.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "kit/LogCapture.h"

#include <QSpacerItem>

#include <cmath>

namespace
{
// Builds strip tiles on a started channel model and compares their texts, colours, sizes, meters
// and switches with the channel behind the key. Tests change the stereo-link settings before
// StartStrips, then alter names and colours through the name manager and let the model settle
// before they look at a tile. A key may resolve to its own channel, to the first channel of a
// linked pair, or to none, and the tile's look follows from that. Meter tiles also create router
// objects, which are found by name, and link to meter points that a sources object can switch.
class ChannelStripWidgetTest : public cStripsFixture
{
};

// The tile colour as the tiles derive it: each of red, green and blue raised by 60 (at most 255), alpha 200.
QColor TileColour(eLCDBacklightColours colour)
{
    const QColor& screen = cOruUIUtility::GetBacklightQColor(colour);
    return QColor(std::min(255, screen.red() + 60), std::min(255, screen.green() + 60),
                  std::min(255, screen.blue() + 60), 200);
}
} // namespace

TEST_F(ChannelStripWidgetTest, TheSecondInputOfALinkedPairShowsItsFirstInput)
{
    // The index counts pairs: pair 2 covers the zero-based inputs 4 and 5, shown to the user as 5
    // and 6.
    mInputs.mSettings.mStereoLinked[2] = true; // inputs 5 and 6
    StartStrips();
    mNames->SetName(Key(STRIP_INPUT, 4), "Overheads");
    mNames->SetLCDBacklightColour(Key(STRIP_INPUT, 4), static_cast<eLCDBacklightColours>(4));
    Settle();

    // Built after the name and colour are set, so this checks what a new tile reads at
    // construction and not how it follows a change.
    cChannelStripWidget right(Key(STRIP_INPUT, 5), true, true, true, cChannelStripWidget::kNarrowStyle);
    EXPECT_TRUE(right.HasChannel());
    EXPECT_EQ(right.GetKey(), Key(STRIP_INPUT, 5)) << "the key stays the one given";
    // Two keys exist side by side: the tile keeps input 5, while name, colour and channel come
    // from input 4.
    EXPECT_EQ(right.GetChannelKey(), Key(STRIP_INPUT, 4));
    EXPECT_EQ(right.GetKeyText(), "1 5");
    EXPECT_EQ(right.objectName().toStdString(),
              cOruUIUtility::GetChannelTypeName(STRIP_INPUT, true, true).toStdString() + " Channel Strip 5");
    EXPECT_EQ(right.GetName(), "Overh");
    EXPECT_EQ(right.GetNameDisplay()->GetText(), "Overh");
    EXPECT_EQ(right.GetColour(), TileColour(static_cast<eLCDBacklightColours>(4)));
    EXPECT_EQ(right.GetNamePanel()->GetBorderColour(), right.GetColour());
    // darker(200) halves the brightness, and the alpha of 200 is then replaced by 100, so the
    // panel is a darker and more transparent shade of the tile colour.
    QColor background = right.GetColour().darker(200);
    background.setAlpha(100);
    EXPECT_EQ(right.GetMainPanel()->GetBackgroundColour(), background);
    // Compact with the full label: the stereo short type over the pair's numbers.
    EXPECT_EQ(right.GetNumberDisplay()->GetText(),
              QStringLiteral("%1%2\n5/6").arg(cOruUIUtility::GetShortStereoPrefix(),
                                              cOruUIUtility::GetShortChannelTypeName(STRIP_INPUT, true)));
}

TEST_F(ChannelStripWidgetTest, TheTileFollowsItsChannelsNameAndColour)
{
    StartStrips();
    cChannelStripWidget wide(Key(STRIP_MONO_AUX, 1), false, false, false, cChannelStripWidget::kWideStyle);
    // The key's number is zero-based, so number 1 is displayed as 2.
    EXPECT_EQ(wide.GetNumberDisplay()->GetText(), "2") << "without the full label only the number";
    EXPECT_EQ(wide.GetNamePanel()->size(), QSize(58, 21));
    EXPECT_EQ(wide.GetNameDisplay()->GetOrientation(), cTextDisplay::ORIENTATION_HORIZONTAL);

    mNames->SetName(Key(STRIP_MONO_AUX, 1), "Drum Wedge");
    mNames->SetLCDBacklightColour(Key(STRIP_MONO_AUX, 1), static_cast<eLCDBacklightColours>(2));
    Settle();
    // Settle lets the model take the change, and the posted events then bring it to the tile that
    // already exists.
    RunPostedEvents();
    // The space counts as one of the five characters, so the name ends in a blank that is not
    // trimmed.
    EXPECT_EQ(wide.GetName(), "Drum ") << "eleven characters cut to five";
    EXPECT_EQ(wide.GetColour(), TileColour(static_cast<eLCDBacklightColours>(2)));

    // With false as the second argument the eight characters are shown whole instead of being cut
    // to five.
    wide.SetName("Backline", false);
    EXPECT_EQ(wide.GetNameDisplay()->GetText(), "Backline");
}

TEST_F(ChannelStripWidgetTest, KeysWithoutAChannelGiveTheInvalidTileOrABlankOne)
{
    StartStrips();
    // Two mono FX sends are configured: the third has no channel.
    cChannelStripWidget invalid(Key(STRIP_MONO_FX_SEND, 2), true, true, true, cChannelStripWidget::kNarrowStyle);
    EXPECT_FALSE(invalid.HasChannel());
    EXPECT_TRUE(invalid.IsReal()) << "it still shows its strip";
    EXPECT_EQ(invalid.GetName(), "INVALID");
    EXPECT_EQ(invalid.GetMainPanel()->GetBackgroundKind(), cStyledPanel::BACKGROUND_IMAGE);
    EXPECT_EQ(invalid.GetMainPanel()->GetBackgroundColour(), QColor(40, 40, 40, 150));
    EXPECT_EQ(invalid.GetColour(), QColor(255, 255, 255, 200));
    // The line break stays although no number follows it, so the text is the type name with an
    // empty second line.
    EXPECT_EQ(invalid.GetNumberDisplay()->GetText(),
              cOruUIUtility::GetShortChannelTypeName(STRIP_MONO_FX_SEND, true) + "\n");

    // A default key names no strip at all. Unlike the invalid tile, this one builds no panels, so
    // its panel getters return null.
    cChannelStripWidget blank(sChannelStripKey(), true, true, true, cChannelStripWidget::kNarrowStyle);
    EXPECT_EQ(blank.GetMainPanel(), nullptr);
    EXPECT_FALSE(blank.IsReal());
    // Naming a blank tile must be harmless: there is no panel to write to, and none is created for
    // it.
    blank.SetName("ignored");
    EXPECT_EQ(blank.GetNamePanel(), nullptr);
    EXPECT_EQ(blank.sizeHint(), QSize(38, 88)) << "an interactive tile asks for 38 pixels at least";
    EXPECT_EQ(blank.minimumSizeHint(), QSize(29, 88));

    // Giving the blank tile a width makes it a spacer. It then counts as real, and its minimum
    // width drops from 29 to 0 so that it can be as narrow as 4 pixels.
    blank.SetStripWidth(4);
    EXPECT_TRUE(blank.IsSpacer());
    EXPECT_TRUE(blank.IsReal());
    EXPECT_EQ(blank.minimumSizeHint().width(), 0);
    EXPECT_EQ(blank.width(), 4);
}

TEST_F(ChannelStripWidgetTest, ADisabledTileIsCoveredByItsOverlay)
{
    StartStrips();
    cChannelStripWidget tile(Key(STRIP_INPUT, 0), true, true, true, cChannelStripWidget::kNarrowStyle);
    tile.resize(38, 88);
    tile.show();
    RunPostedEvents();
    tile.setEnabled(false);
    EXPECT_TRUE(tile.GetDisabledOverlay()->isVisible());
    // This attribute stops mouse events on the overlay from being passed up to the tile beneath
    // it.
    EXPECT_TRUE(tile.GetDisabledOverlay()->testAttribute(Qt::WA_NoMousePropagation));
    // One pixel stays free on each side: a tile of 38 x 88 would have an overlay of 36 x 86 at (1,
    // 1).
    EXPECT_EQ(tile.GetDisabledOverlay()->geometry(), QRect(1, 1, tile.width() - 2, tile.height() - 2));
    EXPECT_EQ(tile.GetDisabledOverlay()->GetColour(), QColor(255, 255, 255, 80));
    tile.setEnabled(true);
    EXPECT_FALSE(tile.GetDisabledOverlay()->isVisible());
}

TEST_F(ChannelStripWidgetTest, OnlyAnInteractiveTileReportsTouches)
{
    StartStrips();
    cChannelStripWidget touchable(Key(STRIP_INPUT, 0), true, true, true, cChannelStripWidget::kNarrowStyle);
    cChannelStripWidget fixed(Key(STRIP_INPUT, 1), false, true, true, cChannelStripWidget::kNarrowStyle);
    std::vector<QPoint> touches;
    // Both tiles report into the same list, so one entry at the end proves that the fixed tile
    // stayed silent.
    for (cChannelStripWidget* tile : {&touchable, &fixed})
    {
        QObject::connect(tile, &cChannelStripWidget::Touched, [&touches](cChannelStripWidget*, QPoint at) {
            touches.push_back(at);
        });
    }
    SendMouse(&touchable, QEvent::MouseButtonPress, QPoint(7, 30));
    // A press of the right button on the interactive tile must not be reported either.
    SendMouse(&touchable, QEvent::MouseButtonPress, QPoint(7, 30), Qt::RightButton);
    SendMouse(&fixed, QEvent::MouseButtonPress, QPoint(7, 30));
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0], QPoint(7, 30));
    // Touched is just a report. Selecting the tile is left to whoever receives the signal.
    EXPECT_FALSE(touchable.IsSelected()) << "a tile never selects itself";
}

TEST_F(ChannelStripWidgetTest, MeterTilesCarryTheMetersOfTheirKind)
{
    // Links the first pair before the model starts, which makes input 0 stereo while input 2 stays
    // mono.
    mInputs.mSettings.mStereoLinked[0] = true;
    StartStrips();
    struct sCase
    {
        sChannelStripKey mKey;
        bool mStereo;
        bool mCompressor;
        bool mGate;
    };
    // The table covers the combinations: inputs have compressor and gate meters, the group and the
    // aux have a compressor meter alone, and the FX return and the DCA have neither.
    const sCase cases[] = {
        {Key(STRIP_INPUT, 0), true, true, true},
        {Key(STRIP_INPUT, 2), false, true, true},
        {Key(STRIP_STEREO_GROUP, 0), true, true, false},
        {Key(STRIP_MONO_AUX, 1), false, true, false},
        {Key(STRIP_FX_RETURN, 0), true, false, false},
        {Key(STRIP_DCA, 3), false, false, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << int(c.mKey.mType) << " number " << int(c.mKey.mNumber));
        cChannelStripWithMeters tile(c.mKey, "Page", true, nullptr);
        ASSERT_NE(tile.GetMainMeters(), nullptr);
        EXPECT_EQ(tile.GetMainMeters()->IsStereo(), c.mStereo);
        EXPECT_EQ(tile.GetCompressorMeter() != nullptr, c.mCompressor);
        EXPECT_EQ(tile.GetGateMeter() != nullptr, c.mGate);
        // Meter names are built from the page name and the tile's key text, so two tiles for one
        // channel need different page names to stay apart in the router.
        const QString base = QStringLiteral("Page %1").arg(tile.GetKeyText());
        EXPECT_NE(GetRegistryRouter()->FindObject((base + " Main Meter L-M Ch").toLatin1().constData()), nullptr);
        if (c.mCompressor)
        {
            // The trailing space belongs to the object name, so a lookup without it would not
            // match.
            EXPECT_EQ(tile.GetCompressorMeter()->objectName(), base + " Comp GR Meter ");
            EXPECT_TRUE(tile.GetCompressorMeter()->IsPlainGradient());
            EXPECT_EQ(tile.GetCompressorMeter()->GetBottom(), -6400);
        }
        EXPECT_EQ(tile.minimumSizeHint(), QSize(29, 200));
    }
    // Without a strip key the tile creates no meters, so GetMainMeters may be null and callers
    // have to check it.
    cChannelStripWithMeters none(sChannelStripKey(), "Page", true, nullptr);
    EXPECT_EQ(none.GetMainMeters(), nullptr);
}

// The main meter shows the channel's main meter point, or with a sources object the point of the strip's kind,
// and follows the sources' changes for its own kind only.
TEST_F(ChannelStripWidgetTest, TheMainMeterFollowsTheMeterSourcePointOfItsKind)
{
    StartStrips();
    // Taken before the sources and tiles are declared, so the lock is held while they are created
    // and, by reverse order of destruction, until they are gone.
    cRegistryLocker lock;
    cMeteringSourcesSlaveQObject sources("Test Metering Sources Slave");
    cChannelStripWithMeters input(Key(STRIP_INPUT, 3), "Sources", false, &sources);
    cChannelStripWithMeters mix(Key(STRIP_MONO_AUX, 0), "Sources", true, &sources);
    cChannelStripWithMeters plain(Key(STRIP_MONO_AUX, 1), "Plain", true, nullptr);
    cChannel* aux0 = mChannels->GetChannel(STRIP_MONO_AUX, 0);
    cChannel* aux1 = mChannels->GetChannel(STRIP_MONO_AUX, 1);
    // Reads the parameter that the left meter is linked to at the moment of the call, so it can be
    // used again after a source change.
    auto point = [](const cChannelStripWithMeters& tile) { return tile.GetMainMeters()->GetLeftMeter()->GetLinkedParameter(); };
    EXPECT_EQ(point(input), MakeMeterPoint(METER_INPUT_POST_DELAY, 3).GetParamPoint());
    // Mix meter points are numbered by the channel's own index, not by the strip number in the
    // key, so the index is taken from the channel.
    EXPECT_EQ(point(mix), MakeMeterPoint(METER_MIX_POST_FADER_MUTE, aux0->GetIndex()).GetParamPoint());
    // Without a sources object the tile uses the channel's own main meter point.
    EXPECT_EQ(point(plain), aux1->GetMainMeterPoint().GetParamPoint());

    // The signal is emitted directly, so no network traffic is involved. Its second argument names
    // the kind of meters concerned, and the mix tile must ignore this one.
    emit sources.MeteringSourceTypeChanged(METER_INPUT_POST_GATE_PEQ, cMeteringSourcesSlaveQObject::INPUT_METERS);
    EXPECT_EQ(point(input), MakeMeterPoint(METER_INPUT_POST_GATE_PEQ, 3).GetParamPoint());
    EXPECT_EQ(point(mix), MakeMeterPoint(METER_MIX_POST_FADER_MUTE, aux0->GetIndex()).GetParamPoint());
    emit sources.MeteringSourceTypeChanged(METER_MIX_POST_PEQ, cMeteringSourcesSlaveQObject::MIX_METERS);
    EXPECT_EQ(point(mix), MakeMeterPoint(METER_MIX_POST_PEQ, aux0->GetIndex()).GetParamPoint());
    // The reverse check: after the mix change the input tile keeps the point it was given before.
    EXPECT_EQ(point(input), MakeMeterPoint(METER_INPUT_POST_GATE_PEQ, 3).GetParamPoint());
}

// The gain-reduction meter's top is level with the 0 dB mark of a scale from -30 dB to +18 dB over the tile's
// height less 98 pixels, and it reaches down to the -20 dB mark.
TEST_F(ChannelStripWidgetTest, TheGainReductionMeterLinesUpWithTheScale)
{
    StartStrips();
    // The heights give spans of 102, 113 and 222 pixels, so the rounding is tried with fractions
    // as well as with one typical size.
    for (int height : {200, 211, 320})
    {
        SCOPED_TRACE(height);
        cChannelStripWithMeters tile(Key(STRIP_INPUT, 0), "Scale", true, nullptr);
        tile.resize(29, height);
        // The tile is shown and its posted events are run so that the layout has been applied
        // before heights are read.
        tile.show();
        RunPostedEvents();
        const int span = height - 98;
        // Levels are in 1/256 dB: 7680 is 30 dB and 12288 is the 48 dB of the scale. At height 200
        // the span is 102, so 7680 x 102 / 12288 = 63.75 is rounded down to 63.
        const int zero = static_cast<int>(std::floor((0 + 7680) * (span / 12288.0)));
        // -5120 is -20 dB, which lies 2560 above the bottom. At height 200 that is 21.25, rounded
        // down to 21. The two marks are rounded separately, before they are subtracted.
        const int minus20 = static_cast<int>(std::floor((-5120 + 7680) * (span / 12288.0)));
        // At height 200 the spacer is 102 - 63 - 6 = 33 pixels, and the meter below is 63 - 21 + 2
        // = 44 pixels high.
        EXPECT_EQ(tile.GetCompressorSpacer()->sizeHint().height(), span - zero - 6);
        EXPECT_EQ(tile.GetCompressorMeter()->height(), zero - minus20 + 2);
    }
}

TEST_F(ChannelStripWidgetTest, TheAssignmentSwitchKeepsItsFirstDriver)
{
    StartStrips();
    cChannelStripWithAssignmentSwitch tile(Key(STRIP_MONO_AUX, 0), true);
    ASSERT_NE(tile.GetSwitch(), nullptr);
    EXPECT_EQ(tile.minimumSizeHint(), QSize(66, 88));
    // The tile has its switch from construction, but the driver is made on request because its
    // router name comes from the caller.
    tile.CreateSwitchWidgetDriver("Test Assign Switch");
    cSwitchControlDriverWrapper* first = tile.GetSwitchDriver();
    ASSERT_NE(first, nullptr);
    // Capturing starts after the first driver is made, so the message must come from the second
    // request.
    cLogCapture log;
    tile.CreateSwitchWidgetDriver("Test Assign Switch Again");
    EXPECT_TRUE(log.Contains("SwitchWidgetDriver already exists!"));
    EXPECT_EQ(tile.GetSwitchDriver(), first);
    // The second name was never registered, so the refused call leaves nothing behind in the
    // router.
    EXPECT_EQ(GetRegistryRouter()->FindObject("Test Assign Switch Again"), nullptr);
}
