// The library panels of the processing screen against the whole console in this process: a channel's whole
// processing stored from one input on the input overview page and recalled onto another, its DSP words following;
// a PEQ entry stored and recalled on the PEQ page's panel moving the EQ's coefficient words; the panel's refusals
// and questions.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Audio/Processing/Gate.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/PolygonPanel.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/TouchScreen/Forms/LibraryForm.h"
#include "Oru-Core/TouchScreen/Processing/ChannelLibraryForm.h"
#include "Oru-Core/TouchScreen/Processing/CompressorForm.h"
#include "Oru-Core/TouchScreen/Processing/GateForm.h"
#include "Oru-Core/TouchScreen/Processing/GraphicEQForm.h"
#include "Oru-Core/TouchScreen/Processing/ParametricForm.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "kit/EngineProbes.h"
#include "kit/FormBindings.h"
#include "kit/InputEQWords.h"
#include "kit/ProcessingScreenFixture.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <array>

namespace
{
constexpr int kStripSelectMask = 0x40;
constexpr UWORD kEQIntermediateGain = 0x1006; // + band

class ProcessingLibraryTest : public cProcessingScreenFixture
{
protected:
    cLibraryManager* Libraries() const { return cOruUIManagerHolder::Instance()->GetLibraryManager(); }
    bool LibrariesIdle()
    {
        return RunUntil([this] {
            return Libraries()->GetQueuedCommands() == 0 && Libraries()->GetState() == cLibraryManager::STATE_IDLE;
        });
    }
    // The surface's select key of an odd-numbered strip n of the first bank: bit 0x40 of switch byte (n + 1) / 2.
    void PressSelect(int strip) { PressSurfaceKey((strip + 1) / 2, kStripSelectMask); }
    // A status word sent to an engine object by another screen.
    void SendToEngine(const std::string& object, UWORD method, const std::vector<UBYTE>& bytes)
    {
        cRecordingListener screen("Library Test Screen", 2);
        cNetObject* target = Router()->FindObject(object.c_str());
        ASSERT_NE(target, nullptr) << object;
        screen.Send(target->GetHandle(), method, bytes);
        Settle(3);
    }
    // Input n's (0-based) gate words in its DSP's Y memory.
    std::array<ULONG, 10> GateWords(int input) const
    {
        std::array<ULONG, 10> words{};
        const ULONG base = cMardoDSPs::GetEquateValue(SYMBOL_GATE_WORDS) + 10 * static_cast<ULONG>(input % 8);
        for (size_t i = 0; i < words.size(); ++i)
        {
            words[i] = mBoard->DSPMemory(input / 8, cBoardSimulator::eMemory::MEMORY_Y,
                                         static_cast<std::uint16_t>(base + i));
        }
        return words;
    }
    cGate* EngineGate(int input) const
    {
        return dynamic_cast<cGate*>(Router()->FindObject(ObjectName(OBJECT_INPUT_GATE, static_cast<UBYTE>(input)).c_str()));
    }
    sPEQBand EngineBand(int input, UBYTE band) const { return InputEQWords::EngineBand(Router(), input, band); }
    std::array<ULONG, 5> MailboxWords(int input, ULONG& target) const
    {
        return InputEQWords::MailboxWords(mApplication, *mBoard, input, target);
    }
    // Types on the open keyboard and applies.
    void TypeAndApply(cKeyboardForm* keyboard, const QString& text)
    {
        ASSERT_TRUE(keyboard && keyboard->IsOpen());
        Touches::Type(keyboard->GetKeys(), text);
        Touches::Tap(keyboard->GetActionButtons().front());
        Settle(2);
    }
    static int RowOf(const QList<cLibraryListWidgetPainter*>& painters, const QString& name,
                     eLibraryLocation location = LIBRARY_LOCATION_USER)
    {
        for (int i = 0; i < painters.size(); ++i)
        {
            if (painters[i]->GetKey().mName == name && painters[i]->GetKey().mLocation == location)
            {
                return i;
            }
        }
        return -1;
    }
    cChannelLibraryForm* OverviewLibrary(cProcessingForm::ePage page) const
    {
        cFormBase* overview = Processing()->GetPage(page);
        return overview ? overview->findChild<cChannelLibraryForm*>(QStringLiteral("mLibraryPanel")) : nullptr;
    }
};
} // namespace

// Input 2's gate and EQ set by another screen; on the input overview page its processing stored as "drums" (typed
// on the keyboard) and, with input 5 selected, recalled onto input 5: input 5's gate words on the DSP are input 2's
// and its EQ has input 2's band; with the pre-amp switch off its digital attenuator stays as it was.
TEST_F(ProcessingLibraryTest, AChannelEntryStoredFromOneInputSetsAnotherInputsProcessing)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* second = Channels()->GetChannel(STRIP_INPUT, 1);
    cChannel* fifth = Channels()->GetChannel(STRIP_INPUT, 4);
    Select(second);
    cChannelLibraryForm* library = OverviewLibrary(cProcessingForm::PAGE_INPUT_OVERVIEW);
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(library->isVisible());
    EXPECT_EQ(library->GetLibraryType(), "Input");
    EXPECT_EQ(library->GetChannel(), second);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());

    SendToEngine(ObjectName(OBJECT_INPUT_GATE, 1), sGateParameters::P_THRESHOLD, {0x6C, 0x00}); // -20 dB
    SendToEngine(ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 1) + " - Intermediate", kEQIntermediateGain + 1, {0x86, 0x00});
    ASSERT_EQ(EngineBand(1, 1).mGain, 6 * 256);
    const std::array<ULONG, 10> secondGate = GateWords(1);
    ASSERT_NE(GateWords(4), secondGate) << "input 5's gate differs before the recall";

    Touches::Tap(library->GetButton("mLibraryButton"));
    ASSERT_TRUE(library->IsPopupShown());
    ASSERT_TRUE(library->GetPopupArea()->isVisible());
    EXPECT_EQ(library->GetPopupArea()->geometry().topLeft(), library->GetPopupRect().topLeft());
    Touches::Tap(library->GetButton("mStoreButton"));
    TypeAndApply(library->GetKeyboard(), QStringLiteral("drums"));
    ASSERT_TRUE(LibrariesIdle());
    Settle(4);
    const sLibraryKey key(QStringLiteral("drums"), LIBRARY_LOCATION_USER, QStringLiteral("Input"));
    sLibrary entry;
    ASSERT_TRUE(Libraries()->FindLibrary(key, &entry));
    EXPECT_GE(entry.mData.size(), 8);
    EXPECT_LE(entry.mData.size(), 9);
    const int row = RowOf(library->GetPainters(), key.mName);
    ASSERT_GE(row, 0) << "the new entry is listed";

    Select(fifth);
    EXPECT_EQ(library->GetChannel(), fifth);
    ASSERT_TRUE(library->IsPopupShown());
    Touches::TapRow(library->GetList(), row);
    Settle(4);
    EXPECT_FALSE(GetSystemBuilder()->IsLinking()) << "the list's encoder link made";
    ASSERT_TRUE(library->GetButton("mRecallButton")->isEnabled());
    EXPECT_EQ(library->GetButton("mPreAmpSwitch")->GetCurrentState(), 0);
    Touches::Tap(library->GetButton("mRecallButton"));
    ASSERT_TRUE(LibrariesIdle());
    Settle(4);
    EXPECT_EQ(GateWords(4), secondGate) << "input 2's gate words on input 5";
    ASSERT_NE(EngineGate(4), nullptr);
    EXPECT_EQ(EngineBand(4, 1).mGain, 6 * 256);
    EXPECT_EQ(EngineBand(4, 1).mFrequency, EngineBand(1, 1).mFrequency);

    // Closing and a change of user: the area leaves the page.
    Touches::Tap(library->GetButton("mLibraryButton"));
    EXPECT_FALSE(library->IsPopupShown());
    EXPECT_FALSE(library->GetPopupArea()->isVisible());
}

// The groups of an input and of a mix, for a store and a recall; the pre-amp switch adds the digital attenuator
// and the pre-amp to a recall; the delay patch flags set bit n of the channel (byte n / 8, bit n % 8) in 6 bytes for
// inputs and 3 for mixes; a DCA leaves the form on its channel.
TEST_F(ProcessingLibraryTest, TheChannelEntryHoldsOneBlockPerGroupInAFixedOrder)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* second = Channels()->GetChannel(STRIP_INPUT, 1);
    Select(second);
    cChannelLibraryForm* library = OverviewLibrary(cProcessingForm::PAGE_INPUT_OVERVIEW);
    ASSERT_NE(library, nullptr);
    using L = cChannelLibraryForm;
    const struct
    {
        L::eInputChannelLibraryObjects mGroup;
        QString mName;
    } groups[] = {
        {L::INPUT_DIGITAL_ATTENUATOR, second->GetDigitalAttenuatorName()},
        {L::INPUT_HPF, second->GetHPFAudioObjectName()},
        {L::INPUT_GATE, second->GetGateAudioObjectName()},
        {L::INPUT_GATE_SCF, second->GetGateSCFAudioObjectName()},
        {L::INPUT_PEQ, second->GetPEQAudioObjectName()},
        {L::INPUT_COMP, second->GetCompAudioObjectName()},
        {L::INPUT_COMP_SCF, second->GetCompSCFAudioObjectName()},
        {L::INPUT_DELAY, second->GetDelayAudioObjectName()},
    };
    for (const auto& group : groups)
    {
        ASSERT_FALSE(group.mName.isEmpty());
        EXPECT_EQ(library->GetInputLibraryObjectNames(group.mGroup, false), QStringList{group.mName}) << group.mGroup;
        const QStringList recall =
            group.mGroup == L::INPUT_DIGITAL_ATTENUATOR ? QStringList() : QStringList{group.mName};
        EXPECT_EQ(library->GetInputLibraryObjectNames(group.mGroup, true), recall) << group.mGroup;
    }
    const QStringList preAmp = library->GetInputLibraryObjectNames(L::INPUT_PREAMP, false);
    EXPECT_LE(preAmp.size(), 1);
    EXPECT_TRUE(library->GetInputLibraryObjectNames(L::INPUT_PREAMP, true).isEmpty()) << "pre-amp switch off";
    EXPECT_EQ(library->GetButton("mPreAmpSwitch")->isEnabled(), !preAmp.isEmpty());
    library->GetButton("mPreAmpSwitch")->SetState(1);
    EXPECT_EQ(library->GetInputLibraryObjectNames(L::INPUT_DIGITAL_ATTENUATOR, true),
              QStringList{second->GetDigitalAttenuatorName()});
    EXPECT_EQ(library->GetInputLibraryObjectNames(L::INPUT_PREAMP, true), preAmp);
    EXPECT_TRUE(library->GetInputLibraryObjectNames(static_cast<L::eInputChannelLibraryObjects>(9), false).isEmpty());

    // Bit 13 is bit 5 of byte 1; the partner's is bit 6.
    const auto bytes = [](const cPatchFlags& flags) {
        std::vector<int> out;
        for (UWORD i = 0; i < flags.GetNumberOfFlags(); ++i)
        {
            out.push_back(flags.GetFlag(i));
        }
        return out;
    };
    const std::vector<int> channel13{0, 1 << (13 % 8), 0, 0, 0, 0};
    EXPECT_EQ(bytes(library->GetDelayPatchFlags(13, false)), channel13);
    EXPECT_EQ(bytes(library->GetDelayPatchFlags(13, true)), (std::vector<int>{0, 1 << (14 % 8), 0, 0, 0, 0}));
    EXPECT_EQ(bytes(library->GetDelayPatchFlags(0, false)), (std::vector<int>{1, 0, 0, 0, 0, 0}));

    cChannel* mix = Channels()->GetActiveMixChannels().first();
    Select(mix);
    cChannelLibraryForm* mixes = OverviewLibrary(cProcessingForm::PAGE_MIX_OVERVIEW);
    ASSERT_NE(mixes, nullptr);
    EXPECT_EQ(mixes->GetChannel(), mix);
    EXPECT_EQ(library->GetChannel(), mix) << "both forms take every input and mix";
    EXPECT_EQ(mixes->GetMixLibraryObjectNames(L::MIX_DIGITAL_ATTENUATOR, true).first(), mix->GetDigitalAttenuatorName())
        << "a mix's attenuator whatever the switch";
    EXPECT_EQ(mixes->GetMixLibraryObjectNames(L::MIX_GEQ, false), QStringList{mix->GetGEQAudioObjectName()});
    EXPECT_EQ(bytes(mixes->GetDelayPatchFlags(9, false)), (std::vector<int>{0, 1 << (9 % 8), 0}));

    ASSERT_FALSE(Channels()->GetDCAChannels().isEmpty());
    Select(Channels()->GetDCAChannels().first());
    EXPECT_EQ(mixes->GetChannel(), mix) << "a DCA is no channel of the form";
}

// On the PEQ page of input 3: the panel names input 3's EQ; an entry stored as "vocal" and recalled after the EQ
// changed brings back the band and the coefficient words the DSP had; an empty name is refused; the same name asks
// before it overwrites and "No" leaves the entry; a factory entry recalls but does not overwrite; after a change
// of the libraries no row is selected and Recall asks for one.
TEST_F(ProcessingLibraryTest, ThePEQPanelStoresAndRecallsTheChannelsEQ)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    PressSelect(3);
    Processing()->ShowPEQTab();
    Settle();
    auto* page = dynamic_cast<cParametricForm*>(Processing()->GetPage(cProcessingForm::PAGE_PEQ));
    ASSERT_NE(page, nullptr);
    cLibraryForm* panel = page->GetLibraryPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->GetLibraryType(), "PEQ");
    EXPECT_EQ(panel->GetObjectNames(), QStringList{Channels()->GetChannel(STRIP_INPUT, 2)->GetPEQAudioObjectName()});
    const std::string eq = ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 2) + " - Intermediate";

    SendToEngine(eq, kEQIntermediateGain + 1, {0x86, 0x00});
    ULONG target = 0;
    const std::array<ULONG, 5> stored = MailboxWords(2, target);
    ASSERT_EQ(target, cMardoDSPs::GetEquateValue(SYMBOL_INPUT_PEQ_COEFFICIENTS) + 20 * 2 + 5 * 1) << "band 1";

    Touches::Tap(panel->GetButton("mStoreNewButton"));
    TypeAndApply(panel->GetKeyboard(), QString());
    EXPECT_TRUE(panel->GetEmptyNamePopup()->IsDisplayed());
    Touches::Answer(panel->GetEmptyNamePopup(), 0);
    Touches::Tap(panel->GetButton("mStoreNewButton"));
    TypeAndApply(panel->GetKeyboard(), QStringLiteral("vocal"));
    ASSERT_TRUE(LibrariesIdle());
    Settle(4);
    const int row = RowOf(panel->GetPainters(), QStringLiteral("vocal"));
    ASSERT_GE(row, 0);

    SendToEngine(eq, kEQIntermediateGain + 1, {0x7D, 0x00});
    ASSERT_EQ(EngineBand(2, 1).mGain, -3 * 256);
    ASSERT_NE(MailboxWords(2, target), stored);
    Touches::TapRow(panel->GetList(), row);
    Touches::Tap(panel->GetButton("mRecallButton"));
    ASSERT_TRUE(LibrariesIdle());
    Settle(4);
    EXPECT_EQ(EngineBand(2, 1).mGain, 6 * 256);
    EXPECT_EQ(MailboxWords(2, target), stored) << "band 1's words as stored";
    EXPECT_EQ(target, cMardoDSPs::GetEquateValue(SYMBOL_INPUT_PEQ_COEFFICIENTS) + 20 * 2 + 5 * 1);

    // The same name: the question, and "No" leaves the stored EQ as it was.
    SendToEngine(eq, kEQIntermediateGain + 1, {0x7D, 0x00});
    Touches::Tap(panel->GetButton("mStoreNewButton"));
    TypeAndApply(panel->GetKeyboard(), QStringLiteral("vocal"));
    ASSERT_NE(panel->GetOverwriteQuestion(), nullptr);
    EXPECT_TRUE(panel->GetOverwriteQuestion()->IsDisplayed());
    EXPECT_EQ(panel->GetOverwriteQuestion()->GetMessage(), "vocal will lose old settings.\nContinue?");
    const sLibraryKey key(QStringLiteral("vocal"), LIBRARY_LOCATION_USER, QStringLiteral("PEQ"));
    const tLibraryData before = Libraries()->GetCopyOfLibraryDataList(key);
    Touches::Answer(panel->GetOverwriteQuestion(), 1);
    ASSERT_TRUE(LibrariesIdle());
    EXPECT_EQ(Libraries()->GetCopyOfLibraryDataList(key), before);
    // "Yes" on the Overwrite button's question takes the EQ of now.
    Touches::TapRow(panel->GetList(), RowOf(panel->GetPainters(), key.mName));
    Touches::Tap(panel->GetButton("mOverwriteButton"));
    Touches::Answer(panel->GetOverwriteQuestion(), 0);
    ASSERT_TRUE(LibrariesIdle());
    EXPECT_NE(Libraries()->GetCopyOfLibraryDataList(key), before);

    // A factory entry: recall yes, overwrite no.
    sLibrary factory;
    factory.mKey = sLibraryKey(QStringLiteral("Bright"), LIBRARY_LOCATION_FACTORY, QStringLiteral("PEQ"));
    factory.mData = before;
    ASSERT_TRUE(Libraries()->AddLibraryToList(factory));
    panel->RefreshLibraryList();
    EXPECT_EQ(panel->GetList()->GetSelectedIndex() >= 0 && panel->GetList()->GetSelectedItem(), false)
        << "no row selected after a refresh";
    Touches::Tap(panel->GetButton("mRecallButton"));
    EXPECT_TRUE(panel->GetRecallErrorPopup()->IsDisplayed());
    EXPECT_EQ(panel->GetRecallErrorPopup()->GetMessage(), "Select a library");
    Touches::Answer(panel->GetRecallErrorPopup(), 0);
    Touches::TapRow(panel->GetList(), RowOf(panel->GetPainters(), factory.mKey.mName, LIBRARY_LOCATION_FACTORY));
    EXPECT_TRUE(panel->GetButton("mRecallButton")->isEnabled());
    EXPECT_FALSE(panel->GetButton("mOverwriteButton")->isEnabled());
    Touches::Tap(panel->GetButton("mRecallButton"));
    ASSERT_TRUE(LibrariesIdle());
    Settle(4);
    EXPECT_EQ(EngineBand(2, 1).mGain, 6 * 256) << "the factory entry holds the stored EQ";
    EXPECT_EQ(panel->GetList()->GetItemCount(), 2);
    EXPECT_LT(RowOf(panel->GetPainters(), factory.mKey.mName, LIBRARY_LOCATION_FACTORY),
              RowOf(panel->GetPainters(), key.mName))
        << "ordered by name, case ignored";
}

// On input 3's compressor page the panel stores the compressor and its side-chain filter as "squash"; with the
// threshold and the filter changed by another screen, the row tapped and Recall bring both back onto the engine's
// blocks. The gate page's panel names the input's gate and its side-chain filter.
TEST_F(ProcessingLibraryTest, TheCompressorPanelStoresAndRecallsTheChannelsCompressor)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    PressSelect(3);
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    Processing()->ShowCompTab();
    Settle();
    auto* page = dynamic_cast<cCompressorForm*>(Processing()->GetPage(cProcessingForm::PAGE_COMP));
    ASSERT_NE(page, nullptr);
    cLibraryForm* panel = page->GetLibraryPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->GetLibraryType(), "COMP");
    EXPECT_EQ(panel->GetObjectNames(),
              (QStringList{third->GetCompAudioObjectName(), third->GetCompSCFAudioObjectName()}));
    const auto status = [this](const QString& object) {
        cRecordingListener asker("Library Test Asker", 2);
        const cNetObject* block = Router()->FindObject(object.toStdString().c_str());
        return block ? EngineProbes::StatusOf(asker, *block, [this] { Settle(2); }) : std::vector<UBYTE>();
    };
    const auto threshold = [&] {
        const std::vector<UBYTE> bytes = status(third->GetCompAudioObjectName());
        return bytes.size() > 8 ? static_cast<GAIN>((bytes[7] << 8) | bytes[8]) : GAIN(0x7FFF);
    };
    SendToEngine("Channel Selector", 8235, {0x6C, 0x00}); // -20 dB
    SendToEngine("Channel Selector", 8229, {0x4E, 0x00}); // side-chain high-pass
    ASSERT_EQ(threshold(), -20 * 256);
    const std::vector<UBYTE> filter = status(third->GetCompSCFAudioObjectName());

    Touches::Tap(panel->GetButton("mStoreNewButton"));
    TypeAndApply(panel->GetKeyboard(), QStringLiteral("squash"));
    ASSERT_TRUE(LibrariesIdle());
    Settle(4);
    const int row = RowOf(panel->GetPainters(), QStringLiteral("squash"));
    ASSERT_GE(row, 0);
    const sLibraryKey key(QStringLiteral("squash"), LIBRARY_LOCATION_USER, QStringLiteral("COMP"));
    EXPECT_EQ(Libraries()->GetCopyOfLibraryDataList(key).size(), 2u) << "the compressor and its filter";

    SendToEngine("Channel Selector", 8235, {0x7B, 0x00}); // -5 dB
    SendToEngine("Channel Selector", 8229, {0x60, 0x00});
    ASSERT_EQ(threshold(), -5 * 256);
    ASSERT_NE(status(third->GetCompSCFAudioObjectName()), filter);
    Touches::TapRow(panel->GetList(), row);
    Touches::Tap(panel->GetButton("mRecallButton"));
    ASSERT_TRUE(LibrariesIdle());
    Settle(4);
    EXPECT_EQ(threshold(), -20 * 256);
    EXPECT_EQ(status(third->GetCompSCFAudioObjectName()), filter);
    EXPECT_TRUE(page->GetField("mCompThresholdTextField")->GetText().startsWith("-20"))
        << page->GetField("mCompThresholdTextField")->GetText().toStdString();

    Processing()->ShowGateTab();
    Settle();
    auto* gate = dynamic_cast<cGateForm*>(Processing()->GetPage(cProcessingForm::PAGE_GATE));
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(gate->GetLibraryPanel(), nullptr);
    EXPECT_EQ(gate->GetLibraryPanel()->GetLibraryType(), "GATE");
    EXPECT_EQ(gate->GetLibraryPanel()->GetObjectNames(),
              (QStringList{third->GetGateAudioObjectName(), third->GetGateSCFAudioObjectName()}));
}

// The GEQ page's panel names the mix's graphic EQ.
TEST_F(ProcessingLibraryTest, TheGEQPanelNamesTheMixsGraphicEQ)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* mix = Channels()->GetActiveMixChannels().first();
    Select(mix);
    Processing()->ShowGEQTab();
    Settle();
    auto* page = dynamic_cast<cGraphicEQForm*>(Processing()->GetPage(cProcessingForm::PAGE_GEQ));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetLibraryPanel(), nullptr);
    EXPECT_EQ(page->GetLibraryPanel()->GetLibraryType(), "GEQ");
    EXPECT_EQ(page->GetLibraryPanel()->GetObjectNames(), QStringList{mix->GetGEQAudioObjectName()});
    EXPECT_TRUE(page->GetLibraryPanel()->GetButton("mStoreNewButton")->isEnabled());
}

// Without a selected row Overwrite is off and a confirmed overwrite shows its refusal; Store New with a console
// entry's name asks first and "Yes" re-creates it from the channel of now; Overwrite on a stick entry moves it to
// the console, unless the console has an entry of that name, when the stick entry stays; a change of user closes
// the area.
TEST_F(ProcessingLibraryTest, OverwritingAChannelEntryTakesTheChannelOfNowOntoTheConsole)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    Select(Channels()->GetChannel(STRIP_INPUT, 1));
    cChannelLibraryForm* library = OverviewLibrary(cProcessingForm::PAGE_INPUT_OVERVIEW);
    ASSERT_NE(library, nullptr);
    const QString type = QStringLiteral("Input");
    const auto add = [this](const char* name, eLibraryLocation location) {
        sLibrary entry;
        entry.mKey = sLibraryKey(QString::fromLatin1(name), location, QStringLiteral("Input"));
        entry.mData = {QByteArray(1, '\x03')};
        return Libraries()->AddLibraryToList(entry);
    };
    ASSERT_TRUE(add("drums", LIBRARY_LOCATION_USER));
    ASSERT_TRUE(add("stage", LIBRARY_LOCATION_USB));
    ASSERT_TRUE(add("drums", LIBRARY_LOCATION_USB));
    library->RefreshLibraryList();
    Touches::Tap(library->GetButton("mLibraryButton"));
    ASSERT_TRUE(library->IsPopupShown());

    EXPECT_FALSE(library->GetButton("mOverwriteButton")->isEnabled()) << "no row selected";
    EXPECT_FALSE(library->GetButton("mRecallButton")->isEnabled());
    library->OverwriteSelectedLibrary();
    EXPECT_TRUE(library->GetOverwriteErrorPopup()->IsDisplayed());
    EXPECT_EQ(library->GetOverwriteErrorPopup()->GetTitle(), "Overwrite Input Library Error");
    Touches::Answer(library->GetOverwriteErrorPopup(), 0);

    Touches::Tap(library->GetButton("mStoreButton"));
    TypeAndApply(library->GetKeyboard(), QStringLiteral("drums"));
    ASSERT_NE(library->GetOverwriteQuestion(), nullptr);
    ASSERT_TRUE(library->GetOverwriteQuestion()->IsDisplayed());
    auto* selected = dynamic_cast<cLibraryListWidgetPainter*>(library->GetList()->GetSelectedItem());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetKey(), sLibraryKey(QStringLiteral("drums"), LIBRARY_LOCATION_USER, type))
        << "the console's entry of the name is selected";
    Touches::Answer(library->GetOverwriteQuestion(), 0);
    ASSERT_TRUE(LibrariesIdle());
    Settle(4);
    sLibrary entry;
    ASSERT_TRUE(Libraries()->FindLibrary(sLibraryKey(QStringLiteral("drums"), LIBRARY_LOCATION_USER, type), &entry));
    EXPECT_GE(entry.mData.size(), 8) << "stored afresh from input 2";

    Touches::TapRow(library->GetList(), RowOf(library->GetPainters(), QStringLiteral("stage"), LIBRARY_LOCATION_USB));
    Touches::Tap(library->GetButton("mOverwriteButton"));
    Touches::Answer(library->GetOverwriteQuestion(), 0);
    ASSERT_TRUE(LibrariesIdle());
    Settle(4);
    EXPECT_FALSE(Libraries()->FindLibrary(sLibraryKey(QStringLiteral("stage"), LIBRARY_LOCATION_USB, type)));
    EXPECT_TRUE(Libraries()->FindLibrary(sLibraryKey(QStringLiteral("stage"), LIBRARY_LOCATION_USER, type)));

    Touches::TapRow(library->GetList(), RowOf(library->GetPainters(), QStringLiteral("drums"), LIBRARY_LOCATION_USB));
    Touches::Tap(library->GetButton("mOverwriteButton"));
    Touches::Answer(library->GetOverwriteQuestion(), 0);
    ASSERT_TRUE(LibrariesIdle());
    EXPECT_TRUE(Libraries()->FindLibrary(sLibraryKey(QStringLiteral("drums"), LIBRARY_LOCATION_USB, type)))
        << "the console has a \"drums\": the stick's stays";

    emit Profiles()->CurrentUserChanged(0);
    Settle(2);
    EXPECT_FALSE(library->IsPopupShown());
    EXPECT_EQ(library->GetButton("mLibraryButton")->GetCurrentState(), 0);
}
