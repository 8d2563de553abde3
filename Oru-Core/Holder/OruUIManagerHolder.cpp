#include "Oru-Core/Holder/OruUIManagerHolder.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/OruSurfaceHardwareDiscovery.h"
#include "Common/Surface/OruSurface.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Pictures/AMMImages.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"
#include "Oru-Core/Components/Services/BlockingPermissions.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Components/Services/RightsWatch.h"
#include "Oru-Core/FXUnits/CompSkinImages.h"
#include "Oru-Core/FXUnits/FXGUIIdentity.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/Holder/OruUIChannelListeners.h"
#include "Oru-Core/Managers/UIBankSwitcherManager.h"
#include "Oru-Core/Managers/UICopyPasteResetManager.h"
#include "Oru-Core/Managers/UICustomRotaryManager.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/Managers/UIOptionCardManager.h"
#include "Oru-Core/Managers/UISoftControlManager.h"
#include "Oru-Core/Managers/UIUnitNameManager.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/RoutingManager.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"
#include "Oru-Core/UIModel/Devices/UIFirmwareVersions.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/CustomMeteringManager.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "Oru-Core/UIModel/Storage/QuickNameManager.h"
#include "Oru-Core/UIModel/Storage/ScenePlaylistManager.h"
#include "Oru-Core/UIModel/Storage/SceneShowProxy.h"
#include "Oru-Core/UIModel/Storage/ShowManager.h"
#include "Platform/CommandRunner.h"
#include "Platform/SystemRoot.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>

#include <mutex>

namespace
{
std::mutex& CreationMutex()
{
    static std::mutex mutex;
    return mutex;
}

constexpr int kCommandTimeoutMs = 30000;
} // namespace

std::atomic<cOruUIManagerHolder*> cOruUIManagerHolder::sInstance{nullptr};

cOruUIManagerHolder* cOruUIManagerHolder::Instance()
{
    if (cOruUIManagerHolder* holder = sInstance.load(std::memory_order_acquire))
    {
        return holder;
    }
    std::lock_guard<std::mutex> lock(CreationMutex());
    if (cOruUIManagerHolder* holder = sInstance.load(std::memory_order_acquire))
    {
        LOG_ERROR("ORUUIManagerHolder creation contested. access may NULL");
        return holder;
    }
    // Set up first, published after: a caller on another thread waits on the mutex or sees the finished
    // holder, never one whose set-up is still under way.
    auto* holder = new cOruUIManagerHolder();
    holder->Initialise();
    sInstance.store(holder, std::memory_order_release);
    return holder;
}

cOruUIManagerHolder* cOruUIManagerHolder::ExistingInstance()
{
    return sInstance.load(std::memory_order_acquire);
}

void cOruUIManagerHolder::DestroyInstance()
{
    cOruUIManagerHolder* holder = nullptr;
    {
        std::lock_guard<std::mutex> lock(CreationMutex());
        holder = sInstance.exchange(nullptr, std::memory_order_acq_rel);
    }
    delete holder;
}

cOruUIManagerHolder::cOruUIManagerHolder()
    : QObject(nullptr)
{
}

void cOruUIManagerHolder::Initialise()
{
    cOruUIUtility::BuildLabelTables();
    mLabelTables = cUndo([] { cOruUIUtility::ReleaseLabelTables(); });
    qRegisterMetaType<eTFTSwitchStates>("eTFTSwitchStates");
    qRegisterMetaType<eScreenState>("eScreenState");
    // The effect panels' texts, before anything that builds a panel.
    cFXGUIIdentity::Initialise();
    mFXGUIIdentity = cUndo([] { cFXGUIIdentity::Release(); });
    // The quick names are made by their first user (a keyboard, a show's files) and go with the holder, in their
    // place among the managers.
    mQuickNames = cUndo([] { cQuickNameManager::DestroyInstance(); });
    mRoutingManager = std::make_unique<cRoutingManager>();
    {
        cRegistryLocker lock;
        mUIFirmwareVersions.reset(new cUIFirmwareVersions);
        for (size_t i = 0; i < mCustomMeteringManagers.size(); ++i)
        {
            const UBYTE index = static_cast<UBYTE>(i);
            mCustomMeteringManagers[i].reset(
                new cCustomMeteringManager(cCustomMeteringManager::NameOf(index).constData(), index, this));
            // Made while the holder is being set up, before anyone can ask for it: the holder connects them.
            connect(this, &cOruUIManagerHolder::MixerConfigurationChanged, mCustomMeteringManagers[i].get(),
                    &cCustomMeteringManager::MixerConfigurationChanged);
        }
    }
    // The effect-panel name tables, the image sets and the other resident members are built here as their
    // classes come.
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application)
    {
        return;
    }
    // The holder lives on the event loop's thread, whichever thread asked for it first.
    if (thread() != application->thread())
    {
        moveToThread(application->thread());
    }
    // Widgets and pictures belong to the event loop's thread: made there (at once when that is this thread; a
    // holder deleted before the event loop ran takes the pending call with it).
    QMetaObject::invokeMethod(
        this, [this] { CreateScreenMembers(); }, Qt::AutoConnection);
    application->installEventFilter(this);
    mServiceKeys = cUndo([this] {
        if (QCoreApplication* running = QCoreApplication::instance())
        {
            running->removeEventFilter(this);
        }
    });
    // No mouse pointer on the touch screen; the cursor belongs to the event loop's thread.
    QMetaObject::invokeMethod(
        application, [] { QApplication::setOverrideCursor(QCursor(Qt::BlankCursor)); }, Qt::AutoConnection);
}

void cOruUIManagerHolder::CreateScreenMembers()
{
    // Every picture decoded once, before the first screen is built.
    cImageManager::Instance();
    // The effect panels' pictures before anything that shows a panel.
    mFXImages = std::make_unique<cFXImages>();
    mCompSkinImages = std::make_unique<cCompSkinImages>();
    mAMMImages = std::make_unique<cAMMImages>();
    cAMMImages::Install(mAMMImages.get());
    mExternalControllerManager.reset(new cExternalControllerManager);
    mSwitchStyleManager = std::make_unique<cSwitchStyleManager>();
    cExternalControllerManager* controllers = mExternalControllerManager.get();
    cComponentManagers::SetExternalControllerQuery([controllers] { return controllers->HasExternalController(); });
    cComponentManagers::SetSwitchStyleManager(mSwitchStyleManager.get());
    cFormShell::SetExternalControllerManager(controllers);
    cTabWidget::SetExternalControl([controllers] { return controllers->GetConnectedWidget(); },
                                   [controllers] { controllers->DisconnectCurrentWidget(); });
    mScreenMembersInstalled = cUndo([] {
        cComponentManagers::SetExternalControllerQuery(nullptr);
        cFormShell::SetExternalControllerManager(nullptr);
        cTabWidget::SetExternalControl(nullptr, nullptr);
        cComponentManagers::SetSwitchStyleManager(nullptr);
    });
}

// The managers go with the members, last to first (OruUIManagerHolder.h).
cOruUIManagerHolder::~cOruUIManagerHolder() = default;

const cOruSurfaceHardwareDiscoveryBase& cOruUIManagerHolder::GetSurfaceHardwareDiscovery() const
{
    if (const cOruSurfaceHardwareDiscoveryBase* discovery = mSurface ? mSurface->GetHardwareDiscovery() : nullptr)
    {
        return *discovery;
    }
    static const cOruSurfaceHardwareDiscovery withoutBoard(nullptr);
    return withoutBoard;
}

void cOruUIManagerHolder::InitialEnquiryComplete(eApplicationMode mode, const cOruSurfaceHardwareDiscoveryBase* surface)
{
    // A second set of network objects would clash with the first by name; the application calls this once.
    if (mUserProfileManager)
    {
        LOG_ERROR("InitialEnquiryComplete called again; the managers exist already");
        return;
    }
    const cOruSurfaceHardwareDiscovery withoutBoard(nullptr);
    if (!surface)
    {
        surface = &withoutBoard;
    }
    cOruUIUtility::BuildInputChannelLabelTables();
    const QString unitPathPrefix = QString::fromStdString(cChannelModelConfiguration::Current()->UnitPathPrefix());
    {
        cRegistryLocker lock;
        mNameColourManager.reset(new cUINameColourManager(unitPathPrefix));
        // The channels, points and sockets read their names and colours here.
        cUINameColourManager* const names = mNameColourManager.get();
        cChannelNameColourSource::Install(names);
        mNameColourSource = cUndo([names] {
            cRegistryLocker namesLock;
            cChannelNameColourSource::Uninstall(names);
        });
        mBankSwitcherManager.reset(new cUIBankSwitcherManager(cUIBankSwitcherManager::LayoutOf(*surface)));
        mCustomRotaryManager.reset(new cUICustomRotaryManager());
        mSoftControlManager.reset(
            new cUISoftControlManager(cUISoftControlManager::kObjectName, ObjectName(OBJECT_SURFACE_SOFT_CONTROLS),
                                      surface->GetNumberOfUserSwitches(), surface->GetNumberOfUserLEDs()));
        mCopyPasteResetManager.reset(new cUICopyPasteResetManager());
        mUserProfileManager.reset(new cUIUserProfileManager(unitPathPrefix));
        mOptionCardManager.reset(new cUIOptionCardManager(unitPathPrefix));
        mUnitNameManager.reset(new cUIUnitNameManager());
        mPointManager.reset(new cAudioSendRecievePointManager(cAudioSendRecievePointManager::kObjectName));
        mLibraryManager.reset(new cLibraryManager());
    }
    cAudioSendRecievePointManager* const points = mPointManager.get();
    mChannelManager.reset(new cChannelManager(points));
    cComponentManagers::SetChannelManager(mChannelManager.get());
    mChannelManagerInstalled = cUndo([] {
        cRegistryLocker lock;
        cComponentManagers::SetChannelManager(nullptr);
    });
    // The effect rack's units take their points from the manager and patch their outputs to the FX return
    // channels, which exist now.
    mFXRack.reset(new cFXRack(points));
    cFXRack* const rack = mFXRack.get();
    rack->Attach(unitPathPrefix.toLatin1().constData());
    // The show manager's members reach the preferences and the scene side, so those come first; the cue list goes
    // to the scene intermediate.
    mScenePlaylistManager.reset(new cScenePlaylistManager());
    cScenePlaylistManager* cueList = mScenePlaylistManager.get();
    {
        cRegistryLocker lock;
        mSceneProxy.reset(new cPatchManagerShowProxy(unitPathPrefix));
        mPreferencesManager.reset(new cPreferencesManager());
        std::array<cCustomMeteringManager*, cCustomMeteringManager::kViews> meteringViews{};
        for (size_t i = 0; i < meteringViews.size(); ++i)
        {
            meteringViews[i] = mCustomMeteringManagers[i].get();
        }
        mShowManager.reset(new cShowManager(cShowManager::sServices{mLibraryManager.get(), mPreferencesManager.get(),
                                                                    mSceneProxy.get(), meteringViews,
                                                                    [this] { return GetUserInterfaceDialog(); }}));
        mPatchIntermediate.reset(new cPatchIntermediate(unitPathPrefix.toLatin1(), cueList, [cueList] {
            QVector<int> positions;
            for (UWORD entry : cueList->Entries())
            {
                positions.append(entry == cScenePlaylistManager::kEmpty ? -1 : entry);
            }
            return positions;
        }));
        cPatchIntermediate* const intermediate = mPatchIntermediate.get();
        cComponentManagers::SetPatchIntermediate(intermediate);
        mPatchIntermediateInstalled = cUndo([intermediate] {
            cRegistryLocker intermediateLock;
            if (cComponentManagers::GetPatchIntermediate() == intermediate)
            {
                cComponentManagers::SetPatchIntermediate(nullptr);
            }
        });
    }
    cShowManager* const shows = mShowManager.get();
    if (mode == APPLICATION_MODE_CONSOLE)
    {
        shows->LinkToEditor();
    }
    // The dialog frees its hidden pages before a recall: connected now when it exists, else once it is made.
    connect(this, &cOruUIManagerHolder::UserInterfaceDialogCreated, shows, &cShowManager::UserInterfaceDialogCreated);
    // A recalled show brings its own scene folder, with its own current cue list.
    connect(shows, &cShowManager::ShowRecalled, cueList, &cScenePlaylistManager::LoadCurrentPlaylist);
    mChannelSelectListener.reset(new cOruUIChannelSelectListener(this));
    mChannelMapperListener.reset(new cOruUIChannelMapperListener(this));
    mRoutingManager->UpdateMainMixMode();
    mSocketManager.reset(new cSocketManager(points));
    // The sockets ask the user profiles for permissions and hear of the fitted card's type from the option card
    // manager, which the slot object may already have told.
    cUIUserProfileManager* const users = mUserProfileManager.get();
    const cUIUserProfileManager* profiles = users;
    cBlockingPermissions::Install(users, [profiles](eUserPermissions permission) {
        return profiles->CurrentUserHasPermission(permission);
    });
    mBlockingPermissions = cUndo([profiles] {
        cRegistryLocker lock;
        cBlockingPermissions::Uninstall(profiles);
    });
    // What a page opened for the selected channel closes when another is selected.
    cRightsWatch::WatchSelectedChannel(this);
    mRightsWatch = cUndo([this] {
        cRegistryLocker lock;
        cRightsWatch::Unwatch(this);
    });
    cSocketEnvironment& sockets = mSocketManager->GetEnvironment();
    sockets.SetPermissionCheck([profiles](int permission) {
        return profiles->CurrentUserHasPermission(static_cast<eUserPermissions>(permission));
    });
    cUIOptionCardManager* const cards = mOptionCardManager.get();
    {
        // The dispatch thread sets a new card under this lock.
        cRegistryLocker lock;
        cards->SetCardTypeListener([&sockets](ULONG type) { sockets.SetOptionCardType(type); });
    }
    mCardTypeListener = cUndo([cards] {
        cRegistryLocker lock;
        cards->SetCardTypeListener(nullptr);
    });
    emit ManagersCreated();
}

cCustomMeteringManager* cOruUIManagerHolder::GetCustomMeteringManager(int index) const
{
    return index >= 0 && index < static_cast<int>(mCustomMeteringManagers.size())
               ? mCustomMeteringManagers[index].get()
               : nullptr;
}

void cOruUIManagerHolder::HandleMixerConfigurationChanged(bool showRestore)
{
    emit ChannelManagerAboutToChange();
    if (mPointManager)
    {
        mPointManager->MixerConfigurationChanged();
    }
    if (mChannelManager)
    {
        mChannelManager->MixerConfigurationChanged();
    }
    mRoutingManager->UpdateMainMixMode();
    emit MixerConfigurationChanged(showRestore);
}

void cOruUIManagerHolder::HandleInputConfigurationChanged()
{
    cOruUIUtility::BuildInputChannelLabelTables();
    if (mPointManager)
    {
        mPointManager->InputConfigurationChanged();
    }
    if (mChannelManager)
    {
        mChannelManager->InputConfigurationChanged();
    }
    emit InputConfigurationChanged();
}

void cOruUIManagerHolder::SetSelectedChannel(cChannel* channel)
{
    if (channel && channel->IsStereo() && !channel->IsPrimary() && channel->GetStereoPartner())
    {
        channel = channel->GetStereoPartner();
    }
    if (mSelectedChannel.exchange(channel) != channel)
    {
        emit ChannelChanged(channel);
    }
}

void cOruUIManagerHolder::SetSelectedMixChannel(cChannel* channel)
{
    if (channel && channel->IsStereo() && !channel->IsPrimary() && channel->GetStereoPartner())
    {
        channel = channel->GetStereoPartner();
    }
    if (mSelectedMixChannel.exchange(channel) != channel)
    {
        emit MixChannelChanged(channel);
    }
}

bool cOruUIManagerHolder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease)
    {
        switch (static_cast<QKeyEvent*>(event)->key())
        {
        case Qt::Key_F8:
            QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
            return true;
        case Qt::Key_F9:
            QApplication::restoreOverrideCursor();
            return true;
        case Qt::Key_F10:
            ResetMACAddresses();
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void cOruUIManagerHolder::ResetMACAddresses()
{
    const QString rules = cSystemRoot::Path(QString::fromLatin1(kMACRulesFile));
    if (!QFile::exists(rules))
    {
        LOG_EVENT("MAC Address Reset Failed");
        return;
    }
    const sCommandResult result =
        cCommandRunner::Instance().Run(QStringLiteral("sudo"), {QStringLiteral("rm"), rules}, kCommandTimeoutMs);
    if (result.Succeeded())
    {
        LOG_EVENT("MAC Address Reset Successful");
        return;
    }
    LOG_EVENT("MAC Address Reset Failed");
    LOG_ERROR("Removing the MAC address naming rule failed: started %d, timed out %d, exit code %d",
              result.mStarted ? 1 : 0, result.mTimedOut ? 1 : 0, result.mExitCode);
}
