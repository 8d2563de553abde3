// The processing screen's pages in the gallery: the real dialog of a whole console in this process (the engine and
// the surface on the simulated boards), rendered at 800 x 600 with the page of the selected channel: the delay
// page for a mono input, for a stereo input (its tab of the second 24) and for a mix, with delays set on the
// engine, and the delay page's "SETUP" menu open; the routing page's direct-output source menu; the GEQ page for a
// stereo group (its bands set, a spectrum on the analyser), in the hybrid look and for a mono aux; the PEQ page for
// a mono input, a stereo input (and its "OPTIONS" menu) and a mix, with bands set through the channel selector;
// the pre-amp page for a mono input, a stereo input and a mix; the MIDI strip page and its keyboard;
// the pre-amp, delay and insert tiles of the overview screens; the insert page of an input with effect unit 2
// inserted, of a stereo group on sockets (applied, then edited to the same socket on both sides) and its unassign
// question; the FX Unit page of an FX return whose unit runs a hall.

#include "Gallery.h"

#include "Common/Audio/Effects/FXDefinitionTypes.h"
#include "Common/Audio/Processing/Insert.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/GraphicEQFreqResponseGraph.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Keyboards/HexKeyboardForm.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/Holder/OruUIChannelListeners.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/Support/ApplicationUtility.h"
#include "Oru-Core/TouchScreen/Forms/CustomMIDIForm.h"
#include "Oru-Core/TouchScreen/Forms/DelayUnitsForm.h"
#include "Oru-Core/TouchScreen/Processing/DelayOverviewForm.h"
#include "Oru-Core/TouchScreen/Processing/DirectOutSourceSelectMenu.h"
#include "Oru-Core/TouchScreen/Processing/FXUnitForm.h"
#include "Oru-Core/TouchScreen/Processing/GraphicEQForm.h"
#include "Oru-Core/TouchScreen/Processing/InputDelayForm.h"
#include "Oru-Core/TouchScreen/Processing/InsertForm.h"
#include "Oru-Core/TouchScreen/Processing/InsertOverviewForm.h"
#include "Oru-Core/TouchScreen/Processing/MIDIStripForm.h"
#include "Oru-Core/TouchScreen/Processing/MixDelayForm.h"
#include "Oru-Core/TouchScreen/Processing/PreampOverviewForm.h"
#include "Oru-Core/TouchScreen/Processing/RoutingForm.h"
#include "Oru-Core/TouchScreen/Processing/RoutingWidget.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/RoutingManager.h"
#include "Oru-Core/UIModel/Channels/RoutingManager.h"
#include "kit/FXStatusBytes.h"
#include <QApplication>
#include <QMouseEvent>
#include "Common/AddressBook/EngineObjectNames.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/TouchScreen/Forms/LibraryForm.h"
#include "Oru-Core/TouchScreen/Processing/ChannelLibraryForm.h"
#include "Oru-Core/TouchScreen/Processing/PEQOptionsForm.h"
#include "Oru-Core/TouchScreen/Processing/ParametricForm.h"
#include "Oru-Core/TouchScreen/Processing/PreampForm.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "kit/RecordingListener.h"
#include "kit/ShellFixture.h"
#include "kit/Touches.h"

#include <QParallelAnimationGroup>
#include <QThread>

#include <memory>
#include <vector>

namespace
{
class ProcessingGallery : public cShellFixture
{
protected:
    static void SetUpTestSuite() { cApplicationUtility::LoadApplicationFonts(); }
    static void TearDownTestSuite() { cApplicationUtility::RemoveApplicationFonts(); }

    cProcessingForm* Processing() const { return mDialog->GetProcessingHandler()->GetForm(); }
    cChannel* Channel(eChannelStripType type, UBYTE number) const
    {
        return cOruUIManagerHolder::Instance()->GetChannelManager()->GetChannel(type, number);
    }
    void Select(cChannel* channel)
    {
        cOruUIManagerHolder::Instance()->SetSelectedChannel(channel);
        Settle(2);
    }
    void Name(cChannel* channel, const char* name)
    {
        cOruUIManagerHolder::Instance()->GetNameColourManager()->SetName(channel->GetChannelStripKey(),
                                                                         QString::fromLatin1(name));
    }
    void SetDelay(const QByteArray& object, UWORD samples)
    {
        cRecordingListener screen("Gallery Screen", 2);
        screen.Send(Router()->FindObject(object.constData())->GetHandle(), cDelayPage::kDelayParameter,
                    {static_cast<UBYTE>(samples >> 8), static_cast<UBYTE>(samples & 0xFF)});
        Settle(2);
    }
    // A value of the selected channel's processing, set through the channel selector as the surface would.
    void SendToSelector(UWORD method, const std::vector<UBYTE>& data)
    {
        SendToChannelSelector("Gallery Screen", method, data, 2);
    }
    static std::vector<UBYTE> Word(UWORD value) { return {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)}; }
    // Band b (0 LF to 3 HF) of the selected channel's EQ: gain in dB, frequency code, width index.
    void SetBand(int band, double gain, UWORD frequency, UWORD width)
    {
        const auto base = static_cast<UWORD>(8209 + 4 * band);
        SendToSelector(static_cast<UWORD>(base + 1), Word(frequency));
        SendToSelector(static_cast<UWORD>(base + 2), Word(static_cast<UWORD>(0x8000 + gain * 256)));
        SendToSelector(base, Word(static_cast<UWORD>(width * 256)));
    }
    void SaveScreen(const char* name)
    {
        // A page waiting for the system builder looks again after a millisecond.
        for (int i = 0; i < 4; ++i)
        {
            QThread::msleep(2);
            Settle(1);
        }
        Gallery::Save(*mDialog, QString::fromLatin1(name));
    }
};
} // namespace

// The input delay page: input 3 selected (its field on the encoder), a few delays set, in milliseconds; then a
// stereo pair selected, which brings the second tab, in metres.
TEST_F(ProcessingGallery, InputDelay)
{
    ASSERT_TRUE(StartConsole());
    Name(Channel(STRIP_INPUT, 0), "Kick In");
    Name(Channel(STRIP_INPUT, 2), "Snare Top");
    Name(Channel(STRIP_INPUT, 44), "Keys");
    Settle();
    SetDelay("Delay, Input Channel 01 - Intermediate", 96);
    SetDelay("Delay, Input Channel 03 - Intermediate", 480);
    SetDelay("Delay, Input Channel 45 - Intermediate", 4094);
    Select(Channel(STRIP_INPUT, 2));
    Processing()->ShowDelayTab();
    SaveScreen("input-delay-mono");
    auto* page = dynamic_cast<cInputDelayForm*>(Processing()->GetPage(cProcessingForm::PAGE_INPUT_DELAY));
    ASSERT_NE(page, nullptr);
    Select(Channel(STRIP_INPUT, 44));
    page->GetDelayUnitsForm()->GetInputUnits()->SetCurrentIndex(1);
    SaveScreen("input-delay-stereo-metres");
    page->GetContextMenu()->Open();
    if (QAbstractAnimation* animation = page->GetContextMenu()->GetAnimation())
    {
        animation->setCurrentTime(animation->totalDuration());
    }
    SaveScreen("input-delay-setup-menu");
    // Closed before the console goes: an open menu hands the toolbar's button back to a window already half gone.
    page->GetContextMenu()->ForceClose();
    Settle(2);
}

// The mix delay page with a main selected: the mains tab; then an aux selected: the auxes tab.
TEST_F(ProcessingGallery, MixDelay)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* main = nullptr;
    cChannel* aux = nullptr;
    for (cChannel* mix : cOruUIManagerHolder::Instance()->GetChannelManager()->GetActiveMixChannels())
    {
        const int tab = cMixDelayForm::MixTabOf(mix->GetChannelStripType());
        main = !main && tab == cMixDelayForm::MIX_TAB_MAINS ? mix : main;
        aux = !aux && tab == cMixDelayForm::MIX_TAB_AUXES ? mix : aux;
    }
    ASSERT_TRUE(main && aux);
    SetDelay(QByteArray("Delay, Mix Channel ") + QByteArray::number(main->GetIndex() + 1).rightJustified(2, '0') +
                 " - Intermediate",
             2400);
    Select(main);
    Processing()->ShowDelayTab();
    SaveScreen("mix-delay-main");
    Select(aux);
    SaveScreen("mix-delay-auxes");
}

// The routing page: input 3 on its Aux tab with the first aux's tile touched (the Send panel on it, a few sends
// on at their levels); inputs 45/46 (a stereo pair: pan on the tiles and the panel); the first aux's page on its
// Input tab with input 3's tile touched; a DCA's page with its fader-to-zero panel; the pair's Direct Out tab.
TEST_F(ProcessingGallery, RoutingPage)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannelManager* channels = cOruUIManagerHolder::Instance()->GetChannelManager();
    const QList<cChannel*> auxes = channels->GetChannels(STRIP_MONO_AUX);
    cRecordingListener screen("Gallery Screen", 2);
    const UWORD levels[] = {0x8000, 0x7400, 0x6A00, 0x5800};
    for (int input : {2, 44})
    {
        for (int i = 0; i < 4 && i < auxes.size(); ++i)
        {
            const auto offset = static_cast<UWORD>(30 * input + auxes.at(i)->GetBusNumber());
            const UWORD level = levels[(i + input) % 4];
            screen.Send(Router()->FindObject("Input Mixer")->GetHandle(), static_cast<UWORD>(0x2800 + offset),
                        {static_cast<UBYTE>(level >> 8), static_cast<UBYTE>(level & 0xFF)});
            screen.Send(Router()->FindObject("Input Mixer")->GetHandle(), static_cast<UWORD>(0x1CC0 + offset),
                        {static_cast<UBYTE>(i != 3)});
        }
    }
    Settle(2);
    Name(Channel(STRIP_INPUT, 2), "Vocal");
    Name(auxes.first(), "Wedge 1");
    const auto open = [this](cChannel* channel, int category, cChannel* touched) {
        Select(channel);
        Processing()->ShowRoutingTab();
        Settle();
        auto* page = dynamic_cast<cRoutingForm*>(Processing()->GetPage(cProcessingForm::PAGE_ROUTING));
        if (!page)
        {
            return;
        }
        if (page->GetCategoryTab(category))
        {
            page->GetTabWidget()->RequestTabChange(page->GetCategoryTab(category));
            Settle(2);
        }
        if (cRoutingWidget* tile = page->TileOf(touched))
        {
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            {
                QMouseEvent touch(type, QPoint(20, 30), tile->mapToGlobal(QPoint(20, 30)), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(tile, &touch);
            }
            Settle(2);
        }
    };
    open(Channel(STRIP_INPUT, 2), ROUTING_AUXES, auxes.first());
    SaveScreen("routing-mono-input");
    open(Channel(STRIP_INPUT, 44), ROUTING_AUXES, auxes.value(1));
    SaveScreen("routing-stereo-input");
    if (auto* page = dynamic_cast<cRoutingForm*>(Processing()->GetPage(cProcessingForm::PAGE_ROUTING)))
    {
        screen.Send(Router()->FindObject("Direct Output, Input Channel 45")->GetHandle(), 4097, {0x7B, 0x00});
        page->GetTabWidget()->RequestTabChange(page->GetDirectOutTab());
        Settle(3);
        SaveScreen("routing-direct-out");
    }
    open(auxes.first(), ROUTING_INPUTS, Channel(STRIP_INPUT, 2));
    SaveScreen("routing-mix");
    open(channels->GetDCAChannels().first(), ROUTING_GROUPS, nullptr);
    SaveScreen("routing-dca");
}

// The direct-output source menu on its own, bound to "Global Direct Outputs": "Post Delay" chosen elsewhere and
// the outputs following the fader.
TEST_F(ProcessingGallery, DirectOutSourceMenu)
{
    ASSERT_TRUE(StartConsole());
    std::unique_ptr<QWidget> sheet(Gallery::NewForm(QStringLiteral("Direct output source"), QSize(290, 213)));
    auto* menu = new cDirectOutSourceSelectMenu(Managers(), sheet.get());
    menu->move(10, 30);
    Settle();
    cRecordingListener other("Gallery Other Unit", 2);
    other.Send(Router()->FindObject("Global Direct Outputs")->GetHandle(), 0x1000, {7});
    other.Send(Router()->FindObject("Global Direct Outputs")->GetHandle(), 0x1001, {1});
    Settle(4);
    Gallery::Save(*sheet, QStringLiteral("direct-out-source-menu"));
}

// The GEQ page: the first stereo group selected on the surface, a few bands boosted and cut through the channel
// selector, the EQ in and a spectrum handed to the analyser; then the hybrid type chosen,
// which gives the faders its look; then a mono aux selected (a mono output meter).
TEST_F(ProcessingGallery, GraphicEQ)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* group = Channel(STRIP_STEREO_GROUP, 0);
    ASSERT_NE(group, nullptr);
    cOruUIManagerHolder::Instance()->GetChannelSelectListener()->SelectChannel(group->GetChannelStripKey());
    Settle(3);
    Processing()->ShowGEQTab();
    Settle();
    auto* page = dynamic_cast<cGraphicEQForm*>(Processing()->GetPage(cProcessingForm::PAGE_GEQ));
    ASSERT_NE(page, nullptr);
    cRecordingListener screen("Gallery Screen", 2);
    const UWORD selector = Router()->FindObject("Channel Selector")->GetHandle();
    const struct
    {
        int mBand;
        double mDecibels;
    } bands[] = {{2, 4.5}, {3, 6.0}, {9, -3.0}, {14, -7.5}, {15, -9.0}, {21, 3.0}, {25, 5.0}};
    for (const auto& band : bands)
    {
        const auto gain = static_cast<UWORD>(0x8000 + static_cast<int>(band.mDecibels * 256));
        screen.Send(selector, static_cast<UWORD>(cGraphicEQForm::kSelectorBandGain + band.mBand),
                    {static_cast<UBYTE>(gain >> 8), static_cast<UBYTE>(gain & 0xFF)});
    }
    screen.Send(selector, cGraphicEQForm::kSelectorInOut, {1});
    Settle(12);
    // A spectrum falling toward the highs, the band at 100 Hz the loudest.
    std::vector<UBYTE> block(64, 0);
    for (int meter = 0; meter < 30; ++meter)
    {
        const int band = meter - cGraphicEQFreqResponseGraph::kFirstMeter;
        const GAIN level = band < 0 ? GAIN(-12288) : static_cast<GAIN>(-1800 - band * 260 - (band % 3) * 400 + (band == 5 ? 1400 : 0));
        block[static_cast<size_t>(2 * meter)] = static_cast<UBYTE>(static_cast<UWORD>(level) >> 8);
        block[static_cast<size_t>(2 * meter + 1)] = static_cast<UBYTE>(static_cast<UWORD>(level) & 0xFF);
    }
    block[cRTAWidgetDriver::kBlockPeakBandOffset] = 5 + cGraphicEQFreqResponseGraph::kFirstMeter;
    cRTAWidgetDriver* analyser = page->GetGraph()->GetDriver();
    screen.Send(analyser->GetHandle(), cRTAWidgetDriver::M_SHOW_PEAK_BAND, {1});
    screen.Send(analyser->GetHandle(), cRTAWidgetDriver::M_BLOCK, block);
    Settle(3);
    SaveScreen("geq-stereo-group");
    page->GetTypeList()->SetCurrentIndex(3);
    Settle(4);
    SaveScreen("geq-hybrid-type");
    Select(Channel(STRIP_MONO_AUX, 0));
    SaveScreen("geq-mono-aux");
}

// The PEQ page: input 3 with a low shelf, a cut, a presence lift and a high shelf and its high-pass filter in;
// a stereo pair with the bands filled separately; a mix (no high-pass section) with its bands bypassed.
TEST_F(ProcessingGallery, PEQPage)
{
    ASSERT_TRUE(StartConsole());
    Name(Channel(STRIP_INPUT, 2), "Snare Top");
    Settle();
    SelectOnScreen(Channel(STRIP_INPUT, 2));
    Processing()->ShowPEQTab();
    Settle();
    auto* page = dynamic_cast<cParametricForm*>(Processing()->GetPage(cProcessingForm::PAGE_PEQ));
    ASSERT_NE(page, nullptr);
    SendToSelector(8227, {1}); // LF low shelf
    SendToSelector(8228, {2}); // HF high shelf
    SetBand(0, 4.0, 21399, 8);   // 100 Hz
    SetBand(1, -6.0, 28702, 10); // 300 Hz
    SetBand(2, 5.0, 44010, 12);  // 3 kHz
    SetBand(3, 3.0, 52013, 8);   // 10 kHz
    // The high-pass filter at 80 Hz, switched in, set on its intermediate as another editor would.
    {
        cRecordingListener screen("Gallery Screen", 2);
        const UWORD handle = Router()->FindObject("Highpass Filter Input Channel 03 - Intermediate")->GetHandle();
        screen.Send(handle, 0x1002, Word(19915));
        screen.Send(handle, 0x1001, {0});
        Settle(3);
    }
    SendToSelector(8225, {0});
    page->GetGraph()->ExternalSelectPEQBand(2);
    SaveScreen("peq-input-mono");

    Name(Channel(STRIP_INPUT, 44), "Keys");
    SelectOnScreen(Channel(STRIP_INPUT, 44));
    SetBand(0, -3.0, 20000, 8);
    SetBand(1, 7.5, 33000, 16);
    SetBand(2, -9.0, 46000, 4);
    SetBand(3, 2.0, 54000, 8);
    page->GetOptionsForm()->SetFillCurves(true);
    SaveScreen("peq-input-stereo-separate-curves");
    page->GetOptionsForm()->SetFillCurves(false);
    page->GetOptionsMenu()->Open();
    if (QAbstractAnimation* animation = page->GetOptionsMenu()->GetAnimation())
    {
        animation->setCurrentTime(animation->totalDuration());
    }
    SaveScreen("peq-options-menu");
    page->GetOptionsMenu()->ForceClose();
    Settle(2);

    cChannel* mix = cOruUIManagerHolder::Instance()->GetChannelManager()->GetActiveMixChannels().first();
    SelectOnScreen(mix);
    Processing()->ShowPEQTab();
    Settle(2);
    SetBand(0, 6.0, 22000, 8);
    SetBand(1, -4.0, 30000, 12);
    SetBand(2, 3.0, 42000, 8);
    SetBand(3, -5.0, 50000, 8);
    SendToSelector(8225, {1});
    SaveScreen("peq-mix-bypassed");
}

// The pre-amp page: input 3 on a local socket with its pre-amp at 32 dB, pad and 48 V on, trim at +3 dB and the
// high-pass filter in at 80 Hz; a stereo input on a pair of local sockets (the stereo source list); an aux's
// Ext In tab (no high-pass section, no surface option).
TEST_F(ProcessingGallery, PreampPage)
{
    ASSERT_TRUE(StartConsole());
    Name(Channel(STRIP_INPUT, 2), "Vocal");
    Name(Channel(STRIP_INPUT, 44), "Keys");
    Settle();
    // Selected on the screen and on the channel selector, as the surface's select key does.
    const auto select = [this](cChannel* channel) {
        Select(channel);
        const sChannelStripKey key = channel->GetChannelStripKey();
        SendToSelector(8280, {static_cast<UBYTE>(key.mType), key.mNumber, channel->GetIndex()});
    };
    const QList<cSocket*>& local =
        cOruUIManagerHolder::Instance()->GetSocketManager()->GetSockets(SOCKET_LOCATION_LOCAL, true);
    ASSERT_GE(local.size(), 4);
    Channel(STRIP_INPUT, 2)->SetInputSources(local.at(1)->GetSendPoint(), nullptr);
    Channel(STRIP_INPUT, 44)->SetInputSources(local.at(2)->GetSendPoint(), local.at(3)->GetSendPoint());
    LinkAll(2000);
    Settle(4);
    select(Channel(STRIP_INPUT, 2));
    Processing()->ShowPreampTab();
    Settle();
    ASSERT_NE(dynamic_cast<cPreampForm*>(Processing()->GetPage(cProcessingForm::PAGE_PREAMP)), nullptr);
    SendToSelector(8184, Word(0x8000 + 32 * 256));
    SendToSelector(8185, Word(0x8000 + 3 * 256));
    SendToSelector(8186, {1});
    SendToSelector(8187, {1});
    {
        cRecordingListener screen("Gallery Screen", 2);
        const UWORD handle = Router()->FindObject("Highpass Filter Input Channel 03 - Intermediate")->GetHandle();
        screen.Send(handle, 0x1002, Word(19915));
        screen.Send(handle, 0x1001, {0});
        screen.Send(handle, 0x1003, {1});
        Settle(3);
    }
    // The selector tells the page the high-pass filter's values when the channel is selected.
    select(Channel(STRIP_INPUT, 0));
    select(Channel(STRIP_INPUT, 2));
    SaveScreen("preamp-input-mono");

    // The source list on "Rack FX", not applied yet: Apply and Cancel offered.
    auto* preamp = dynamic_cast<cPreampForm*>(Processing()->GetPage(cProcessingForm::PAGE_PREAMP));
    cListSelectionWidget* sources = preamp->GetSourceList(false);
    Touches::Tap(sources);
    Settle(2);
    ASSERT_NE(sources->GetPopup(), nullptr);
    SaveScreen("preamp-source-list");
    Touches::TapRow(sources->GetPopup()->GetList(), 3);
    Settle(4);
    SaveScreen("preamp-source-not-applied");
    Touches::Tap(preamp->GetSwitch("mCancelButton"));
    Settle(4);

    // The high-pass filter's slope list, open.
    auto* slopes = dynamic_cast<cListSelectionWidget*>(preamp->Widget("mHPFTypeCombo"));
    ASSERT_NE(slopes, nullptr);
    Touches::Tap(slopes);
    Settle(2);
    ASSERT_NE(slopes->GetPopup(), nullptr);
    SaveScreen("preamp-slope-list");
    slopes->ClosePopup();
    Settle(2);

    // Input 3 on Trim on Surface: the pad touched asks first.
    {
        cRecordingListener screen("Gallery Screen", 2);
        screen.Send(Router()->FindObject(ObjectName(OBJECT_PREAMP_OPTION_MANAGER))->GetHandle(), 0x1002, {1});
        Settle(4);
    }
    Touches::Tap(preamp->GetSwitch("mPadSwitch"));
    Settle(2);
    SaveScreen("preamp-trim-on-surface-warning");
    Touches::Answer(preamp->GetWarningPopup(), 1);
    Settle(2);

    preamp->GetOptionsMenu()->Open();
    if (QAbstractAnimation* animation = preamp->GetOptionsMenu()->GetAnimation())
    {
        animation->setCurrentTime(animation->totalDuration());
    }
    SaveScreen("preamp-options-menu");
    preamp->GetOptionsMenu()->ForceClose();
    Settle(2);

    select(Channel(STRIP_INPUT, 44));
    SendToSelector(8184, Word(0x8000 + 18 * 256));
    SaveScreen("preamp-input-stereo");

    cChannel* aux = nullptr;
    for (cChannel* mix : cOruUIManagerHolder::Instance()->GetChannelManager()->GetActiveMixChannels())
    {
        const eChannelStripType type = mix->GetChannelStripType();
        if (!aux && (type == STRIP_MONO_AUX || type == STRIP_STEREO_AUX))
        {
            aux = mix;
        }
    }
    ASSERT_NE(aux, nullptr);
    select(aux);
    Processing()->ShowExtInTab();
    Settle(2);
    SaveScreen("preamp-mix");
}

// The library panels: the PEQ page's panel with a factory, a console and a stick entry (the console's selected);
// the input overview page's channel library open over the page with its entries and the pre-amp switch.
TEST_F(ProcessingGallery, Libraries)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cLibraryManager* libraries = cOruUIManagerHolder::Instance()->GetLibraryManager();
    const struct
    {
        const char* mName;
        eLibraryLocation mLocation;
        const char* mType;
    } entries[] = {{"Bright", LIBRARY_LOCATION_FACTORY, "PEQ"}, {"vocal", LIBRARY_LOCATION_USER, "PEQ"},
                   {"Live", LIBRARY_LOCATION_USB, "PEQ"},       {"Kick", LIBRARY_LOCATION_FACTORY, "Input"},
                   {"drums", LIBRARY_LOCATION_USER, "Input"},   {"snare", LIBRARY_LOCATION_USER, "Input"},
                   {"Choir", LIBRARY_LOCATION_USB, "Input"}};
    for (const auto& entry : entries)
    {
        sLibrary library;
        library.mKey = sLibraryKey(QString::fromLatin1(entry.mName), entry.mLocation, QString::fromLatin1(entry.mType));
        libraries->AddLibraryToList(library);
    }
    Name(Channel(STRIP_INPUT, 2), "Snare Top");
    Select(Channel(STRIP_INPUT, 2));
    Processing()->ShowPEQTab();
    Settle();
    auto* page = dynamic_cast<cParametricForm*>(Processing()->GetPage(cProcessingForm::PAGE_PEQ));
    ASSERT_NE(page, nullptr);
    cLibraryForm* panel = page->GetLibraryPanel();
    panel->RefreshLibraryList();
    panel->SelectLibrary(sLibraryKey(QStringLiteral("vocal"), LIBRARY_LOCATION_USER, QStringLiteral("PEQ")));
    SaveScreen("peq-library-panel");

    ASSERT_TRUE(Touches::TapTab(Processing()->GetTabWidget(), Processing()->GetTab(cProcessingForm::TAB_INPUT_OVERVIEW)));
    Settle(2);
    cFormBase* overview = Processing()->GetPage(cProcessingForm::PAGE_INPUT_OVERVIEW);
    ASSERT_NE(overview, nullptr);
    auto* library = overview->findChild<cChannelLibraryForm*>(QStringLiteral("mLibraryPanel"));
    ASSERT_NE(library, nullptr);
    library->RefreshLibraryList();
    library->GetButton("mLibraryButton")->SetState(1);
    Settle(2);
    library->SelectLibrary(sLibraryKey(QStringLiteral("drums"), LIBRARY_LOCATION_USER, QStringLiteral("Input")));
    SaveScreen("channel-library-open");
}

// The MIDI strip page: MIDI strip 4 with messages entered on its rows (the fader's with the variable byte, the mute
// latching), then the fader row's hexadecimal keyboard open over the page.
TEST_F(ProcessingGallery, MIDIStripPage)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    Select(Channel(STRIP_MIDI_STRIP, 3));
    Settle();
    auto* page = dynamic_cast<cMIDIStripForm*>(Processing()->GetPage(cProcessingForm::PAGE_MIDI_STRIP));
    ASSERT_NE(page, nullptr);
    const std::vector<std::vector<UBYTE>> messages = {
        {0xB3, 0x07, 0xFF}, {0xB3, 0x0A, 0xFF}, {0xB3, 0x5B, 0xFF}, {}, {0xF0, 0x43, 0x10, 0x4C, 0xFF, 0xF7},
        {0x93, 0x3C, 0xFF}, {0x93, 0x3E, 0xFF}, {0xC3, 0x05}};
    for (int row = 0; row < cMIDIStripForm::kRows; ++row)
    {
        cCustomMIDIForm* box = page->GetMessageBox(row);
        box->SetMIDIString(messages[static_cast<size_t>(row)]);
        Settle(1);
        emit box->FormControlsChanged();
    }
    Touches::Tap(page->GetLocalSwitch(5));
    SaveScreen("midi-strip-page");
    Touches::Tap(page->GetMessageBox(0)->GetDisplay());
    SaveScreen("midi-strip-keyboard");
}

// The pre-amp, delay and insert tiles of the overview screens at their overview sizes: input 3 on local socket 2
// with +30 dB of gain and 48 V, 4800 samples of delay in feet, bypassed, and its insert patched and bypassed;
// beside them the insert and delay tiles of a mix with an unpatched insert.
TEST_F(ProcessingGallery, OverviewTiles)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    QWidget board;
    board.resize(645, 394);
    auto* preamp = new cPreampOverviewForm(Managers(), &board);
    preamp->setGeometry(5, 5, 310, 252);
    preamp->Setup(QStringLiteral("Input"), QStringLiteral("Preamp"));
    const QList<cSocket*>& local =
        cOruUIManagerHolder::Instance()->GetSocketManager()->GetSockets(SOCKET_LOCATION_LOCAL, true);
    Channel(STRIP_INPUT, 2)->SetInputSources(local.at(1)->GetSendPoint(),
                                             local.at(1)->GetSendPoint());
    LinkAll(2000);
    QPalette dark = board.palette();
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    board.setPalette(dark);
    board.setAutoFillBackground(true);
    auto* delay = new cDelayOverviewForm(Managers(), &board);
    delay->setGeometry(320, 262, 156, 127);
    delay->Setup(QStringLiteral("Input"));
    auto* insert = new cInsertOverviewForm(Managers(), &board);
    insert->setGeometry(320, 5, 156, 252);
    insert->Setup(QStringLiteral("Input"));
    board.show();
    SelectOnScreen(Channel(STRIP_INPUT, 2));
    cRecordingListener screen("Gallery Screen", 2);
    screen.Send(Router()->FindObject("Delay Settings")->GetHandle(), 4096, {2});
    SetDelay("Delay, Input Channel 03 - Intermediate", 4800);
    screen.Send(Router()->FindObject("Delay, Input Channel 03 - Intermediate")->GetHandle(), 4097, {1});
    {
        cRegistryLocker lock;
        dynamic_cast<cInsertNetObject*>(Router()->FindObject("Insert, Input Channel 03"))->SetAssigned(true);
    }
    Settle(2);
    SendToSelector(8207, {1});
    SendToSelector(8184, Word(0x8000 + 30 * 256));
    SendToSelector(8186, {1});
    SendToSelector(8185, Word(0x8000 - 3 * 256));
    auto* mixInsert = new cInsertOverviewForm(Managers(), &board);
    mixInsert->setGeometry(484, 5, 156, 252);
    auto* mixDelay = new cDelayOverviewForm(Managers(), &board);
    mixDelay->setGeometry(484, 262, 156, 127);
    mixInsert->show();
    mixDelay->show();
    mixInsert->Setup(QStringLiteral("Mix"));
    mixDelay->Setup(QStringLiteral("Mix"));
    mixInsert->InsertSignaledAssigned(false);
    Gallery::Save(board, QStringLiteral("overview-tiles"));
}

// The input overview of input 3 (on local socket 2, +30 dB and 48 V, its LM band +6 dB, the compressor at
// -20 dB in 16 VU, 4800 samples of delay) and the mix overview of the first mix (a GEQ of the proportional-Q type
// with a few bands moved).
TEST_F(ProcessingGallery, OverviewScreens)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* third = Channel(STRIP_INPUT, 2);
    const QList<cSocket*>& local =
        cOruUIManagerHolder::Instance()->GetSocketManager()->GetSockets(SOCKET_LOCATION_LOCAL, true);
    third->SetInputSources(local.at(1)->GetSendPoint(), local.at(1)->GetSendPoint());
    LinkAll(2000);
    SelectOnScreen(third);
    Settle();
    SendToSelector(8184, Word(0x8000 + 30 * 256));
    SendToSelector(8186, {1});
    SetBand(1, 6, 20000, 2);
    SetBand(3, -4, 48000, 1);
    SendToSelector(8235, Word(0x8000 - 20 * 256));
    SendToSelector(8241, {5});
    SetDelay("Delay, Input Channel 03 - Intermediate", 4800);
    SaveScreen("overview-input");

    cChannel* mix = cOruUIManagerHolder::Instance()->GetChannelManager()->GetActiveMixChannels().value(0);
    SelectOnScreen(mix);
    Settle();
    SendToSelector(8276, {1});
    for (int band = 0; band < 28; band += 3)
    {
        SendToSelector(static_cast<UWORD>(8247 + band), Word(static_cast<UWORD>(0x8000 + ((band % 7) - 3) * 512)));
    }
    SaveScreen("overview-mix");
}

// The insert page: input 4 with effect unit 2 inserted and bypassed; a stereo group sent to local outputs and
// returned from an input socket pair, then edited so that both sides go to one socket ("Same as Left"); the
// unassign question.
TEST_F(ProcessingGallery, InsertPage)
{
    ASSERT_TRUE(StartConsole());
    Name(Channel(STRIP_INPUT, 3), "Snare");
    Settle();
    const auto select = [this](cChannel* channel) {
        Select(channel);
        const sChannelStripKey key = channel->GetChannelStripKey();
        SendToSelector(8280, {static_cast<UBYTE>(key.mType), key.mNumber, channel->GetIndex()});
    };
    cFXUnit* unit = cOruUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(1);
    Channel(STRIP_INPUT, 3)->SetInserts(
        {unit->GetAudioRecievePoint(0), unit->GetAudioRecievePoint(1), unit->GetAudioSendPoint(0), unit->GetAudioSendPoint(1)});
    cSocketManager* sockets = cOruUIManagerHolder::Instance()->GetSocketManager();
    const QList<cSocket*>& outputs = sockets->GetOutputSockets();
    const QList<cSocket*>& inputs = sockets->GetInputSockets();
    ASSERT_GE(outputs.size(), 34);
    ASSERT_GE(inputs.size(), 56);
    cChannel* group = Channel(STRIP_STEREO_GROUP, 0);
    ASSERT_NE(group, nullptr);
    group->SetInserts({outputs.at(24)->GetRecievePoint(), outputs.at(25)->GetRecievePoint(), inputs.at(48)->GetSendPoint(),
                       inputs.at(49)->GetSendPoint()});
    LinkAll(2000);
    Settle(6);
    select(Channel(STRIP_INPUT, 3));
    Processing()->ShowInsertTab();
    Settle();
    auto* page = dynamic_cast<cInsertForm*>(Processing()->GetPage(cProcessingForm::PAGE_INSERT));
    ASSERT_NE(page, nullptr);
    SendToSelector(8207, {1});
    SaveScreen("insert-input-rack-fx");

    select(group);
    Processing()->ShowInsertTab();
    Settle(6);
    SaveScreen("insert-stereo-group-sockets");
    // The right side moved onto the left one's socket on the page, not applied.
    Touches::Tap(page->GetValue("mSendRightSocketValue"));
    Settle(2);
    for (int detent = 0; detent < 40 && page->GetValue("mSendRightSocketValue")->GetText().trimmed() !=
                                            page->GetValue("mSendLeftSocketValue")->GetText().trimmed();
         ++detent)
    {
        mProcessingBoard->TurnRotary(39, -1);
        Settle(2);
    }
    Settle(4);
    SaveScreen("insert-stereo-group-same-as-left");

    Touches::Tap(page->GetSwitch("mCancelButton"));
    Settle(4);
    Touches::Tap(page->GetSwitch("mUnassignSwitch"));
    Settle(2);
    ASSERT_TRUE(page->GetUnassignPopup()->IsDisplayed());
    SaveScreen("insert-unassign-question");
    // Unassigned: "Unassigned" stands under the level heading.
    Touches::Answer(page->GetUnassignPopup(), 0);
    Settle(8);
    SaveScreen("insert-unassigned");
}

// The FX Unit page: FX return 5 selected, its unit (3) running a hall, the unit's library below the panel.
TEST_F(ProcessingGallery, FXUnitPage)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    {
        cRecordingListener editor("Gallery FX Editor", 8);
        editor.Send(Router()->FindObject("FX Manager 03")->GetHandle(), M_ALL_SET_CURRENT_STORE,
                    FXStatus::Bytes(3, IFX_PROG_HALL, "Big Hall", {}));
        ASSERT_TRUE(RunUntil([] {
            return cOruUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(2)->GetProgramType() == IFX_PROG_HALL;
        }));
        Settle(6);
    }
    Select(cOruUIManagerHolder::Instance()->GetChannelManager()->GetFXReturnChannels().at(4));
    Touches::TapTab(Processing()->GetTabWidget(), Processing()->GetTab(cProcessingForm::TAB_FX_UNIT));
    Settle(6);
    auto* page = dynamic_cast<cFXUnitForm*>(Processing()->GetPage(cProcessingForm::PAGE_FX_UNIT));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->GetPanel(2) && page->GetPanel(2)->isVisible());
    SaveScreen("fx-unit-return-hall");
    // FX send 1: unit 1 as the console starts.
    Select(cOruUIManagerHolder::Instance()->GetChannelManager()->GetFXSendChannels().at(0));
    Settle(6);
    SaveScreen("fx-unit-send-first-unit");
}
