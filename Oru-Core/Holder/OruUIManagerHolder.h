#pragma once

#include "Common/Audio/Core/ApplicationMode.h"
#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/OwnedParts.h"
#include "Oru-Core/Managers/ScreenStates.h"

#include <QObject>

#include <array>
#include <atomic>
#include <memory>

class cAudioSendRecievePointManager;
class cOruSurface;
class cOruSurfaceHardwareDiscoveryBase;
class cChannel;
class cChannelManager;
class cCustomMeteringManager;
class cExternalControllerManager;
class cFXImages;
class cCompSkinImages;
class cAMMImages;
class cFXRack;
class cSwitchStyleManager;
class cOruUIChannelMapperListener;
class cOruUIChannelSelectListener;
class cPatchIntermediate;
class cRoutingManager;
class cSocketManager;
class cUIBankSwitcherManager;
class cUICopyPasteResetManager;
class cUICustomRotaryManager;
class cUINameColourManager;
class cUIOptionCardManager;
class cUISoftControlManager;
class cUIUnitNameManager;
class cUIUserProfileManager;
class cLibraryManager;
class cPatchManagerShowProxy;
class cPreferencesManager;
class cScenePlaylistManager;
class cShowManager;
class cSwitchWidget;
class cTFTSwitchRotaryManager;
class cUIFirmwareVersions;
class QWidget;

// The one object through which the touch-screen user interface reaches the user-interface managers. A
// singleton created right after the application object; the managers that are network objects are created
// when the engine has reported that it is ready (InitialEnquiryComplete). It keeps the selected channel and
// mix channel and filters the service keys F8 (hide the pointer), F9 (show it again) and F10 (reset the MAC
// address naming rule) for the whole application.
//
// Instance may be called from any thread: the holder is published only once its set-up has finished, so no
// caller ever sees a half-made holder. Member pointers are written only during the set-up,
// InitialEnquiryComplete and the destructor.
class cOruUIManagerHolder : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* kMACRulesFile = "/etc/udev/rules.d/70-persistent-net.rules";

    static cOruUIManagerHolder* Instance();
    // The holder when it exists, without creating it.
    static cOruUIManagerHolder* ExistingInstance();
    static void DestroyInstance();

    cUINameColourManager* GetNameColourManager() const { return mNameColourManager.get(); }
    cUIBankSwitcherManager* GetBankSwitcherManager() const { return mBankSwitcherManager.get(); }
    cUICustomRotaryManager* GetCustomRotaryManager() const { return mCustomRotaryManager.get(); }
    cUISoftControlManager* GetSoftControlManager() const { return mSoftControlManager.get(); }
    cUICopyPasteResetManager* GetCopyPasteResetManager() const { return mCopyPasteResetManager.get(); }
    cUIUserProfileManager* GetUserProfileManager() const { return mUserProfileManager.get(); }
    cUIOptionCardManager* GetOptionCardManager() const { return mOptionCardManager.get(); }
    cUIUnitNameManager* GetUnitNameManager() const { return mUnitNameManager.get(); }
    cAudioSendRecievePointManager* GetPointManager() const { return mPointManager.get(); }
    cChannelManager* GetChannelManager() const { return mChannelManager.get(); }
    cOruUIChannelSelectListener* GetChannelSelectListener() const { return mChannelSelectListener.get(); }
    cLibraryManager* GetLibraryManager() const { return mLibraryManager.get(); }
    cShowManager* GetShowManager() const { return mShowManager.get(); }
    cPreferencesManager* GetPreferencesManager() const { return mPreferencesManager.get(); }
    cScenePlaylistManager* GetScenePlaylistManager() const { return mScenePlaylistManager.get(); }
    // The scene intermediate; null until the first enquiry has completed.
    cPatchIntermediate* GetPatchIntermediate() const { return mPatchIntermediate.get(); }
    cRoutingManager* GetRoutingManager() const { return mRoutingManager.get(); }
    // The effect rack's eight units; null until the first enquiry has completed.
    cFXRack* GetFXRack() const { return mFXRack.get(); }
    // The effect rack's pictures; made with the screen members (null without a QApplication).
    cFXImages* GetFXImages() const { return mFXImages.get(); }
    // The compressor page's skin pictures; made with the effect pictures.
    cCompSkinImages* GetCompSkinImages() const { return mCompSkinImages.get(); }
    // The automatic mic mixer page's pictures; made with the screen members.
    cAMMImages* GetAMMImages() const { return mAMMImages.get(); }
    cSocketManager* GetSocketManager() const { return mSocketManager.get(); }
    // Custom metering view 0 to 3; null for another index.
    cCustomMeteringManager* GetCustomMeteringManager(int index) const;
    // The touch-and-turn encoder's manager and the switch picture sets; made on the event loop's thread when
    // the holder is set up under a QApplication, null without one.
    cExternalControllerManager* GetExternalControllerManager() const { return mExternalControllerManager.get(); }
    cSwitchStyleManager* GetSwitchStyleManager() const { return mSwitchStyleManager.get(); }

    // The control surface, which the application gives the screens (null without one, as after a boot failure).
    void SetSurface(cOruSurface* surface) { mSurface = surface; }
    cOruSurface* GetSurface() const { return mSurface; }
    // The hardware discovery of the control surface, whose console model decides the fader banks and the user soft
    // keys the screens offer: the surface's own, else that of a surface without a processing-board link (the
    // compact console), the model the managers take without a surface.
    const cOruSurfaceHardwareDiscoveryBase& GetSurfaceHardwareDiscovery() const;

    // The screens' copy of the version texts; resident, made with the holder.
    cUIFirmwareVersions* GetUIFirmwareVersions() const { return mUIFirmwareVersions.get(); }

    // What the touch screen's shell registers here as it builds itself (null until then), for the widgets and
    // pages that reach one another through the holder: the top-level dialog, the south toolbar with its
    // context-menu and help buttons, the screen-switch manager and the home screen. Written and read on the GUI
    // thread.
    void SetUserInterfaceDialog(QWidget* dialog) { mUserInterfaceDialog = dialog; }
    QWidget* GetUserInterfaceDialog() const { return mUserInterfaceDialog; }
    void SetSouthToolbar(QWidget* toolbar) { mSouthToolbar = toolbar; }
    QWidget* GetSouthToolbar() const { return mSouthToolbar; }
    void SetContextMenuButton(cSwitchWidget* button) { mContextMenuButton = button; }
    cSwitchWidget* GetContextMenuButton() const { return mContextMenuButton; }
    void SetHelpButton(cSwitchWidget* button) { mHelpButton = button; }
    cSwitchWidget* GetHelpButton() const { return mHelpButton; }
    void SetTFTSwitchManager(cTFTSwitchRotaryManager* manager) { mTFTSwitchManager = manager; }
    cTFTSwitchRotaryManager* GetTFTSwitchManager() const { return mTFTSwitchManager; }
    // Presses and releases a screen switch for the touch screen (through TFTSwitchChanged, which the screen-switch
    // manager follows).
    void PressTFTSwitch(eTFTSwitchStates state)
    {
        emit TFTSwitchChanged(state, true);
        emit TFTSwitchChanged(state, false);
    }
    void SetHomeScreen(QWidget* homeScreen) { mHomeScreen = homeScreen; }
    QWidget* GetHomeScreen() const { return mHomeScreen; }

    cChannel* GetSelectedChannel() const { return mSelectedChannel.load(); }
    cChannel* GetSelectedMixChannel() const { return mSelectedMixChannel.load(); }
    // The right-hand channel of a stereo pair stands for its left-hand partner.
    void SetSelectedChannel(cChannel* channel);
    void SetSelectedMixChannel(cChannel* channel);

    void HandleMixerConfigurationChanged(bool showRestore);
    void HandleInputConfigurationChanged();
    void RecallingShow() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Removes the network naming rule file so that the next start names the ports afresh; the outcome the
    // command really had goes to the event log.
    void ResetMACAddresses();

public slots:
    // surface: the control surface's hardware discovery, whose console model gives the soft keys and the fader
    // banks; without one, the model is that of a surface without processing-board link (the compact console).
    void InitialEnquiryComplete(eApplicationMode mode, const cOruSurfaceHardwareDiscoveryBase* surface = nullptr);
    void InitialEnquiryComplete() { InitialEnquiryComplete(APPLICATION_MODE_CONSOLE); }

signals:
    void ChannelChanged(cChannel* Channel);
    void MixChannelChanged(cChannel* Channel);
    void ChannelManagerAboutToChange();
    void MixerConfigurationChanged(bool ShowRestore);
    void InputConfigurationChanged();
    void TalkbackStateChanged(bool State);
    void UserInterfaceDialogCreated();
    // The network-side managers exist now (emitted once, at the end of InitialEnquiryComplete).
    void ManagersCreated();
    // A screen switch chosen on the touch screen (the south toolbar's buttons, the setup pages), for the
    // screen-switch manager.
    void TFTSwitchChanged(eTFTSwitchStates State, bool Pressed);

private:
    cOruUIManagerHolder();
    ~cOruUIManagerHolder() override;
    void Initialise();
    // The members that are widgets or pictures: made and installed for the widgets on the event loop's thread.
    void CreateScreenMembers();

    static std::atomic<cOruUIManagerHolder*> sInstance;

    cOruSurface* mSurface = nullptr;
    QWidget* mUserInterfaceDialog = nullptr;
    QWidget* mSouthToolbar = nullptr;
    cSwitchWidget* mContextMenuButton = nullptr;
    cSwitchWidget* mHelpButton = nullptr;
    cTFTSwitchRotaryManager* mTFTSwitchManager = nullptr;
    QWidget* mHomeScreen = nullptr;
    // Set by the channel-select listeners on the dispatch thread, read by the screens on the GUI thread.
    std::atomic<cChannel*> mSelectedChannel{nullptr};
    std::atomic<cChannel*> mSelectedMixChannel{nullptr};

    // The managers, in the order they are made: the set-up's (Initialise), the screen members'
    // (CreateScreenMembers), then the network side's (InitialEnquiryComplete). Deleting the holder deletes them in
    // the reverse order, each while everything it reaches stands; what a manager was installed in lets go of it
    // just before it goes (the cUndo members right after it). Network objects go under the registry lock.
    cUndo mLabelTables;
    cUndo mFXGUIIdentity;
    std::unique_ptr<cRoutingManager> mRoutingManager;
    tLockedPart<cUIFirmwareVersions> mUIFirmwareVersions;
    std::array<tLockedPart<cCustomMeteringManager>, 4> mCustomMeteringManagers;
    // The service keys' filter on the framework application.
    cUndo mServiceKeys;
    std::unique_ptr<cFXImages> mFXImages;
    std::unique_ptr<cCompSkinImages> mCompSkinImages;
    // Installed for the automatic mic mixer's page; it uninstalls itself as it goes.
    std::unique_ptr<cAMMImages> mAMMImages;
    tLockedPart<cExternalControllerManager> mExternalControllerManager;
    std::unique_ptr<cSwitchStyleManager> mSwitchStyleManager;
    // The encoder's manager and the switch pictures as the toolkit reaches them.
    cUndo mScreenMembersInstalled;
    tLockedPart<cUINameColourManager> mNameColourManager;
    cUndo mNameColourSource;
    tLockedPart<cUIBankSwitcherManager> mBankSwitcherManager;
    tLockedPart<cUICustomRotaryManager> mCustomRotaryManager;
    tLockedPart<cUISoftControlManager> mSoftControlManager;
    tLockedPart<cUICopyPasteResetManager> mCopyPasteResetManager;
    tLockedPart<cUIUserProfileManager> mUserProfileManager;
    tLockedPart<cUIOptionCardManager> mOptionCardManager;
    tLockedPart<cUIUnitNameManager> mUnitNameManager;
    tLockedPart<cAudioSendRecievePointManager> mPointManager;
    tLockedPart<cLibraryManager> mLibraryManager;
    tLockedPart<cChannelManager> mChannelManager;
    cUndo mChannelManagerInstalled;
    // The effect rack's units give their points back before the channels and the point manager go.
    tLockedPart<cFXRack> mFXRack;
    // The quick names, which the keyboards and the show's files use, go after the scene side below.
    cUndo mQuickNames;
    tLockedPart<cScenePlaylistManager> mScenePlaylistManager;
    tLockedPart<cPatchManagerShowProxy> mSceneProxy;
    tLockedPart<cPreferencesManager> mPreferencesManager;
    tLockedPart<cShowManager> mShowManager;
    tLockedPart<cPatchIntermediate> mPatchIntermediate;
    cUndo mPatchIntermediateInstalled;
    tLockedPart<cOruUIChannelSelectListener> mChannelSelectListener;
    tLockedPart<cOruUIChannelMapperListener> mChannelMapperListener;
    // The sockets give their points back before the point manager goes.
    tLockedPart<cSocketManager> mSocketManager;
    // The user profiles as the toolkit asks them for permissions, the rights watch on the selected channel, and
    // the option card's type as the sockets hear it.
    cUndo mBlockingPermissions;
    cUndo mRightsWatch;
    cUndo mCardTypeListener;
};
