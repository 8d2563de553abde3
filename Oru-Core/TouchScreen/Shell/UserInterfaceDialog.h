#pragma once

#include "Common/Shared/PopupButtons.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Managers/ScreenStates.h"
#include "Oru-Core/Managers/UICopyPasteResetManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"

#include <QList>
#include <QLocale>
#include <QPixmap>

#include <array>
#include <memory>

class cHelpLinkedObject;
class cHelpPopup;
class cImageWidget;
class cInterfaceLanguage;
class cMenuHandlerBase;
class cOruUIManagerHolder;
class cPopupMessage;
class cProcessingMenuHandler;
class cScreenMenuHandler;
class cSouthToolbar;
class cSwitchWidget;
class cSwitchWidgetDriver;
class cTFTSwitchRotaryManager;
class cTextDisplay;

// The one top-level window of the touch screen (800 x 600): the pages of the seven screens on its main widget, the
// south toolbar with its context-menu button and the global layers above them. The application makes it once the
// engine's first enquiry has come back.
//
// It starts in gates: InitialEnquiryComplete (the boot-failure page, or the surface locked), UserProfileInquiryComplete
// (south toolbar, menu handlers, screen-switch manager, select-switch drivers), the initial login while no user is
// logged in, and the completed start-up (the first page, the select switches, the surface unlocked, the crash-dump
// notice). Screens are switched by the screen-switch state (a handler's index), tabs inside them by the screen
// state; a show recall blocks navigation and replays the last state asked for when it ends. Power-down, the
// program's restart and the computer's restart tear the interface down and run the system shutdown. GUI thread;
// layer requests and the copy/paste/reset notice may come from other threads.
class cUserInterfaceDialog : public cFormWindow
{
    Q_OBJECT

public:
    static constexpr QRect kSouthToolbarRect{QPoint(5, 560), QPoint(794, 599)};
    static constexpr int kSelectSwitches = 6;
    static constexpr int kCommandTimeoutMs = 30000;

    // holder: the managers' holder, which the dialog hands to every page, toolbar and handler it makes.
    cUserInterfaceDialog(cOruUIManagerHolder* holder, int mode, QWidget* parent = nullptr);
    ~cUserInterfaceDialog() override;

    int GetMode() const override { return mMode; }
    cOruUIManagerHolder* GetManagerHolder() const { return mHolder; }

    // The crash-dump notice's support address (a setting).
    static void SetSupportSiteAddress(const QString& address);
    static QString GetSupportSiteAddress();

    void SetScreenState(int state) override;
    void SetShowRecallBlocked(bool blocked) override;
    void ShutDown() override;
    void Restart() override;
    void RestartSBC() override;

    // Takes the interface down while the managers it reaches still stand: the menu handlers with their pages, the
    // boot-failure handler, the screen-switch manager, the Routing select switch's driver, the toolbar and every
    // popup. The dialog stays as a plain window; once torn down nothing builds the interface again. Runs once.
    void TearDown();

    // The two configuration notices of this unit's discovery object, for the managers' holder.
    void RelayMixerConfigurationChanged(bool showRestore);
    void RelayInputConfigurationChanged();

    // The crash-dump notice's text for the dump files found (their names made safe to show).
    static QString CrashDumpNoticeText(const QStringList& dumpFiles);

    cImageWidget* GetMainWidget() const { return mMainWidget; }
    QWidget* GetCurrentPage() const { return mCurrentPage; }
    const QList<cMenuHandlerBase*>& GetMenuHandlers() const { return mMenuHandlers; }
    cProcessingMenuHandler* GetProcessingHandler() const { return mProcessingHandler; }
    cScreenMenuHandler* GetScreenHandler(eTFTSwitchStates state) const;
    cMenuHandlerBase* GetBootFailureHandler() const { return mBootFailureHandler; }
    cTFTSwitchRotaryManager* GetTFTSwitchManager() const { return mTFTSwitchManager; }
    cSouthToolbar* GetSouthToolbar() const { return mSouthToolbar; }
    cSwitchWidget* GetContextMenuButton() const { return mContextMenuButton; }
    cSwitchWidgetDriver* GetSelectSwitchDriver(int index) const { return mSelectSwitchDrivers[index]; }
    cPopupMessage* GetCrashNotice() const { return mCrashNotice; }
    cTextDisplay* GetPowerOffText() const { return mPowerOffText; }
    eTFTSwitchStates GetRememberedState() const { return mRememberedState; }
    cChannel* GetSelectedChannel() const { return mSelectedChannel; }
    bool IsNavigationBlocked() const { return mNavigationBlocked; }
    bool AreSelectSwitchesBlocked() const { return mSelectSwitchesBlocked; }
    bool IsStartupComplete() const { return mStartupComplete; }
    bool IsTornDown() const { return mTornDown; }

    // The interface's locale, chosen at construction in mode 0 (null in the other modes); a change writes the
    // language file and restarts the program.
    cInterfaceLanguage* GetInterfaceLanguage() const override { return mLanguage.get(); }
    QList<QLocale> GetAvailableLocales() const;
    void SetLocale(const QLocale& locale);
    static bool HasLanguageChoices();
    static void WriteLanguageFile(const QLocale& locale);

    // Null until the help button was first pressed.
    cHelpPopup* GetHelpPopup() const { return mHelpPopup; }
    // The help path of the page on show: from its form down the active help objects, each tag and each sub-tag
    // that is not empty.
    static QStringList HelpPathOf(cHelpLinkedObject* object);
    // A page, tab or sub-form was shown: while the help is open or opening it follows to the new page's topic.
    void RefreshHelpPath() override;

public slots:
    void InitialEnquiryComplete();
    void UserProfileInquiryComplete();
    void InitialLoginComplete();
    void HelpButtonPressed() override;
    void HelpViewerStateChanged();
    void PopupResult(cPopupMessage* Source, eMessageResult Result);
    void TFTSwitchStateChanged(eTFTSwitchStates State);
    void ChangeChannel(cChannel* Channel);
    void SurfaceSelSwitchPressed(UBYTE Value);
    void RecallingShow();
    void ReleaseMemory();
    void CopyPasteResetPendingChanged(eCopyPasteResetTask Task);

private slots:
    void PrivateShutDown();
    void PrivateRestart();
    void PrivateRestartSBC();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateLayeredLayout();
    void CreateSouthToolbar(int bootFailureCode);
    void CreateMenuHandlers();
    void StartInitialLogin();
    void CompleteStartup();
    void ShowCrashDumpNotice();
    void ShowHelpForCurrentPage();
    void ShowPage(QWidget* page);
    void HideCurrentPage();
    void ShowCurrentPage();
    void ShowBootFailurePage();
    void LinkSelectSwitches();
    void SetSurfaceLocked(bool locked);
    void DeleteNetworkObjects();

    // The managers' holder the dialog was given; let go of at TearDown(), since the stop deletes the managers
    // before a window kept for the power-off screen.
    cOruUIManagerHolder* mHolder;
    int mMode;
    eTFTSwitchStates mRememberedState = TFT_SWITCH_PROCESSING;
    cChannel* mSelectedChannel = nullptr;
    cImageWidget* mMainWidget = nullptr;
    QWidget* mCurrentPage = nullptr;
    QList<cMenuHandlerBase*> mMenuHandlers;
    cProcessingMenuHandler* mProcessingHandler = nullptr;
    std::array<cScreenMenuHandler*, NUMBER_OF_TFT_SWITCH_STATES> mScreenHandlers{};
    cMenuHandlerBase* mBootFailureHandler = nullptr;
    cTFTSwitchRotaryManager* mTFTSwitchManager = nullptr;
    cSouthToolbar* mSouthToolbar = nullptr;
    cSwitchWidget* mContextMenuButton = nullptr;
    cHelpPopup* mHelpPopup = nullptr;
    std::unique_ptr<cInterfaceLanguage> mLanguage;
    QPixmap mPowerOffBackground;
    cTextDisplay* mPowerOffText = nullptr;
    std::array<cSwitchWidgetDriver*, kSelectSwitches> mSelectSwitchDrivers{};
    cPopupMessage* mCrashNotice = nullptr;
    bool mSelectSwitchesBlocked = false;
    bool mSwitchChangePending = false;
    bool mNavigationBlocked = false;
    eTFTSwitchStates mPendingState = TFT_SWITCH_PROCESSING;
    bool mStartupComplete = false;
    bool mTornDown = false;
};
