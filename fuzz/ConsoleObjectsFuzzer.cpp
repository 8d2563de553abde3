// Fuzz target: messages from other units into every network object of a whole console. The process builds
// the console once, as the program does: the application object (engine root, surface, metering and device
// status repeaters, connection table, discovery) on the simulated DSP board with a MADI card fitted and on the
// simulated surface boards; its first enquiry completed; the user interface's managers and their holder; the
// objects the screens make (the network interface, the stage-box link's MAC address page, a mirror of the
// scene safes, the processing screen's insert and delay tiles, its MIDI strip page and direct-output source
// menu, the metering screen's source menus and its follower of the metering sources, the MIDI setup page, the FX
// unit page's panel of the memory test program, the factory embedded recall test dialog); and,
// each on a simulated board of its own, a Pallo card's and a mini multi-out card's objects, so that the statuses
// of every card with objects are there. Then every object in the registry is a target.
//
// Each run is what connections from other units could deliver: a list of steps, each a tick (a first byte of
// 7 modulo 8: the boards serviced and the action tick delivered), a message, or a message to every object (a
// first byte of 0xFE). A message: its first byte, the target as a word (modulo the number of objects listed at
// the start, in handle order), the method as in FuzzMessages.h (kind byte and value word; the own kinds 1 and 2
// are the status methods), the connection it arrives on (a byte, 1 to 16), the source handle (a word counted
// from the first object's handle), then the length-counted data. A message to every object has no target word
// and goes to each object of the registry at that moment, in handle order, its method made for each as for one
// target: a seed of these reaches every object's handler whatever the handles are. Messages reach the registry
// as a connection hands over what it received. Every 64 runs, the connections that sent framework methods
// (links, deletes) close, so every object forgets their links, as when another unit goes.
//
// Building the console takes seconds, so the console lives for the whole process and carries the state of
// earlier runs (as a console on a network does); a finding may need the runs before it to show again. Besides
// the sanitizers, the run checks that the bus drains after every step.
// fuzz/make-seeds writes seeds in this layout.

#include "FuzzMessages.h"
#include "FuzzNetwork.h"
#include "FuzzTarget.h"

#include "Common/Audio/BoardLink/FPGALoader.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/IO/OptionCardManager.h"
#include "Common/Audio/IO/RivloMACAddressNetObject.h"
#include "Common/Audio/MIDI/TCPMidiServer.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/QT/NetworkConnection.h"
#include "KivNet/QT/TCPConnection.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Meters/MeteringSourcesSlaveQObject.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/FXUnits/SDRAMTestFXControlUnits.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FXForm.h"
#include "Oru-Core/TouchScreen/Forms/MeteringSourceSelectMenu.h"
#include "Oru-Core/TouchScreen/Processing/DelayOverviewForm.h"
#include "Oru-Core/TouchScreen/Processing/DirectOutSourceSelectMenu.h"
#include "Oru-Core/TouchScreen/Processing/InsertOverviewForm.h"
#include "Oru-Core/TouchScreen/Processing/MIDIStripForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupPages.h"
#include "Oru-Core/TouchScreen/Shell/UserInterfaceDialog.h"
#include "Oru-Core/UIModel/Devices/NetworkInterface.h"
#include "Oru-Core/UIModel/Model/SceneSafesNetObject.h"
#include "Oru-Firmware/OruApplication.h"
#include "Oru-Firmware/TestingModules/EmbeddedPatchRecallTestDialog.h"
#include "Platform/CommandRunner.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/SimulatedBoard.h"
#include "kit/SimulatedMotorBoard.h"
#include "kit/SimulatedSurfaceBoard.h"
#include "kit/TempSystemRoot.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>
#include <set>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 32;
constexpr int kLinkTicks = 400;
constexpr UWORD kConnections = 16;
constexpr int kRunsPerClosing = 64;
// The first byte of a message step that goes to every object.
constexpr std::uint8_t kToEveryObject = 0xFE;
// The cards' identities in a board's card slot.
constexpr std::uint8_t kMADICard = 4;
constexpr std::uint8_t kPalloCard = 3;
constexpr std::uint8_t kMiniMultiOutCard = 6;
constexpr unsigned long kCardSRAMSize = 0x10000;

using FuzzSupport::Fail;

// The screens' listener of the scene safes mirror; what it hears does not matter here.
class cQuietSafesListener : public cSceneSafesNetObjectListener
{
public:
    void AllSafesReceived() override {}
    void InputChannelSafeUpdated(UBYTE, UBYTE, UBYTE) override {}
    void FXUnitSafeUpdated(UBYTE, UBYTE, UBYTE) override {}
    void FXReturnSafeUpdated(UBYTE, UBYTE, UBYTE) override {}
    void FXSendSafeUpdated(UBYTE, UBYTE, UBYTE) override {}
    void MixChannelSafeUpdated(UBYTE, UBYTE, UBYTE) override {}
    void DCASafeUpdated(UBYTE, UBYTE, UBYTE) override {}
    void OtherSafeUpdated(UBYTE, UBYTE) override {}
    void SoftkeySafeUpdated(UBYTE, UBYTE) override {}
    void MIDISafeUpdated(UBYTE, UBYTE, UBYTE) override {}
    void RemotePreAmpSafeUpdated(UBYTE, UBYTE) override {}
};

// A card fitted on a simulated board of its own, with its manager and battery-backed memory, and its objects.
class cExtraCard
{
public:
    cExtraCard(const cTempSystemRoot& root, std::uint8_t identity, const char* node, const char* memory)
        : mBoard(QString::fromLatin1(node))
    {
        mBoard.SetOptionCard(identity);
        mManager = std::make_unique<cUSBManager>(node);
        mSRAM = std::make_unique<cBatteryBackedSRAMManager>(root.Path(QString::fromLatin1(memory)), kCardSRAMSize,
                                                            true);
        mCard = std::make_unique<cOptionCardManager>(mManager.get(), *mSRAM);
        mCard->CreateCardObjects();
    }

    void Service() { mManager->ServicePeriodicDrivers(); }

private:
    cSimulatedBoard mBoard;
    std::unique_ptr<cUSBManager> mManager;
    std::unique_ptr<cBatteryBackedSRAMManager> mSRAM;
    std::unique_ptr<cOptionCardManager> mCard;
};

// The console of the process, never taken down (its objects are reachable to the end).
class cConsole
{
public:
    cConsole()
    {
        cMardoDSPs::SetTimings(sDSPStartupTimings{0, 0, 0, 0, 0, 0});
        cFPGALoader::SetInitWaitLimitMs(20);
        cUSBManager::SetReplyTimeoutMs(100);
        cTCPMidiServerThread::SetDefaultPort(0);
        cCommandRunner::SetInstance(&mRunner);
        mRunner.SetScriptedResult(QStringLiteral("lsusb"), cSandboxCommandRunner::CodecPresentLsusb());
        mBoard.SetOptionCard(kMADICard);

        cOruApplication* application = cOruApplication::Instance();
        if (application->GetStatus() != 0)
        {
            Fail("the console did not start on the simulated boards");
        }
        application->InitialEnquiryComplete();
        application->CreateUserInterface();
        const cUserInterfaceDialog* dialog = application->GetUserInterfaceDialog();
        MakeScreens(dialog ? dialog->GetManagerHolder() : nullptr);
        {
            cRegistryLocker lock;
            cNetworkInterface::Instance();
            mMACAddresses = std::make_unique<cRivloMACAddressNetObject>();
            mSafes = std::make_unique<cSceneSafesNetObject>("Fuzz Scene Safes Mirror", &mSafesListener, nullptr,
                                                            sMixerConfigurationSettings(), 10);
            mCards.push_back(std::make_unique<cExtraCard>(mRoot, kPalloCard, "/dev/kiv_usb_fuzz_card",
                                                          "/home/ubuntu/Data/SRAM/Fuzz Card"));
            mCards.push_back(std::make_unique<cExtraCard>(mRoot, kMiniMultiOutCard, "/dev/kiv_usb_fuzz_card_2",
                                                          "/home/ubuntu/Data/SRAM/Fuzz Card 2"));
        }
        Link();

        cRegistryLocker lock;
        for (UWORD handle = 1; handle <= cRegistryRouter::kNumberOfHandles; ++handle)
        {
            if (GetRegistryRouter()->GetObject(handle))
            {
                mHandles.push_back(handle);
            }
        }
        if (mHandles.empty())
        {
            Fail("the console registered no objects");
        }
        if (qEnvironmentVariableIsSet("ORU_FUZZ_LIST_OBJECTS"))
        {
            ListObjects();
        }
    }

    // Ticks until the system builder has made every link it can.
    static void Link()
    {
        for (int tick = 0; tick < kLinkTicks && GetSystemBuilder()->IsLinking(); ++tick)
        {
            PostActionTick();
            FuzzSupport::Drain();
        }
    }

    // A tick as the action-tick thread makes it: the boards serviced, then the tick delivered.
    void Tick()
    {
        cOruApplication::Instance()->TickHook();
        for (const std::unique_ptr<cExtraCard>& card : mCards)
        {
            card->Service();
        }
        PostActionTick();
        FuzzSupport::Drain();
    }

    // A message step to the object the input names, or (everyone) to every object of the list in turn.
    void Deliver(cFuzzInput& input, bool everyone)
    {
        const UWORD target = everyone ? 0 : input.Word();
        const UBYTE kind = static_cast<UBYTE>(input.Byte() % 6);
        const UWORD value = input.Word();
        const UWORD connection = static_cast<UWORD>(1 + input.Byte() % kConnections);
        const UWORD source =
            static_cast<UWORD>((mHandles.front() + input.Word()) % (cRegistryRouter::kNumberOfHandles + 1));
        const QByteArray data = input.Counted();
        if (!everyone)
        {
            Deliver(mHandles[target % mHandles.size()], kind, value, connection, source, data);
            return;
        }
        // The objects there are now: earlier steps may have made some (a card's, a soft key's).
        std::vector<UWORD> handles;
        {
            cRegistryLocker lock;
            for (UWORD handle = 1; handle <= cRegistryRouter::kNumberOfHandles; ++handle)
            {
                if (GetRegistryRouter()->GetObject(handle))
                {
                    handles.push_back(handle);
                }
            }
        }
        for (UWORD handle : handles)
        {
            Deliver(handle, kind, value, connection, source, data);
        }
    }

    void Deliver(UWORD handle, UBYTE kind, UWORD value, UWORD connection, UWORD source, const QByteArray& data)
    {
        cKivNetMessage message;
        message.mDestination = handle;
        {
            cRegistryLocker lock;
            const cNetObject* object = GetRegistryRouter()->GetObject(handle);
            message.mMethod = (kind == 1 || kind == 2) ? FuzzSupport::StatusMethod(kind, value)
                                                       : FuzzSupport::SharedMethod(kind, value, object);
        }
        message.mSource = source;
        FuzzSupport::SetMessageData(message, data);
        // Only the framework's methods make an object remember another unit's object.
        if (message.mMethod <= M_TEST_PRINT_MESS_POOLS)
        {
            mLinkingConnections.insert(connection);
        }
        DeliverReceivedKivNetMessage(&message, connection);
        FuzzSupport::Drain();
    }

    // One run: its steps; every so many runs, the connections that linked close and every object forgets them.
    void Run(cFuzzInput& input)
    {
        for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
        {
            const std::uint8_t op = input.Byte();
            if (op % 8 == 7)
            {
                Tick();
            }
            else
            {
                Deliver(input, op == kToEveryObject);
            }
        }
        // Closing a connection visits every parameter of every object, so the units that linked go every
        // so many runs.
        if (++mRunsSinceClosing >= kRunsPerClosing)
        {
            mRunsSinceClosing = 0;
            cRegistryLocker lock;
            for (UWORD connection : mLinkingConnections)
            {
                GetRegistryRouter()->ConnectionClosed(connection);
            }
            mLinkingConnections.clear();
        }
        FuzzSupport::Drain();
        mEvents.Clear();
    }

private:
    // The screens' parts whose objects hear the engine, made as the screens make them when they are opened, with
    // the managers' holder the touch screen was made with.
    void MakeScreens(cOruUIManagerHolder* holder)
    {
        const QString prefix = QStringLiteral("Fuzz Overview");
        auto* insert = new cInsertOverviewForm(holder);
        insert->Setup(prefix);
        auto* delay = new cDelayOverviewForm(holder);
        delay->Setup(prefix);
        mScreens.emplace_back(insert);
        mScreens.emplace_back(delay);
        mScreens.emplace_back(new cMIDIStripForm(holder));
        mScreens.emplace_back(new cDirectOutSourceSelectMenu(holder));
        cExternalControllerManagerBase* controller = holder ? holder->GetExternalControllerManager() : nullptr;
        mScreens.emplace_back(new cMeteringSourceSelectMenu(0, controller, nullptr));
        mScreens.emplace_back(new cMeteringSourceSelectMenu(1, controller, nullptr));
        mScreens.emplace_back(SetupPages::Row(SETUP_PAGE_MIDI).mMake(holder));
        mScreens.emplace_back(new cSDRAMTestV4FXControlUnit(cFXForm::PanelContext(holder), "Fuzz FX Page", nullptr,
                                                                FirstFXUnit()));
        mScreens.emplace_back(new cEmbeddedPatchRecallTestDialog(nullptr));
        cRegistryLocker lock;
        mMeteringSources = std::make_unique<cMeteringSourcesSlaveQObject>("Fuzz Metering Sources Follower");
    }

    // The screens' first FX unit, whose page shows the panel of its program; null when there is none.
    static cFXUnit* FirstFXUnit()
    {
        cRegistryLocker lock;
        for (UWORD handle = 1; handle <= cRegistryRouter::kNumberOfHandles; ++handle)
        {
            if (auto* unit = dynamic_cast<cFXUnit*>(GetRegistryRouter()->GetObject(handle)))
            {
                return unit;
            }
        }
        return nullptr;
    }

    // Which objects (and of which classes) the target reaches, one line each on standard error.
    void ListObjects() const
    {
        for (UWORD handle : mHandles)
        {
            const cNetObject* object = GetRegistryRouter()->GetObject(handle);
            int status = 0;
            char* name = abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status);
            std::fprintf(stderr, "object %u %s: %s\n", handle, status == 0 ? name : typeid(*object).name(),
                         object->GetName());
            std::free(name);
        }
    }

    cTempSystemRoot mRoot;
    cEventCapture mEvents;
    cSandboxCommandRunner mRunner;
    cSimulatedBoard mBoard;
    cSimulatedSurfaceBoard mProcessingBoard;
    cSimulatedMotorBoard mMotorBoard;
    cQuietSafesListener mSafesListener;
    std::unique_ptr<cRivloMACAddressNetObject> mMACAddresses;
    std::unique_ptr<cSceneSafesNetObject> mSafes;
    std::vector<std::unique_ptr<cExtraCard>> mCards;
    std::vector<std::unique_ptr<QWidget>> mScreens;
    std::unique_ptr<cMeteringSourcesSlaveQObject> mMeteringSources;
    std::vector<UWORD> mHandles;
    std::set<UWORD> mLinkingConnections;
    int mRunsSinceClosing = 0;
};

cConsole* gConsole = nullptr;

// The console keeps what earlier runs gave it, so a run that allocates more than it frees is the rule here, not
// a leak: the fuzzer's leak check after such runs (a second run and a scan of the whole heap each time) is left
// off. Leaks are still looked for when the process ends.
void LeaveOutLeakChecksBetweenRuns(int* argc, char*** argv)
{
    static std::vector<char*> arguments;
    static char flag[] = "-detect_leaks=0";
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + (*argc > 0 ? 1 : 0), flag);
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();
}

void StartProcess(int* argc, char*** argv)
{
    LeaveOutLeakChecksBetweenRuns(argc, argv);
    // The console makes the touch screen's managers, whose members include widgets.
    FuzzSupport::StartWidgetApplication(argc, argv);
    FuzzNetwork::UseOwnPorts();
    cNetworkConnection::InstallAsConnectionTable();
    CreateRegistry();
    gConsole = new cConsole;
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &StartProcess;

void FuzzTarget::Run(cFuzzInput& input)
{
    gConsole->Run(input);
}
