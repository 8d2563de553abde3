/*
 * Brings the touch-screen window up in stages and takes its own objects down again. The
 * constructor lays just the background; two later notices create the south toolbar, then the menu
 * handlers, switch manager and select-switch drivers, and CompleteStartup opens the first page,
 * after a login if nobody is logged in. The stages share mMenuHandlers, which holds the login
 * handler during a login and afterwards the screens' handlers in the order of their switch states.
 * Objects on the network side are made, linked and deleted under cRegistryLocker. The help path,
 * the locale calls and the crash-dump notice work on top of this.
 */
#include "Oru-Core/TouchScreen/Shell/UserInterfaceDialog.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Shared/PopupButtons.h"
#include "Common/Shared/TextStyles.h"
#include "Common/Surface/OruSurface.h"
#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SwitchObject.h"
#include "Oru-Core/Components/Binding/SwitchWidgetDriver.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Help/HelpPopup.h"
#include "Oru-Core/Components/Help/HelpViewer.h"
#include "Oru-Core/Components/Help/InterfaceLanguage.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/Support/ApplicationUtility.h"
#include "Oru-Core/TouchScreen/Forms/SouthToolbar.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/TouchScreen/Shell/TFTSwitchRotaryManager.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

namespace
{
// The select-switch drivers, by their index in the dialog.
const char* const kSelectSwitchDriverNames[cUserInterfaceDialog::kSelectSwitches] = {
    "UIDialog PreampSelSwitchDriver", "UIDialog HPFSelSwitchDriver",  "UIDialog GateSelSwitchDriver",
    "UIDialog PEQSelSwitchDriver",    "UIDialog CompSelSwitchDriver", "UIDialog RoutingSwitchDriver",
};
// LinkSelectSwitches walks the drivers and the surface's switch names with one index, so unequal
// counts would read past the shorter table or leave switches without a driver.
static_assert(cUserInterfaceDialog::kSelectSwitches == sConsoleObjectNames::kSelectSwitches,
              "a driver for each of the surface's select switches");

// Returns a reference to one function-local string, so the setter writes through it and the getter
// reads the same object. It is built at the first call, which makes it usable at any point of the
// program's start.
QString& SupportSiteAddress()
{
    static QString address = QStringLiteral("support.tarvo.example");
    return address;
}

// A dump file's name as the notice shows it: the characters of names this program gives its dumps, every other
// one replaced, so that nothing of a file that someone else put there is shown as it stands.
QString SafeFileName(const QString& name)
{
    // For example, "dump 1.dmp" becomes "dump?1.dmp". A line break is replaced too, so one file
    // stays on one line of the notice.
    QString safe = name;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("?"));
    return safe;
}
} // namespace

cUserInterfaceDialog::cUserInterfaceDialog(cOruUIManagerHolder* holder, int mode, QWidget* parent)
    : cFormWindow(parent)
    , mHolder(holder)
    , mMode(mode)
{
    if (mMode == 0)
    {
        // Made in mode 0 alone. In the other modes mLanguage stays null, GetAvailableLocales
        // returns an empty list and SetLocale does nothing. The callback captures this, which
        // holds because the dialog owns the language object.
        mLanguage = std::make_unique<cInterfaceLanguage>([this] { Restart(); });
        mLanguage->LoadLocale();
    }
    // Keeps a name that is already set.
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cUserInterfaceDialog"));
    }
    resize(800, 600);
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A new policy starts without the height-for-width flag, so the widget's present setting is
    // carried over before the policy is replaced.
    policy.setHeightForWidth(sizePolicy().hasHeightForWidth());
    setSizePolicy(policy);
    setWindowTitle(QStringLiteral("Tarvo Firmware UI"));
    CreateLayeredLayout();
    if (mHolder)
    {
        // Registered at the end, when the main widget already exists. The destructor takes the
        // entry back.
        mHolder->SetUserInterfaceDialog(this);
    }
}

cUserInterfaceDialog::~cUserInterfaceDialog()
{
    // Deletes the handlers that are in the list at this moment; the boot-failure handler is kept
    // outside it and is deleted on its own below.
    qDeleteAll(mMenuHandlers);
    mMenuHandlers.clear();
    delete mBootFailureHandler;
    mBootFailureHandler = nullptr;
    DeleteNetworkObjects();
    cOruUIManagerHolder* holder = mHolder;
    // The holder is cleared only while it still names this dialog, so a dialog that goes away
    // after another has registered leaves the newer one's toolbar and buttons in place.
    if (holder && holder->GetUserInterfaceDialog() == this)
    {
        holder->SetUserInterfaceDialog(nullptr);
        holder->SetSouthToolbar(nullptr);
        holder->SetContextMenuButton(nullptr);
        holder->SetHelpButton(nullptr);
    }
    // The toolkit's forms reach the south toolbar through the shell's install point; the shell takes its own back.
    if (cFormShell::GetSouthToolbar() == mSouthToolbar)
    {
        // The comparison above spares a toolbar that another dialog has installed since. If no
        // toolbar was ever made, both sides are null and this changes nothing.
        cFormShell::SetSouthToolbar(nullptr);
    }
}

void cUserInterfaceDialog::DeleteNetworkObjects()
{
    // Held over the whole removal, as it is when CreateMenuHandlers makes these objects.
    cRegistryLocker lock;
    cOruUIManagerHolder* holder = mHolder;
    if (holder && holder->GetTFTSwitchManager() == mTFTSwitchManager)
    {
        // The holder lets go before the delete, so nobody can fetch a pointer to a deleted manager
        // through it.
        holder->SetTFTSwitchManager(nullptr);
    }
    delete mTFTSwitchManager;
    mTFTSwitchManager = nullptr;
    // Iterates by reference to the pointer, so that the null is written into the array and not
    // into a copy. With the pointers nulled, a second call deletes nothing.
    for (cSwitchWidgetDriver*& driver : mSelectSwitchDrivers)
    {
        delete driver;
        driver = nullptr;
    }
}

void cUserInterfaceDialog::SetSupportSiteAddress(const QString& address)
{
    // The address is read when the notice's text is built, so a change made later does not reach a
    // notice that is already up.
    SupportSiteAddress() = address;
}

QString cUserInterfaceDialog::GetSupportSiteAddress()
{
    return SupportSiteAddress();
}

void cUserInterfaceDialog::CreateLayeredLayout()
{
    // The screens' pages become children of this widget when ShowPage first shows them; the
    // toolbar and popups go to the layers above it.
    mMainWidget = new cImageWidget(this);
    mMainWidget->setObjectName(QStringLiteral("mMainWidget"));
    // The returned instance is not used; the call is made for its effect ahead of the first image.
    cImageManager::Instance();
    mMainWidget->SetImage(QImage(QStringLiteral(":/Backgrounds/NoisyBackground.png")), cImageWidget::SCALE_FIXED_SIZE);
    // Tells Qt that the widget paints all of its pixels, so Qt does not clear it first. Any pixel
    // the widget left out would keep stale content.
    mMainWidget->setAttribute(Qt::WA_OpaquePaintEvent);
    GetLayeredLayout()->SetBaseWidget(mMainWidget);
}

cScreenMenuHandler* cUserInterfaceDialog::GetScreenHandler(eTFTSwitchStates state) const
{
    // The processing state is excluded because its handler has another type and lives in
    // mProcessingHandler; its slot in the array stays null. The other slots are null too until
    // CreateMenuHandlers has run.
    return state > TFT_SWITCH_PROCESSING && state < NUMBER_OF_TFT_SWITCH_STATES ? mScreenHandlers[state] : nullptr;
}

void cUserInterfaceDialog::SetSurfaceLocked(bool locked)
{
    cOruUIManagerHolder* holder = mHolder;
    // Without a holder or a surface the request is dropped. The lock is taken just for the call on
    // the surface.
    if (cOruSurface* surface = holder ? holder->GetSurface() : nullptr)
    {
        cRegistryLocker lock;
        surface->SetSurfaceLocked(locked);
    }
}

void cUserInterfaceDialog::InitialEnquiryComplete()
{
    // The network side's notices are queued: one that arrives after a stop finds nothing to build on.
    if (mTornDown)
    {
        return;
    }
    // A nonzero code ends the start-up here: the toolbar is built in its boot-failure form, the
    // failure page is shown and no menu handlers are made at this stage.
    const int code = UnitBootFailureCode();
    if (code != 0)
    {
        CreateSouthToolbar(code);
        ShowBootFailurePage();
        return;
    }
    // The lock lasts through the profile enquiry and a possible login; CompleteStartup releases it
    // once a page and a channel are in place.
    SetSurfaceLocked(true);
}

void cUserInterfaceDialog::UserProfileInquiryComplete()
{
    if (mTornDown)
    {
        return;
    }
    SetApplicationRunning(true);
    // Zero stands for no boot failure, which gives the toolbar its normal form.
    CreateSouthToolbar(0);
    CreateMenuHandlers();
    cOruUIManagerHolder* holder = mHolder;
    cUIUserProfileManager* profiles = holder ? holder->GetUserProfileManager() : nullptr;
    // Without a profile manager there is nobody to ask for a login, so the start-up completes at
    // once.
    if (profiles && profiles->IsNoUserLoggedIn())
    {
        StartInitialLogin();
    }
    else
    {
        CompleteStartup();
    }
}

void cUserInterfaceDialog::CreateSouthToolbar(int bootFailureCode)
{
    // Just the difference between zero and nonzero is passed on; the code's value does not reach
    // the toolbar.
    mSouthToolbar = new cSouthToolbar(mHolder, this, bootFailureCode != 0);
    mSouthToolbar->SetTitle(QString());
    RequestAddToLayer({mSouthToolbar, kSouthToolbarRect, eUILayerForm, false});
    cOruUIManagerHolder* holder = mHolder;
    if (holder)
    {
        holder->SetSouthToolbar(mSouthToolbar);
    }
    // Installed for the toolkit's forms, which lie below the holder and find the south toolbar only there.
    cFormShell::SetSouthToolbar(mSouthToolbar);

    // The context-menu button rides on the middle of the toolbar's top edge.
    mContextMenuButton = new cSwitchWidget(this);
    mContextMenuButton->setObjectName(QStringLiteral("mContextMenuButton"));
    // Disabled here and hidden at the end of this method.
    mContextMenuButton->setEnabled(false);
    mContextMenuButton->SetStyle(SOUTH_TOOLBAR_MENU_STYLE);
    const sTextStyle* amber = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_AMBER);
    mContextMenuButton->SetLabel(QString(), amber, amber, amber);
    const QRect& bar = kSouthToolbarRect;
    // The bar runs from x 5 to 794, which is 790 pixels, so the centre is 5 + 395 = 400.
    const int centre = bar.left() + (bar.right() - bar.left() + 1) / 2;
    // QRect built from two points includes both corners. This gives x 336 to 463, 128 pixels wide,
    // and y 545 to 595, so the button starts 15 pixels above the bar's top edge at 560.
    const QRect button(QPoint(centre - 64, bar.top() - 15), QPoint(centre + 63, bar.top() + 35));
    RequestAddToLayer({mContextMenuButton, button, eUILayerForm, false});
    if (holder)
    {
        holder->SetContextMenuButton(mContextMenuButton);
    }
    // Hidden until a page offers its context menu.
    mContextMenuButton->hide();
}

void cUserInterfaceDialog::CreateMenuHandlers()
{
    // The handlers are stored in members but not yet entered in mMenuHandlers. CompleteStartup
    // does that, so a login can have the list to itself until then.
    mProcessingHandler = new cProcessingMenuHandler(this);
    mScreenHandlers[TFT_SWITCH_METERS] = new cMeteringMenuHandler(this);
    mScreenHandlers[TFT_SWITCH_FX] = new cFXMenuHandler(this);
    mScreenHandlers[TFT_SWITCH_IO] = new cOutputsMenuHandler(this);
    mScreenHandlers[TFT_SWITCH_SCENES] = new cScenesMenuHandler(this);
    mScreenHandlers[TFT_SWITCH_GANGING] = new cGangingMenuHandler(this);
    mScreenHandlers[TFT_SWITCH_SETUP] = new cSetupMenuHandler(this);
    cOruUIManagerHolder* holder = mHolder;
    {
        cRegistryLocker lock;
        mTFTSwitchManager = new cTFTSwitchRotaryManager(this, holder);
        if (holder)
        {
            holder->SetTFTSwitchManager(mTFTSwitchManager);
        }
        for (int i = 0; i < kSelectSwitches; ++i)
        {
            // The drivers start without a link to the surface; LinkSelectSwitches binds them when
            // the start-up completes.
            mSelectSwitchDrivers[i] = new cSwitchWidgetDriver(kSelectSwitchDriverNames[i], nullptr, nullptr);
        }
    }
    if (holder)
    {
        // Emitted after the block above has released the registry lock, so directly connected
        // slots do not run under it.
        emit holder->UserInterfaceDialogCreated();
    }
}

void cUserInterfaceDialog::StartInitialLogin()
{
    // Shown first, then hidden again when the login page replaces it two steps on. By then it has
    // its parent and geometry, and it outlives the login page.
    ShowPage(mProcessingHandler->GetPage());
    auto* login = new cLoginMenuHandler(this);
    // The list owns the login handler until InitialLoginComplete deletes it. As it is the one
    // entry, TFTSwitchStateChanged refuses any state above 0 during the login.
    mMenuHandlers.append(login);
    ShowPage(login->GetPage());
    cOruUIManagerHolder* holder = mHolder;
    if (cUIUserProfileManager* profiles = holder ? holder->GetUserProfileManager() : nullptr)
    {
        connect(profiles, &cUIUserProfileManager::InitialLogin, this, &cUserInterfaceDialog::InitialLoginComplete);
    }
}

void cUserInterfaceDialog::InitialLoginComplete()
{
    cOruUIManagerHolder* holder = mHolder;
    if (cUIUserProfileManager* profiles = holder ? holder->GetUserProfileManager() : nullptr)
    {
        // Disconnected first, because a second InitialLogin would run CompleteStartup again and
        // append the handlers twice.
        disconnect(profiles, &cUIUserProfileManager::InitialLogin, this, &cUserInterfaceDialog::InitialLoginComplete);
    }
    qDeleteAll(mMenuHandlers);
    // The list must be empty before CompleteStartup fills it, or the handlers' positions would no
    // longer match their states.
    mMenuHandlers.clear();
    if (mCurrentPage)
    {
        mCurrentPage->hide();
        mCurrentPage->setParent(nullptr);
        // Deletion waits for the event loop, so the page is not destroyed while this slot may
        // still be running on behalf of one of its controls.
        mCurrentPage->deleteLater();
        // Cleared so that the next ShowPage does not call into a page that is waiting for its
        // deletion.
        mCurrentPage = nullptr;
    }
    CompleteStartup();
}

void cUserInterfaceDialog::CompleteStartup()
{
    // Processing goes in first and the others follow in the order of their states, because
    // TFTSwitchStateChanged uses the state itself as the index. From here on the list owns them
    // for the destructor.
    mMenuHandlers.append(mProcessingHandler);
    for (int state = TFT_SWITCH_METERS; state < NUMBER_OF_TFT_SWITCH_STATES; ++state)
    {
        mMenuHandlers.append(mScreenHandlers[state]);
    }
    LinkSelectSwitches();
    cOruUIManagerHolder* holder = mHolder;
    if (cUICopyPasteResetManager* copyPasteReset = holder ? holder->GetCopyPasteResetManager() : nullptr)
    {
        // The queued connection makes the slot run from this dialog's event loop, whichever thread
        // emits the signal.
        connect(copyPasteReset, &cUICopyPasteResetManager::TaskPendingChanged, this,
                &cUserInterfaceDialog::CopyPasteResetPendingChanged, Qt::QueuedConnection);
    }
    // The remembered state starts as processing. If a show recall is blocking navigation, the
    // request is kept and carried out when the block ends.
    TFTSwitchStateChanged(mRememberedState);
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::ChannelChanged, this, &cUserInterfaceDialog::ChangeChannel);
        // The signal reports later changes alone, so the channel that is already selected is
        // fetched by hand.
        ChangeChannel(holder->GetSelectedChannel());
    }
    SetSurfaceLocked(false);
    ShowCrashDumpNotice();
    mStartupComplete = true;
    // The start time is only known when the console program set it; hosts inside other programs have none.
    if (cApplicationUtility::GetProgramStartTime() > 0)
    {
        qDebug() << "UID Complete in: "
                 << QDateTime::currentMSecsSinceEpoch() - cApplicationUtility::GetProgramStartTime() << "ms";
    }
}

void cUserInterfaceDialog::LinkSelectSwitches()
{
    cRegistryLocker lock;
    for (int i = 0; i < kSelectSwitches; ++i)
    {
        mSelectSwitchDrivers[i]->LinkState(sConsoleObjectNames::kSelectSwitchNames[i], M_SWITCH_STATE, false, true);
        // All six drivers share one slot, which tells them apart by sender().
        connect(mSelectSwitchDrivers[i], &cSwitchWidgetDriver::Pressed, this,
                &cUserInterfaceDialog::SurfaceSelSwitchPressed);
    }
}

void cUserInterfaceDialog::HelpButtonPressed()
{
    // Before the toolbar exists a help request is ignored and no popup is built.
    if (!mSouthToolbar)
    {
        return;
    }
    // Made at the first request: its web view is a good part of the program's memory, which a console never
    // asked for help does not need.
    if (!mHelpPopup)
    {
        mHelpPopup = new cHelpPopup(this);
        mHelpPopup->setObjectName(QStringLiteral("mHelpPopup"));
        mHelpPopup->hide();
        connect(mHelpPopup, &cPopupMenuBase::IsClosedHasChanged, this,
                &cUserInterfaceDialog::HelpViewerStateChanged);
    }
    // Must come before the next call, which returns at once unless the popup is opening or open.
    mHelpPopup->Open();
    ShowHelpForCurrentPage();
}

void cUserInterfaceDialog::RefreshHelpPath()
{
    ShowHelpForCurrentPage();
}

void cUserInterfaceDialog::ShowHelpForCurrentPage()
{
    if (!mHelpPopup || !(mHelpPopup->IsOpening() || mHelpPopup->IsOpen()) || !mCurrentPage)
    {
        return;
    }
    // A page is either a holder, whose form carries the help tags, or may carry them itself. If it
    // does neither, shown stays null and the viewer gets an empty path.
    cHelpLinkedObject* shown = nullptr;
    if (auto* holder = qobject_cast<cFormHolder*>(mCurrentPage))
    {
        shown = holder->GetForm();
    }
    else
    {
        shown = dynamic_cast<cHelpLinkedObject*>(mCurrentPage);
    }
    mHelpPopup->GetViewer()->ShowHelpPath(HelpPathOf(shown));
}

QStringList cUserInterfaceDialog::HelpPathOf(cHelpLinkedObject* object)
{
    QStringList path;
    // A chain that came back on itself would never end; each object is visited once.
    QList<cHelpLinkedObject*> visited;
    // For example, a form with tag "A" and sub-tag "B" whose active object has tag "C" and no
    // sub-tag gives A, B, C. The tag is added even when it is empty; the sub-tag is not.
    while (object && !visited.contains(object))
    {
        visited << object;
        path << object->GetHelpTag();
        if (!object->GetHelpSubTag().isEmpty())
        {
            path << object->GetHelpSubTag();
        }
        object = object->GetActiveHelpObject();
    }
    return path;
}

void cUserInterfaceDialog::HelpViewerStateChanged()
{
    cOruUIManagerHolder* holder = mHolder;
    cSwitchWidget* button = holder ? holder->GetHelpButton() : nullptr;
    if (button && mHelpPopup)
    {
        // The button shows state 1 for as long as the popup does not report itself closed, not
        // just while it is fully open.
        button->SetState(mHelpPopup->IsClosed() ? 0 : 1);
    }
}

QList<QLocale> cUserInterfaceDialog::GetAvailableLocales() const
{
    return mLanguage ? mLanguage->GetAvailableLocales() : QList<QLocale>();
}

void cUserInterfaceDialog::SetLocale(const QLocale& locale)
{
    if (mLanguage)
    {
        mLanguage->SetLocale(locale);
    }
}

bool cUserInterfaceDialog::HasLanguageChoices()
{
    return cInterfaceLanguage::HasLanguageChoices();
}

void cUserInterfaceDialog::WriteLanguageFile(const QLocale& locale)
{
    cInterfaceLanguage::WriteLanguageFile(locale);
}

QString cUserInterfaceDialog::CrashDumpNoticeText(const QStringList& dumpFiles)
{
    QString text = tr("This Tarvo has recovered from an error\nPlease register and submit a ticket at:\n") +
                   GetSupportSiteAddress();
    for (const QString& file : dumpFiles)
    {
        // The line break goes before the name, so the address line is closed off and no empty line
        // is left at the end.
        text += QLatin1Char('\n') + SafeFileName(file);
    }
    return text;
}

void cUserInterfaceDialog::ShowCrashDumpNotice()
{
    const QStringList dumps =
        QDir(GetEventLogsDirectory()).entryList({QStringLiteral("*.dmp")}, QDir::Files, QDir::Name);
    QFile marker(GetStackTraceWarnedMarkerFile());
    // Nothing here removes the marker, so while it exists further dumps bring no notice either.
    if (dumps.isEmpty() || marker.exists())
    {
        return;
    }
    // A marker that cannot be made brings the notice again at the next start.
    if (marker.open(QIODevice::WriteOnly))
    {
        // Opening for writing has already created the file; its existence is the whole message, so
        // nothing is written.
        marker.close();
    }
    // The popup takes a full set of kButtonsPerPopup entries, so the places after OK are filled
    // with empty buttons.
    const sPopupButton buttons[kButtonsPerPopup] = {{tr("OK"), MESSAGE_RESULT_POSITIVE, 80, LED_GREY_STYLE},
                                                    PopupButton(POPUP_BUTTON_EMPTY), PopupButton(POPUP_BUTTON_EMPTY),
                                                    PopupButton(POPUP_BUTTON_EMPTY)};
    mCrashNotice = new cPopupMessage(nullptr, tr("Warning"), CrashDumpNoticeText(dumps), buttons, POPUP_ICON_WARNING,
                                     false, true, this);
    // As a child of the dialog, a notice that is never answered is deleted along with it.
    mCrashNotice->setParent(this);
    RequestAddToLayer({mCrashNotice, mCrashNotice->GetRect(), eUILayerMessage, true});
}

void cUserInterfaceDialog::PopupResult(cPopupMessage* Source, eMessageResult Result)
{
    Q_UNUSED(Result);
    // Any popup that reports here leaves its layer, but the crash notice alone is deleted; other
    // popups stay with whoever made them.
    RequestRemoveFromLayer(Source);
    if (Source == mCrashNotice)
    {
        mCrashNotice = nullptr;
        // The popup may be the caller of this slot, so it is deleted from the event loop and not
        // on the spot.
        Source->deleteLater();
    }
}
