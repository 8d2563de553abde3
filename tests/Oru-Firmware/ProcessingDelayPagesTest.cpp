// The delay pages of the processing screen against the whole console in this process: the fields of every
// channel in use on their tabs, a delay dragged on the page reaching the channel's delay-line word in metres,
// the readings in each unit and temperature, the pages following the selected channel (a surface select key, the
// screens), and the permissions that guard the mix delays.

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/TouchScreen/Forms/DelayUnitsForm.h"
#include "Oru-Core/TouchScreen/Processing/InputDelayForm.h"
#include "Oru-Core/TouchScreen/Processing/MixDelayForm.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "kit/FormBindings.h"
#include "kit/LogCapture.h"
#include "kit/ProcessingScreenFixture.h"
#include "kit/RecordingListener.h"

#include <QGridLayout>
#include <QTest>

#include <cmath>

namespace
{
constexpr int kStripOneSelectByte = 1;
constexpr std::uint8_t kStripOneSelectMask = 0x40;
// The touch-and-turn encoder beside the screen.
constexpr int kTouchAndTurnSlot = 39;

// The air temperature as "Delay Settings" holds it: 256 per degree about 0x8000.
UWORD TemperatureWord(int celsius)
{
    return static_cast<UWORD>(0x8000 + celsius * 256);
}

// A delay of r samples as the page shows it, to two decimals cut off: milliseconds r / 48 kHz x 1000, metres
// r / 48 kHz x c and feet that x 3.28, with c = 0.606 t + 331.3 metres per second at t degrees Celsius.
QString Reading(int samples, int units, float celsius)
{
    const double seconds = samples / 48000.0;
    const double c = 0.606 * celsius + 331.3;
    const double values[] = {seconds * 1000.0, seconds * c, seconds * c * 3.28, double(samples)};
    if (units == 3)
    {
        return QString::number(samples);
    }
    return QString::number(std::floor(values[units] * 100.0 + 1e-6) / 100.0, 'f', 2);
}

class ProcessingDelayPagesTest : public cProcessingScreenFixture
{
protected:
    // Selects the channel on the started console and opens its delay tab.
    template <class tPage>
    tPage* OpenDelayPage(cChannel* channel)
    {
        if (!channel)
        {
            return nullptr;
        }
        Settle();
        Select(channel);
        Processing()->ShowDelayTab();
        Settle();
        const bool mix = channel->GetKind() == CHANNEL_KIND_MIX;
        return dynamic_cast<tPage*>(
            Processing()->GetPage(mix ? cProcessingForm::PAGE_MIX_DELAY : cProcessingForm::PAGE_INPUT_DELAY));
    }
    void SendDelaySetting(UWORD parameter, const std::vector<UBYTE>& value)
    {
        cRecordingListener screen("Delay Test Screen", 2);
        screen.Send(Router()->FindObject("Delay Settings")->GetHandle(), parameter, value);
        Settle(3);
    }
    void SetDelay(const char* object, UWORD samples)
    {
        cRecordingListener screen("Delay Test Screen", 2);
        screen.Send(Router()->FindObject(object)->GetHandle(), cDelayPage::kDelayParameter,
                    {static_cast<UBYTE>(samples >> 8), static_cast<UBYTE>(samples & 0xFF)});
        Settle(3);
    }
    // The delay-line word of an input channel (0 to 47): X memory of DSP n / 8 at the delay lines' base + n % 8,
    // once the USB table has sent what waits.
    ULONG InputDelayLine(int n) const
    {
        mApplication->GetEngineRoot()->GetUSBManager()->USBStart();
        return mBoard->DSPMemory(static_cast<std::uint8_t>(n / 8), cBoardSimulator::eMemory::MEMORY_X,
                                 static_cast<std::uint16_t>(cMardoDSPs::GetEquateValue(SYMBOL_DELAY_LINE) + n % 8));
    }
    static QString Value(const cDelayPage::sField* field) { return field->mValue->GetTextDisplay()->GetText(); }
    static QPoint CellOf(const cDelayPage::sField& field, QWidget* widget)
    {
        auto* grid = static_cast<QGridLayout*>(field.mTab->GetPage()->layout());
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
        return QPoint(column, row);
    }
};
} // namespace

// 48 mono inputs: 24 fields on each tab in three rows of eight, input 25 first on the second tab; each field
// reads its channel's type, number and name, and every binding reaches the running engine.
TEST_F(ProcessingDelayPagesTest, TheInputPageHasAFieldPerInputOnItsTab)
{
    ASSERT_TRUE(StartConsole());
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    auto* page = OpenDelayPage<cInputDelayForm>(third);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Processing()->GetTabWidget()->GetCurrentTab(), Processing()->GetTab(cProcessingForm::TAB_INPUT_DELAY));
    ASSERT_EQ(page->GetFields().size(), 46) << "inputs 45/46 and 47/48 are stereo pairs";
    EXPECT_EQ(page->GetTab(0)->GetLabel(), "Inputs 1-24");
    EXPECT_EQ(page->GetTab(1)->GetLabel(), "Inputs 25-48");
    EXPECT_EQ(page->GetTab(1)->objectName(), "Inputs 25-48 Tab");
    // The k-th field of a tab goes to column k mod 8 of row 3 x (k div 8).
    const struct
    {
        int mInput; // 0 to 47
        int mTab;
        QPoint mCell; // column, row of the field block; the bypass switch is one row below
        const char* mNumber;
    } cases[] = {{0, 0, {0, 0}, "1"},   {7, 0, {7, 0}, "8"},   {8, 0, {0, 3}, "9"},          {23, 0, {7, 6}, "24"},
                 {24, 1, {0, 0}, "25"}, {43, 1, {3, 6}, "44"}, {44, 1, {4, 6}, "45/46"}, {46, 1, {5, 6}, "47/48"}};
    for (const auto& c : cases)
    {
        const cDelayPage::sField* field = page->FieldOf(Channels()->GetChannel(STRIP_INPUT, c.mInput));
        ASSERT_NE(field, nullptr) << c.mInput;
        EXPECT_EQ(field->mTab, page->GetTab(c.mTab)) << c.mInput;
        EXPECT_EQ(CellOf(*field, field->mBlock), c.mCell) << c.mInput;
        EXPECT_EQ(CellOf(*field, field->mBypass), c.mCell + QPoint(0, 1)) << c.mInput;
        EXPECT_EQ(field->mTypeNumber->GetText(),
                  cOruUIUtility::GetShortChannelTypeName(STRIP_INPUT, false) + QLatin1Char(' ') + c.mNumber);
        EXPECT_EQ(field->mName->GetText(), field->mChannel->GetName());
    }
    EXPECT_EQ(page->FieldOf(Channels()->GetChannel(STRIP_INPUT, 45)), nullptr) << "the pair's second has none";
    EXPECT_EQ(page->GetFields().at(2).mBypass->GetLabelText(), "Bypass");
    third->SetName(QStringLiteral("Vocal"));
    Settle(2);
    EXPECT_EQ(page->GetFields().at(2).mName->GetText(), "Vocal");
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// Input 3 selected, the page in metres at 20 degrees: the encoder turned on its field changes the delay, which
// reaches input 3's delay line as the samples + 1, and the field reads the distance sound travels in that time.
TEST_F(ProcessingDelayPagesTest, ADelayTurnedInMetresReachesTheInputsDelayLine)
{
    ASSERT_TRUE(StartConsole());
    auto* page = OpenDelayPage<cInputDelayForm>(Channels()->GetChannel(STRIP_INPUT, 2));
    ASSERT_NE(page, nullptr);
    SendDelaySetting(cDelayUnitsForm::kTemperature,
                     {static_cast<UBYTE>(TemperatureWord(20) >> 8), static_cast<UBYTE>(TemperatureWord(20) & 0xFF)});
    page->GetDelayUnitsForm()->GetInputUnits()->SetCurrentIndex(1);
    Settle(3);
    EXPECT_EQ(InputDelayLine(2), 1u) << "no delay yet";

    cValueWidget* value = page->FieldOf(Channels()->GetChannel(STRIP_INPUT, 2))->mValue;
    ASSERT_TRUE(value->IsConnected()) << "the selected input's field has the encoder";
    mProcessingBoard->TurnRotary(kTouchAndTurnSlot, 12);
    Settle(5);
    const ULONG word = InputDelayLine(2);
    ASSERT_GT(word, 1u) << "the encoder set a delay";
    const int samples = static_cast<int>(word) - 1;
    EXPECT_EQ(Value(page->FieldOf(Channels()->GetChannel(STRIP_INPUT, 2))), Reading(samples, 1, 20.0f));
    EXPECT_NE(Reading(samples, 1, 20.0f), "0.00");
    EXPECT_EQ(InputDelayLine(3), 1u) << "input 4 stays";
}

// The longest input delay, 4094 samples, in every unit: about 85.29 ms, at 20 degrees 29.29 m or 96.07 ft; at
// -20 degrees the distances shrink while the delay and the time stay.
TEST_F(ProcessingDelayPagesTest, TheFieldsReadTheDelayInEachUnitAndTemperature)
{
    ASSERT_TRUE(StartConsole());
    cChannel* input = Channels()->GetChannel(STRIP_INPUT, 4);
    auto* page = OpenDelayPage<cInputDelayForm>(input);
    ASSERT_NE(page, nullptr);
    SetDelay("Delay, Input Channel 05 - Intermediate", 4094);
    EXPECT_EQ(InputDelayLine(4), 4095u);
    for (const int celsius : {20, -20})
    {
        SendDelaySetting(cDelayUnitsForm::kTemperature, {static_cast<UBYTE>(TemperatureWord(celsius) >> 8),
                                                         static_cast<UBYTE>(TemperatureWord(celsius) & 0xFF)});
        for (int units = 0; units < 4; ++units)
        {
            page->GetDelayUnitsForm()->GetInputUnits()->SetCurrentIndex(units);
            Settle(2);
            EXPECT_EQ(Value(page->FieldOf(input)), Reading(4094, units, static_cast<float>(celsius)))
                << units << " at " << celsius;
        }
    }
    EXPECT_EQ(Reading(4094, 0, 20.0f), "85.29");
    EXPECT_EQ(Reading(4094, 1, 20.0f), "29.29");
    EXPECT_EQ(Reading(4094, 2, 20.0f), "96.07");
    EXPECT_EQ(InputDelayLine(4), 4095u) << "the units never touch the delay";
}

// The surface's select key of strip 1 moves the input page to input 1 and gives its field the encoder; input 30
// chosen on the screens brings the second tab; a mix leaves the input page alone; the bypass reaches the line.
TEST_F(ProcessingDelayPagesTest, TheInputPageFollowsTheSelectedChannel)
{
    ASSERT_TRUE(StartConsole());
    cChannel* thirty = Channels()->GetChannel(STRIP_INPUT, 29);
    auto* page = OpenDelayPage<cInputDelayForm>(thirty);
    ASSERT_NE(page, nullptr);
    cTabWidget* tabs = page->GetTabWidget();
    EXPECT_EQ(tabs->GetCurrentTab(), page->GetTab(1));
    EXPECT_TRUE(page->FieldOf(thirty)->mValue->IsConnected());

    PressSurfaceKey(kStripOneSelectByte, kStripOneSelectMask);
    cChannel* first = Channels()->GetChannel(STRIP_INPUT, 0);
    ASSERT_EQ(mDialog->GetSelectedChannel(), first);
    EXPECT_EQ(page->GetSelectedChannel(), first);
    EXPECT_EQ(tabs->GetCurrentTab(), page->GetTab(0));
    EXPECT_TRUE(page->FieldOf(first)->mValue->IsConnected());
    EXPECT_FALSE(page->FieldOf(thirty)->mValue->IsConnected());

    Select(Channels()->GetActiveMixChannels().first());
    EXPECT_EQ(page->GetSelectedChannel(), first) << "a mix is not the input page's";

    QTest::mouseClick(page->FieldOf(first)->mBypass, Qt::LeftButton);
    Settle(3);
    SetDelay("Delay, Input Channel 01 - Intermediate", 480);
    EXPECT_EQ(InputDelayLine(0), 1u) << "bypassed: no delay";
    QTest::mouseClick(page->FieldOf(first)->mBypass, Qt::LeftButton);
    Settle(3);
    EXPECT_EQ(InputDelayLine(0), 481u);
}

// The mix page: one tab per mix family, each field bound to its mix's bus; a main selected shows the mains tab;
// a user allowed group delays but not the other mix delays sees those covered and gets the encoder only on a
// group.
TEST_F(ProcessingDelayPagesTest, TheMixPageGroupsTheMixesAndGuardsThem)
{
    cUserProfile engineer = cUserProfileManager::DefaultProfile(3);
    engineer.SetName("Engineer");
    engineer.SetActive(true);
    engineer.SetPermission(false, static_cast<eUserPermissions>(21));
    StoreProfile(3, engineer);
    ASSERT_TRUE(StartConsole());
    QList<cChannel*> mixes = Channels()->GetActiveMixChannels();
    ASSERT_FALSE(mixes.isEmpty());
    cChannel* main = nullptr;
    cChannel* group = nullptr;
    cChannel* aux = nullptr;
    for (cChannel* mix : mixes)
    {
        const int tab = cMixDelayForm::MixTabOf(mix->GetChannelStripType());
        main = !main && tab == cMixDelayForm::MIX_TAB_MAINS ? mix : main;
        group = !group && tab == cMixDelayForm::MIX_TAB_GROUPS ? mix : group;
        aux = !aux && tab == cMixDelayForm::MIX_TAB_AUXES ? mix : aux;
    }
    ASSERT_TRUE(main && group && aux);
    auto* page = OpenDelayPage<cMixDelayForm>(main);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTab(cMixDelayForm::MIX_TAB_GROUPS)->GetLabel(), "Group Delays");
    EXPECT_EQ(page->GetTab(cMixDelayForm::MIX_TAB_MATRICES)->GetLabel(), "Matrix Delays");
    EXPECT_EQ(page->GetTabWidget()->GetCurrentTab(), page->GetTab(cMixDelayForm::MIX_TAB_MAINS));
    EXPECT_EQ(page->GetFields().size(), mixes.size());
    for (const cDelayPage::sField& field : page->GetFields())
    {
        EXPECT_EQ(field.mTypeNumber->GetText(),
                  cOruUIUtility::GetShortChannelTypeName(field.mChannel->GetChannelStripType(), true) +
                      QStringLiteral(" %1").arg(field.mChannel->GetNumber() + 1))
            << "one number, also for a stereo mix";
    }
    // Fields nine on a tab go to the next block of rows.
    int auxes = 0;
    for (const cDelayPage::sField& field : page->GetFields())
    {
        if (field.mTab == page->GetTab(cMixDelayForm::MIX_TAB_AUXES) && ++auxes == 9)
        {
            EXPECT_EQ(CellOf(field, field.mBlock), QPoint(0, 4));
            EXPECT_EQ(CellOf(field, field.mBypass), QPoint(0, 6));
        }
    }
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());

    // The main's delay reaches the mix delay of its bus.
    const QByteArray object =
        QByteArray("Delay, Mix Channel ") + QByteArray::number(main->GetIndex() + 1).rightJustified(2, '0') +
        " - Intermediate";
    SetDelay(object.constData(), 8188);
    page->GetDelayUnitsForm()->GetOtherUnits()->SetCurrentIndex(0);
    Settle(2);
    EXPECT_EQ(Value(page->FieldOf(main)), Reading(8188, 0, 20.0f));
    EXPECT_EQ(Reading(8188, 0, 20.0f), "170.58");

    ASSERT_TRUE(Profiles()->LoginUser(3, EmptyPasswordCheckValue(), nullptr));
    Settle(3);
    EXPECT_TRUE(page->FieldOf(aux)->mValueGuard->IsBlockingActive());
    EXPECT_TRUE(page->FieldOf(aux)->mBypassGuard->IsBlockingActive());
    EXPECT_FALSE(page->FieldOf(group)->mValueGuard->IsBlockingActive());
    Select(aux);
    EXPECT_EQ(page->GetTabWidget()->GetCurrentTab(), page->GetTab(cMixDelayForm::MIX_TAB_AUXES));
    EXPECT_FALSE(page->FieldOf(aux)->mValue->IsConnected()) << "not this user's to edit";
    Select(group);
    EXPECT_TRUE(page->FieldOf(group)->mValue->IsConnected());
}

namespace
{
// The unit's configuration with inputs 1 and 2 linked as a stereo pair besides the pairs it has.
class cFirstPairLinked : public cChannelModelConfiguration
{
public:
    sInputConfigurationSettings InputConfiguration() const override
    {
        sInputConfigurationSettings inputs = cChannelModelConfiguration::InputConfiguration();
        inputs.mStereoLinked[0] = true;
        return inputs;
    }
};
} // namespace

// The open "SETUP" menu keeps the encoder off the fields; an input configuration change rebuilds the page with
// the pair's one field reading 1/2, the first tab shown and no field on the encoder until the next selection.
TEST_F(ProcessingDelayPagesTest, TheMenuAndARebuildKeepTheEncoderOffTheFields)
{
    ASSERT_TRUE(StartConsole());
    cChannel* thirty = Channels()->GetChannel(STRIP_INPUT, 29);
    cChannel* fifth = Channels()->GetChannel(STRIP_INPUT, 4);
    auto* page = OpenDelayPage<cInputDelayForm>(thirty);
    ASSERT_NE(page, nullptr);
    page->GetContextMenu()->Open();
    Settle(2);
    Select(fifth);
    EXPECT_FALSE(page->FieldOf(fifth)->mValue->IsConnected()) << "the menu is open";
    page->GetContextMenu()->ForceClose();
    Settle(2);
    Select(thirty);
    EXPECT_TRUE(page->FieldOf(thirty)->mValue->IsConnected()) << "closed: the next selection attaches";
    Select(fifth);

    cFirstPairLinked linked;
    cChannelModelConfiguration::Install(&linked);
    cOruUIManagerHolder::Instance()->HandleInputConfigurationChanged();
    Settle();
    cChannelModelConfiguration::Install(nullptr);
    ASSERT_EQ(page->GetFields().size(), 45);
    const cDelayPage::sField* pair = page->FieldOf(Channels()->GetChannel(STRIP_INPUT, 0));
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->mTypeNumber->GetText().endsWith(" 1/2")) << pair->mTypeNumber->GetText().toStdString();
    const cDelayPage::sField* last = page->FieldOf(Channels()->GetChannel(STRIP_INPUT, 23));
    EXPECT_EQ(CellOf(*last, last->mBlock), QPoint(6, 6)) << "the first tab holds 23 fields";
    EXPECT_EQ(page->GetTabWidget()->GetCurrentTab(), page->GetTab(0));
    EXPECT_EQ(page->GetSelectedChannel(), fifth) << "kept through the rebuild";
    for (const cDelayPage::sField& field : page->GetFields())
    {
        EXPECT_FALSE(field.mValue->IsConnected());
    }
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    Select(thirty);
    EXPECT_TRUE(page->FieldOf(thirty)->mValue->IsConnected()) << "the next selection attaches";
    EXPECT_EQ(page->GetTabWidget()->GetCurrentTab(), page->GetTab(1));
}
