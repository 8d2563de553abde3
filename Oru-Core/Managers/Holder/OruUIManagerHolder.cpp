#include "Oru-Core/Managers/Holder/OruUIManagerHolder.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/OruSurfaceHardwareDiscovery.h"
#include "Common/Surface/OruSurface.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Services/BlockingPermissions.h"
#include "Oru-Core/Components/Services/RightsWatch.h"
#include "Oru-Core/Common/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/Common/Channels/Channel.h"
#include "Oru-Core/Common/Channels/ChannelManager.h"
#include "Oru-Core/Common/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/Common/Channels/RoutingManager.h"
#include "Oru-Core/Common/Channels/SocketManager.h"
#include "Oru-Core/Common/Devices/UIFirmwareVersions.h"
#include "Oru-Core/Common/FXUnits/FXGUIIdentity.h"
#include "Oru-Core/Common/FXUnits/CompSkinImages.h"
#include "Oru-Core/Common/FXUnits/FXImages.h"
#include "Oru-Core/Components/Pictures/AMMImages.h"
#include "Oru-Core/Common/FXUnits/FXRack.h"
#include "Oru-Core/Common/FXUnits/FXScreenServices.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Common/Storage/LibraryManager.h"
#include "Oru-Core/Common/Storage/CustomMeteringManager.h"
#include "Oru-Core/Common/Storage/PreferencesManager.h"
#include "Oru-Core/Common/Storage/QuickNameManager.h"
#include "Oru-Core/Common/Storage/ScenePlaylistManager.h"
#include "Oru-Core/Common/Storage/SceneShowProxy.h"
#include "Oru-Core/Common/Storage/ShowManager.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Managers/Holder/OruUIChannelListeners.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Common/Model/PatchIntermediate.h"
#include "Oru-Core/Managers/UIBankSwitcherManager.h"
#include "Oru-Core/Managers/UICopyPasteResetManager.h"
#include "Oru-Core/Managers/UICustomRotaryManager.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/Managers/UIOptionCardManager.h"
#include "Oru-Core/Managers/UISoftControlManager.h"
#include "Oru-Core/Managers/UIUnitNameManager.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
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
    qRegisterMetaType<eTFTSwitchStates>("eTFTSwitchStates");
    qRegisterMetaType<eScreenState>("eScreenState");
    // The effect panels' texts, before anything that builds a panel.
    cFXGUIIdentity::Initialise();
    mRoutingManager = new cRoutingManager;
    {
        cRegistryLocker lock;
        mUIFirmwareVersions = new cUIFirmwareVersions;
        for (size_t i = 0; i < mCustomMeteringManagers.size(); ++i)
        {
            const UBYTE index = static_cast<UBYTE>(i);
            mCustomMeteringManagers[i] =
                new cCustomMeteringManager(cCustomMeteringManager::NameOf(index).constData(), index, this);
            // Made while the holder is being set up, before anyone can ask for it: the holder connects them.
            connect(this, &cOruUIManagerHolder::MixerConfigurationChanged, mCustomMeteringManagers[i],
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
    // No mouse pointer on the touch screen; the cursor belongs to the event loop's thread.
    QMetaObject::invokeMethod(
        application, [] { QApplication::setOverrideCursor(QCursor(Qt::BlankCursor)); }, Qt::AutoConnection);
}

void cOruUIManagerHolder::CreateScreenMembers()
{
    // Every picture decoded once, before the first screen is built.
    cImageManager::Instance();
    // The effect panels' pictures before anything that shows a panel.
    mFXImages = new cFXImages;
    cFXScreenServices::SetFXImages(mFXImages);
    mCompSkinImages = new cCompSkinImages;
    mAMMImages = new cAMMImages;
    cAMMImages::Install(mAMMImages);
    mExternalControllerManager = new cExternalControllerManager;
    mSwitchStyleManager = new cSwitchStyleManager;
    cExternalControllerManager* controllers = mExternalControllerManager;
    cComponentManagers::SetExternalControllerQuery([controllers] { return controllers->HasExternalController(); });
    cComponentManagers::SetSwitchStyleManager(mSwitchStyleManager);
    cComponentManagers::SetConfigurationNotifier(this);
    cFormShell::SetExternalControllerManager(mExternalControllerManager);
    cTabWidget::SetExternalControl([controllers] { return controllers->GetConnectedWidget(); },
                                   [controllers] { controllers->DisconnectCurrentWidget(); });
}

cOruUIManagerHolder::~cOruUIManagerHolder()
{
    if (QCoreApplication* application = QCoreApplication::instance())
    {
        application->removeEventFilter(this);
    }
    if (mExternalControllerManager)
    {
        cComponentManagers::SetExternalControllerQuery(nullptr);
        cFormShell::SetExternalControllerManager(nullptr);
        cTabWidget::SetExternalControl(nullptr, nullptr);
    }
    if (mSwitchStyleManager)
    {
        cComponentManagers::SetSwitchStyleManager(nullptr);
        cComponentManagers::SetConfigurationNotifier(nullptr);
    }
    {
        // Network objects leave the registry under its lock, so no message reaches one half deleted.
        cRegistryLocker lock;
        for (cCustomMeteringManager*& manager : mCustomMeteringManagers)
        {
            delete manager;
            manager = nullptr;
        }
        delete mChannelMapperListener;
        delete mChannelSelectListener;
        delete mExternalControllerManager;
        delete mShowManager;
        if (cComponentManagers::GetPatchIntermediate() == mPatchIntermediate)
        {
            cComponentManagers::SetPatchIntermediate(nullptr);
        }
        delete mPatchIntermediate;
        delete mScenePlaylistManager;
        delete mPreferencesManager;
        delete mSceneProxy;
    }
    cQuickNameManager::DestroyInstance();
    {
        // The channels listen to the name and colour manager, whose messages the dispatch thread delivers under
        // the registry's lock: they go under it too. The sockets give their points back before the point manager
        // goes.
        cRegistryLocker lock;
        if (mOptionCardManager)
        {
            mOptionCardManager->SetCardTypeListener(nullptr);
        }
        // The units give their points back before the channels and the point manager go.
        if (cFXScreenServices::GetFXRack() == mFXRack)
        {
            cFXScreenServices::SetFXRack(nullptr);
            cFXScreenServices::SetLibraryManager(nullptr);
            cFXScreenServices::SetPointManager(nullptr);
            cFXScreenServices::SetNameColourManager(nullptr);
        }
        delete mFXRack;
        mFXRack = nullptr;
        delete mSocketManager;
        if (mChannelManager)
        {
            cComponentManagers::SetChannelManager(nullptr);
        }
        delete mChannelManager;
        delete mPointManager;
        cChannelNameColourSource::Uninstall(mNameColourManager);
        delete mNameColourManager;
        delete mBankSwitcherManager;
        delete mCustomRotaryManager;
        delete mSoftControlManager;
        delete mCopyPasteResetManager;
        cBlockingPermissions::Uninstall(mUserProfileManager);
        cRightsWatch::Unwatch(this);
        delete mUserProfileManager;
        delete mOptionCardManager;
        delete mUnitNameManager;
        delete mLibraryManager;
        delete mUIFirmwareVersions;
    }
    delete mSwitchStyleManager;
    delete mRoutingManager;
    if (cFXScreenServices::GetFXImages() == mFXImages)
    {
        cFXScreenServices::SetFXImages(nullptr);
    }
    delete mFXImages;
    delete mCompSkinImages;
    delete mAMMImages;
    cFXGUIIdentity::Release();
    cOruUIUtility::ReleaseLabelTables();
}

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
        mNameColourManager = new cUINameColourManager(unitPathPrefix);
        // The channels, points and sockets read their names and colours here.
        cChannelNameColourSource::Install(mNameColourManager);
        mBankSwitcherManager = new cUIBankSwitcherManager(cUIBankSwitcherManager::LayoutOf(*surface));
        mCustomRotaryManager = new cUICustomRotaryManager();
        mSoftControlManager =
            new cUISoftControlManager(cUISoftControlManager::kObjectName, ObjectName(OBJECT_SURFACE_SOFT_CONTROLS),
                                      surface->GetNumberOfUserSwitches(), surface->GetNumberOfUserLEDs());
        mCopyPasteResetManager = new cUICopyPasteResetManager();
        mUserProfileManager = new cUIUserProfileManager(unitPathPrefix);
        mOptionCardManager = new cUIOptionCardManager(unitPathPrefix);
        mUnitNameManager = new cUIUnitNameManager();
        mPointManager = new cAudioSendRecievePointManager(cAudioSendRecievePointManager::kObjectName);
        mLibraryManager = new cLibraryManager();
    }
    mChannelManager = new cChannelManager(mPointManager);
    cComponentManagers::SetChannelManager(mChannelManager);
    // The effect rack's units take their points from the manager and patch their outputs to the FX return
    // channels, which exist now.
    mFXRack = new cFXRack(mPointManager);
    mFXRack->Attach(unitPathPrefix.toLatin1().constData());
    cFXScreenServices::SetFXRack(mFXRack);
    cFXScreenServices::SetLibraryManager(mLibraryManager);
    cFXScreenServices::SetPointManager(mPointManager);
    cFXScreenServices::SetNameColourManager(mNameColourManager);
    // The show manager's members reach the preferences and the scene side, so those come first; the cue list goes
    // to the scene intermediate.
    mScenePlaylistManager = new cScenePlaylistManager();
    cScenePlaylistManager* cueList = mScenePlaylistManager;
    {
        cRegistryLocker lock;
        mSceneProxy = new cPatchManagerShowProxy(unitPathPrefix);
        mPreferencesManager = new cPreferencesManager();
        mShowManager = new cShowManager(cShowManager::sServices{mLibraryManager, mPreferencesManager, mSceneProxy,
                                                                mCustomMeteringManagers,
                                                                [this] { return GetUserInterfaceDialog(); }});
        mPatchIntermediate = new cPatchIntermediate(unitPathPrefix.toLatin1(), cueList, [cueList] {
            QVector<int> positions;
            for (UWORD entry : cueList->Entries())
            {
                positions.append(entry == cScenePlaylistManager::kEmpty ? -1 : entry);
            }
            return positions;
        });
        cComponentManagers::SetPatchIntermediate(mPatchIntermediate);
    }
    if (mode == APPLICATION_MODE_CONSOLE)
    {
        mShowManager->LinkToEditor();
    }
    // The dialog frees its hidden pages before a recall: connected now when it exists, else once it is made.
    connect(this, &cOruUIManagerHolder::UserInterfaceDialogCreated, mShowManager,
            &cShowManager::UserInterfaceDialogCreated);
    // A recalled show brings its own scene folder, with its own current cue list.
    connect(mShowManager, &cShowManager::ShowRecalled, mScenePlaylistManager,
            &cScenePlaylistManager::LoadCurrentPlaylist);
    mChannelSelectListener = new cOruUIChannelSelectListener(this);
    mChannelMapperListener = new cOruUIChannelMapperListener(this);
    mRoutingManager->UpdateMainMixMode();
    mSocketManager = new cSocketManager(mPointManager);
    // The sockets ask the user profiles for permissions and hear of the fitted card's type from the option card
    // manager, which the slot object may already have told.
    const cUIUserProfileManager* profiles = mUserProfileManager;
    cBlockingPermissions::Install(mUserProfileManager, [profiles](eUserPermissions permission) {
        return profiles->CurrentUserHasPermission(permission);
    });
    // What a page opened for the selected channel closes when another is selected.
    cRightsWatch::WatchSelectedChannel(this);
    cSocketEnvironment& sockets = mSocketManager->GetEnvironment();
    sockets.SetPermissionCheck([profiles](int permission) {
        return profiles->CurrentUserHasPermission(static_cast<eUserPermissions>(permission));
    });
    {
        // The dispatch thread sets a new card under this lock.
        cRegistryLocker lock;
        mOptionCardManager->SetCardTypeListener([&sockets](ULONG type) { sockets.SetOptionCardType(type); });
    }
    emit ManagersCreated();
}

cCustomMeteringManager* cOruUIManagerHolder::GetCustomMeteringManager(int index) const
{
    return index >= 0 && index < static_cast<int>(mCustomMeteringManagers.size()) ? mCustomMeteringManagers[index]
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
