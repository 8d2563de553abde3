/*
 * Builds a page with two labelled controls: a list that picks the clock source and an LED that
 * shows the clock lock. The list is bound to its object entirely by its row in the main table. The
 * LED row makes just the bare widget, so the constructor adds a driver by hand and a second table
 * then links that driver, by its name, to the lock object. Both tables use one context carrying
 * the unit's object prefix. The driver is created and deleted under the registry lock.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/AudioSyncForm.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LEDObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/Components/Meters/LEDWidgetDriver.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"

#include <QHBoxLayout>

namespace
{
using namespace FormRow;

constexpr auto kAudioSettings = static_cast<eUserPermissions>(0);
constexpr UWORD kClockSource = sClockSourceParameters::P_SOURCE;
constexpr UWORD kLocked = sPLLLockedSourceParameters::P_LOCKED;
// The lock icon's driver follows whether the clock is locked.
const sFormRow kLockRows[] = {
    LinkRow("mLockLink", nullptr, "Audio Sync Lock Icon LED", M_LED_STATE, ObjectNameFormat(OBJECT_PLL_LOCKED_SOURCE),
            kLocked, FORM_LINK_FROM_TARGET, true),
};
// The 1 is the number of rows, so it has to grow with the array.
const sFormRowTable kLockTable = {"Audio Sync Lock", "cAudioSyncForm", kLockRows, 1};

// The position is the value exchanged with the clock source: "Internal" is 0 and "Slave Option
// Card" is 1. Reordering the texts would change what a choice sets. The null entry ends the list.
const char* const kSources[] = {"Internal", "Slave Option Card", nullptr};

// The list index is the clock source's value. Both objects are this unit's, named with its object prefix.
const sFormRow kRows[] = {
    {"mClockSourceSelect", FORM_ROW_LABELLED, nullptr, 0, 0, 0, 0, TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE,
     "Audio Clock Source", nullptr, 0, {}, nullptr}, // the label's text, not a name
    {"mClockSourceList", FORM_ROW_LIST_SELECTION, "mClockSourceSelect", 0, 0, 0, 0,
     TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE, nullptr, kSources, FORM_ROW_SELECT_FIRST,
     {FORM_DRIVER_LIST, "Audio Sync Source Select", ObjectNameFormat(OBJECT_AUDIO_CLOCK_SOURCE), kClockSource,
      FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0},
     nullptr},
    {"mSyncLockIcon", FORM_ROW_LABELLED, nullptr, 0, 0, 0, 0, TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE,
     "Audio Sync Lock", nullptr, 0, {}, nullptr},
    Made("mSyncLockLED", "mSyncLockIcon", 0, 0, 0, 0, &MakeFormRowWidget<cLEDWidget>),
};
const sFormRowTable kTable = Table("Audio Sync", "cAudioSyncForm", kRows);
} // namespace

cAudioSyncForm::cAudioSyncForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
{
    setObjectName(QStringLiteral("cAudioSyncForm"));
    resize(645, 449);
    SetHelpTag(QStringLiteral("AudioSync"));

    sFormRowContext context = FormRow::OnScreen(holder, UnitObjectPrefix());
    mRows = new cFormRows(kTable, this, context);

    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(30);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    // The two sit side by side in the middle of the page, at their own height.
    auto* source = mRows->Get<cLabeledComponent>("mClockSourceSelect");
    // Minimum and maximum height are both 60, so the height is fixed while the width may grow
    // beyond 200.
    source->setMinimumSize(200, 60);
    source->setMaximumHeight(60);
    layout->addWidget(source);
    auto* lock = mRows->Get<cLabeledComponent>("mSyncLockIcon");
    lock->setMinimumSize(150, 60);
    lock->setMaximumHeight(60);
    layout->addWidget(lock);
    layout->addStretch(1);

    if (cListSelectionWidget* list = GetClockSourceList(); list && list->GetPopup())
    {
        list->setFixedHeight(36);
        list->GetPopup()->SetHelpTag(QStringLiteral("ClockSourceSelect"));
    }
    if (cLEDWidget* led = GetLockLED())
    {
        // The LED starts with the off picture, so it shows no lock before its driver has drawn a
        // state.
        led->SetImage(&cImageManager::Instance()->mIconImages->mLEDImages->mOff, true);
        {
            // The lock covers just the driver's creation and is released before the link rows are
            // built. The name must match the one in the lock row, and the driver must exist before
            // that row is processed.
            cRegistryLocker lockRegistry;
            mLockDriver = new cLEDWidgetDriver(led, "Audio Sync Lock Icon LED");
        }
        new cFormRows(kLockTable, this, context);
    }
    // Created last because Qt stacks a later child above its earlier siblings, which lets it cover
    // the controls.
    mBlocker = new cPermissionBlockingWidget(this, kAudioSettings);
}

cAudioSyncForm::~cAudioSyncForm()
{
    // This body runs before the base class destroys the child widgets, so the driver goes while
    // its LED still exists. Without an LED the pointer is null and the delete does nothing.
    cRegistryLocker lock;
    delete mLockDriver;
}

cListSelectionWidget* cAudioSyncForm::GetClockSourceList() const
{
    return mRows->Get<cListSelectionWidget>("mClockSourceList");
}

cLEDWidget* cAudioSyncForm::GetLockLED() const { return mRows->Get<cLEDWidget>("mSyncLockLED"); }
