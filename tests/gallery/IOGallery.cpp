// The I/O patching page's gallery, on the whole console: the stage-box tab with a smaller stage box connected (the
// connected band down to its last socket), the console's tab with a run of tiles selected for a new patch, the
// option-card port's inputs and the personal-monitor outputs.

#include "Gallery.h"

#include "Oru-Core/Components/ChannelStrips/SocketGroupWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/TouchScreen/Forms/IOListItem.h"
#include "Oru-Core/TouchScreen/Forms/OutputsForm.h"
#include "kit/ConsoleScreenFixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{
class IOGallery : public cConsoleScreenFixture
{
protected:
    void ShowTab(cOutputsForm* form, int tab)
    {
        form->GetTabWidget()->RequestTabChange(form->GetTab(tab));
        Settle(4);
    }
    void SaveWindow(const char* name)
    {
        Settle(2);
        EXPECT_FALSE(Gallery::Save(*mWindow, QString::fromLatin1(name)).isEmpty()) << name;
    }
};
} // namespace

TEST_F(IOGallery, OutputsPage)
{
    mBoard->StageBoxLink().SetPortUp(1, true);
    ASSERT_TRUE(StartConsole());
    auto* form = new cOutputsForm(Managers());
    ShowForm(form);
    cSimulatedStageBoxLink::sStageBox box;
    box.mMAC = {0x41, 0x22, 0x33, 0x44, 0xC1, 0x00};
    box.mBoardId = 2; // 16 inputs, 8 outputs
    box.mPort = 1;
    mBoard->StageBoxLink().AddBox(box);
    cSocketGroupWidget* rivlo = form->GetDeviceGroup(0);
    EXPECT_TRUE(SettleUntil([rivlo] { return rivlo->IsConnected(); }));
    SaveWindow("IOStageBoxTab");

    ShowTab(form, 2);
    cSocketWidget* tile = form->GetTabTiles(2, true).at(6);
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    Settle(2);
    auto* select = form->GetRows()->Get<cListSelectionWidget>("mSourceTypeSelect");
    select->SetCurrentIndex(2); // Mono Group
    Settle(4);
    form->GetStopDriver()->SetSelectedData(2);
    Settle(6);
    SaveWindow("IOSurfaceTabRunSelected");

    ShowTab(form, 3);
    SaveWindow("IOPortInputsTab");
    ShowTab(form, 5);
    SaveWindow("IOMonitorOutputsTab");
}
