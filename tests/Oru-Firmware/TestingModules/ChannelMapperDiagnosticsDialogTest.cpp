// The channel mapper dialog against the engine's "Channel Mapper": it shows the router table the engine made,
// follows a route the engine makes, and a choice in it goes to the mapper's table.

#include "../ConsoleApplicationFixture.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Audio/Routing/RouterCodes.h"
#include "Oru-Core/Components/Controls/ComboBoxWidget.h"
#include "Oru-Firmware/TestingModules/ChannelMapperDiagnosticsDialog.h"

#include <gtest/gtest.h>

namespace
{
// Pairs the open dialog with the engine object it displays, so a test can move a combo and read
// the mapper's table, or change the table and read the combos.
class ChannelMapperDiagnosticsDialogTest : public tConsoleDialogFixture<cChannelMapperDiagnosticsDialog>
{
protected:
    void SetUp() override
    {
        tConsoleDialogFixture::SetUp();
        // The cast gives null for a missing object as well as for one of another type, and the
        // fatal assertion then keeps the test body from using it.
        mMapper = dynamic_cast<cChannelMapper*>(Router()->FindObject("Channel Mapper"));
        ASSERT_NE(mMapper, nullptr);
    }

    // Every row shows that block's entries of the engine's router image.
    void ExpectRowsShowBlock(UBYTE block)
    {
        // The row number is the output number within the block, and combo indexes are compared
        // directly with source numbers, so the items must stand in the engine's numbering.
        for (int row = 0; row < cChannelMapperDiagnosticsDialog::kRows; ++row)
        {
            const cRouterImage::sOutput entry = mMapper->GetRouterImage().Get(block, static_cast<UBYTE>(row));
            EXPECT_EQ(mDialog->GetSourceStreamCombo(row)->currentIndex(), entry.mSourceBlock) << "row " << row;
            EXPECT_EQ(mDialog->GetSourceChannelCombo(row)->currentIndex(), entry.mSourceChannel) << "row " << row;
        }
    }
    void Choose(cComboBoxWidget* combo, int index)
    {
        // The tests read the mapper's table straight after this returns, so the servicing has to
        // carry the choice to the engine first.
        combo->setCurrentIndex(index);
        Service(3);
    }

    cChannelMapper* mMapper = nullptr;
};
} // namespace

TEST_F(ChannelMapperDiagnosticsDialogTest, ShowsTheMappersTableAndFollowsARouteTheEngineMakes)
{
    EXPECT_EQ(mDialog->GetStreamCombo()->currentIndex(), mMapper->GetSelectedBlock());
    EXPECT_EQ(mDialog->GetSourceStreamCombo(0)->count(), 37);
    EXPECT_EQ(mDialog->GetSourceStreamCombo(0)->itemText(36), QStringLiteral("Mute"));
    ExpectRowsShowBlock(mMapper->GetSelectedBlock());

    // The engine patches input 1 from local input 5: the router output of input 1's source changes.
    sDFFOutput output{};
    // Index 0 is input 1. The output's block has to be selected next, because the rows show one
    // block at a time.
    ASSERT_TRUE(RouterCodes::GetRouterOutput(DESTINATION_INPUT_SOURCES, 0, output));
    Choose(mDialog->GetStreamCombo(), output.mBlock);
    ASSERT_EQ(mMapper->GetSelectedBlock(), output.mBlock) << "the choice is the mapper's selected block";
    ExpectRowsShowBlock(output.mBlock);
    const cRouterImage::sOutput before = mMapper->GetRouterImage().Get(output.mBlock, output.mOutput);
    // The whole table is read, two bytes are changed and all 96 go back, so the other inputs keep
    // their sources. The channel byte counts from 0: 4 is local input 5.
    std::vector<UBYTE> sources = Value("Channel Mapper", 0x1021);
    ASSERT_EQ(sources.size(), 96u);
    sources[0] = SOURCE_LOCAL_INPUT;
    sources[1] = 4;
    Set("Channel Mapper", 0x1021, sources);
    Service(3);
    const cRouterImage::sOutput after = mMapper->GetRouterImage().Get(output.mBlock, output.mOutput);
    // Had the route been this one already, the two checks below would pass without the dialog
    // following anything.
    ASSERT_NE(after, before) << "the engine made a new route";
    EXPECT_EQ(mDialog->GetSourceStreamCombo(output.mOutput)->currentIndex(), after.mSourceBlock);
    EXPECT_EQ(mDialog->GetSourceChannelCombo(output.mOutput)->currentIndex(), after.mSourceChannel);
}

TEST_F(ChannelMapperDiagnosticsDialogTest, AChoiceSetsTheEntryOfTheSelectedStreamAndAnotherStreamReplacesTheRows)
{
    Choose(mDialog->GetStreamCombo(), 1);
    ASSERT_EQ(mMapper->GetSelectedBlock(), 1);
    Choose(mDialog->GetSourceStreamCombo(4), 36);
    Choose(mDialog->GetSourceChannelCombo(7), 9);
    EXPECT_EQ(mMapper->GetRouterImage().Get(1, 4).mSourceBlock, 36) << "row 5 (output 4) is muted";
    EXPECT_EQ(mMapper->GetRouterImage().Get(1, 7).mSourceChannel, 9);

    // Output 4 was just muted in block 1, so a row that wrote back while the streams change would
    // show up in this entry of block 2.
    const cRouterImage::sOutput untouched = mMapper->GetRouterImage().Get(2, 4);
    Choose(mDialog->GetStreamCombo(), 2);
    ExpectRowsShowBlock(2);
    EXPECT_EQ(mMapper->GetRouterImage().Get(2, 4), untouched) << "the rows that followed sent nothing back";
    Choose(mDialog->GetStreamCombo(), 1);
    EXPECT_EQ(mDialog->GetSourceStreamCombo(4)->currentText(), QStringLiteral("Mute"));
}
