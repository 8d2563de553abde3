/*
 * Lays out the effect rack page and keeps it in step with the eight units of the rack.
 * SelectFXUnit swaps the panel, the library's target, the strips and the EQ popup together, while
 * the signals of the units and of the holder arrive at slots that renew the meters and routing
 * links they touch. mSelectedUnit and mBackPanelMode decide which panel is on show, so code that
 * changes either hides the old panel before the change and shows the new one after it. A panel
 * pointer may be null, because panels are made late and dropped after program changes.
 */
#include "Oru-Core/TouchScreen/Forms/FXForm.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Effects/FXTapUtility.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/SystemBuilderWait.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/ToolbarWidget.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/FXBackPanel.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"
#include "Oru-Core/FXUnits/FXControlUnitFactory.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/TouchScreen/Forms/FXLibraryForm.h"
#include "Oru-Core/TouchScreen/Forms/FXRoutingLinks.h"
#include "Oru-Core/TouchScreen/Forms/FXStrips.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QCoreApplication>

namespace
{
constexpr int kTapFormat = 25;
constexpr UWORD kTapTempo = PARAMETER_BASE + 0;
// The global tap tempo's delay on the north toolbar, stepped by the touch-and-turn encoder (its format, range and
// object the page names).
const sFormRow kTapRows[] = {
    BindRow("mTapValueWidget", {FORM_DRIVER_DELTA, "FX Global Tap Tempo Control", "", kTapTempo, FORM_LINK_BOTH_WAYS,
                                false, {}, 0, 0, 0, 0}),
};
// The last value is the number of rows in kTapRows and has to grow with them.
const sFormRowTable kTapTable = {"FX Tap Tempo", "cFXForm", kTapRows, 1};
constexpr int kBuilderWaitMs = 1000;
} // namespace

cFXForm::cFXForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
    , mPanelContext(PanelContext(holder))
{
    setFixedSize(800, 558);
    setAutoFillBackground(true);
    SetHelpTag(QStringLiteral("FX"));
    // Without a holder the rack stays null, Unit() then returns null for each index, and the loop
    // over the units below connects nothing.
    mRack = holder ? holder->GetFXRack() : nullptr;

    mNorthToolbar = new cNorthToolbar(this);
    mNorthToolbar->setGeometry(5, 0, 790, 40);
    mNorthToolbar->SetTitle(tr("FX", "Page title"));
    // The delay and the tempo side by side in the 120 pixels of the box.
    mTapValueWidget = new cValueWidget(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE),
                                       SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE),
                                       cValueWidget::LAYOUT_PLAIN, nullptr);
    mTapValueWidget->setFixedSize(120, 20);
    mTapValueWidget->SetToggleOnlyConnects(true);
    mTapValueWidget->SetEmitPressTime(true);
    mTapValueWidget->SetDragEnabled(false);
    auto* tapComponent = new cLabeledComponent(mNorthToolbar);
    tapComponent->Setup(tr("Global Tap Tempo"), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE),
                        mTapValueWidget, 0, 2);
    tapComponent->move(94, 2);
    // The object name is the row name used in kTapRows and in the Binding() call below, so the
    // three have to stay the same. It is set before the rows are built.
    mTapValueWidget->setObjectName(QStringLiteral("mTapValueWidget"));
    sFormRowContext context = FormRow::OnScreen(mHolder);
    // Fills in what the constant table cannot hold because it is known only at run time: the value
    // format, the delay range, and the object name under the path prefix of the current channel
    // model.
    context.mTarget = [](const sFormRow&, sFormRowBinding& binding, QByteArray& objectName) {
        binding.mFormat = cKivCCValueInterpreterQObject::GetFormat(kTapFormat);
        binding.mMinimum = cFXTapUtility::GetMinimumDelay();
        binding.mMaximum = cFXTapUtility::GetMaximumDelay();
        objectName = QByteArray::fromStdString(cChannelModelConfiguration::Current()->UnitPathPrefix()) +
                     ObjectName(OBJECT_FX_GLOBAL_TAP_TEMPO);
        return true;
    };
    mTapDriver = dynamic_cast<cUserControlDriverWrapper*>(
        (new cFormRows(kTapTable, this, context))->Binding("mTapValueWidget"));
    mFrontPanelSwitch = new cSwitchWidget(mNorthToolbar);
    mFrontPanelSwitch->setGeometry(562, 4, 110, 30);
    mFrontPanelSwitch->SetStyle(LED_GREY_STYLE);
    mFrontPanelSwitch->SetNumberOfStates(1);
    FormRow::LabelSwitch(mFrontPanelSwitch, tr("Front Panel"));
    mBackPanelSwitch = new cSwitchWidget(mNorthToolbar);
    mBackPanelSwitch->setGeometry(676, 4, 110, 30);
    mBackPanelSwitch->SetStyle(LED_GREY_STYLE);
    mBackPanelSwitch->SetNumberOfStates(1);
    FormRow::LabelSwitch(mBackPanelSwitch, tr("Back Panel"));

    mUnitButtonPanel = new cStyledPanel(this);
    mUnitButtonPanel->setGeometry(5, 45, 790, 79);
    mUnitButtonPanel->SetStyle(3);
    for (UBYTE n = 0; n < kUnits; ++n)
    {
        mUnitButtons[n] = new cFXUnitButton(mPanelContext, this, Unit(n), mUnitButtonPanel);
        mUnitButtons[n]->setObjectName(QStringLiteral("cFXForm::mFXButton:%1").arg(n));
        // Eight buttons at a pitch of 97 pixels: unit 0 stands at x = 9, unit 7 at 9 + 97 * 7 =
        // 688.
        mUnitButtons[n]->move(9 + 97 * n, 5);
    }

    mLibraryForm = new cFXLibraryForm(mHolder, "FXUnitForm", 145, 155, this);
    mLibraryForm->setGeometry(5, 400, 145, 155);
    AddSubForm(mLibraryForm);

    // The strips come first: the routing links are handed them, and CreatePEQPopup connects to
    // their PEQ button mapper.
    mStrips = new cFXStrips(this, mRack, mHolder ? mHolder->GetExternalControllerManager() : nullptr);
    mLinks = new cFXRoutingLinks(mHolder, this, mRack, mStrips);
    CreatePEQPopup();
    CreateInitialPanel();

    connect(mTapValueWidget, &cValueWidget::MousePressTime, this, &cFXForm::GlobalTapPressed);
    connect(mFrontPanelSwitch, &cSwitchWidget::Released, this, &cFXForm::FrontPanelButton);
    connect(mBackPanelSwitch, &cSwitchWidget::Released, this, &cFXForm::BackPanelButton);
    connect(mLibraryForm, &cFXLibraryForm::LibraryPopupAreaResized, this, &cFXForm::UpdateFXPanel);
    for (UBYTE n = 0; n < kUnits; ++n)
    {
        if (cFXUnit* unit = Unit(n))
        {
            // Queued also when the change arrives on this thread, so that the wait for the system builder below never
            // runs inside the delivery of a message.
            connect(unit, &cFXUnit::IFXDSPProgTypeChanged, this, &cFXForm::IFXDSPProgTypeChanged,
                    Qt::QueuedConnection);
            connect(unit, &cFXUnit::RecievePointUpdated, this, &cFXForm::RecievePointUpdated);
            connect(unit, &cFXUnit::SendPointUpdated, this, &cFXForm::SendPointUpdated);
            connect(unit, &cFXUnit::ExpandedIOTypeChanged, this, &cFXForm::ExpandedIOTypeChanged);
        }
    }
    // Unit 0 is set by hand here. SelectFXUnit(0) would return at once, since mSelectedUnit
    // already starts at 0, and the library would have no objects to work on.
    mLibraryForm->SetFXUnit(0);
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::MixerConfigurationChanged, this, &cFXForm::MixerConfigurationChanged);
        connect(holder, &cOruUIManagerHolder::InputConfigurationChanged, this, &cFXForm::InputConfigurationChanged);
    }
    connect(mLinks, &cFXRoutingLinks::CurrentMixChanged, this,
            [this] { mStrips->UpdateCurrentMixSendVisibility(mSelectedUnit); });
    // Started only after the connection above, so that a mix change reported during the start
    // reaches the strips.
    mLinks->Start();
    UpdateRoutingLayout();
}

cFXForm::~cFXForm() = default;

// Null without a rack; callers have to allow for it.
cFXUnit* cFXForm::Unit(UBYTE unit) const
{
    return mRack ? mRack->GetFXUnit(unit) : nullptr;
}

// Static, so that other owners of effect panels can build the same context from their holder. The
// constructor calls it in its initialiser list, before any button or panel is made from the
// result.
sFXPanelContext cFXForm::PanelContext(cOruUIManagerHolder* holder)
{
    sFXPanelContext context;
    if (holder)
    {
        context.mImages = holder->GetFXImages();
        context.mRack = holder->GetFXRack();
        context.mLibraries = holder->GetLibraryManager();
        context.mPoints = holder->GetPointManager();
        context.mNames = holder->GetNameColourManager();
        context.mConfigurationNotifier = holder;
        context.mEncoder = holder->GetExternalControllerManager();
    }
    return context;
}

cFXControlUnitBase* cFXForm::CreateFXControlUnit(const sFXPanelContext& context, const char* name, QWidget* parent,
                                                 cFXUnit* unit)
{
    // The leading :: picks the free factory function. Without it the name would resolve to this
    // member, which would call itself without end.
    return ::CreateFXControlUnit(context, name, parent, unit);
}

// Makes the panel of unit 0 only; ShowPanel makes the others when they are first selected.
void cFXForm::CreateInitialPanel()
{
    mFrontPanels.fill(nullptr);
    mBackPanels.fill(nullptr);
    if (mBackPanelMode)
    {
        CreateBackPanel(0);
    }
    else
    {
        CreateFrontPanel(0);
    }
    mUnitButtons[0]->SetSelected(true);
    ShowPanel(0);
}

// Makes the panel hidden and leaves showing it to the caller. The slot in mFrontPanels is
// overwritten, so a panel still held there has to be removed and deleted first, as
// FollowProgramChange does.
void cFXForm::CreateFrontPanel(UBYTE unit)
{
    cFXControlUnitBase* panel = CreateFXControlUnit(mPanelContext, "FXForm", this, Unit(unit));
    mFrontPanels[unit] = panel;
    panel->hide();
    panel->setGeometry(kPanelX, kPanelY, cFXControlUnitBase::kWidth, cFXControlUnitBase::kHeight);
    AddSubForm(panel);
    // A panel made while the page is already on screen has missed the page's FormShown, so it is
    // told here. The test reads mSelectedUnit, which therefore has to be up to date before a panel
    // is made.
    if (unit == mSelectedUnit && isVisible())
    {
        panel->FormShown();
    }
}

// The back panel counterpart of CreateFrontPanel, with the same rules for the slot, the hidden
// start and the late FormShown.
void cFXForm::CreateBackPanel(UBYTE unit)
{
    auto* panel = new cFXUniversalBackPanel(mPanelContext, this, Unit(unit));
    mBackPanels[unit] = panel;
    panel->hide();
    panel->setGeometry(kPanelX, kPanelY, cFXControlUnitBase::kWidth, cFXControlUnitBase::kHeight);
    AddSubForm(panel);
    if (unit == mSelectedUnit && isVisible())
    {
        panel->FormShown();
    }
}

// Picks the slot by the current mode. The result is the panel that belongs on show, not proof that
// it is visible, and it is null for a unit out of range.
QWidget* cFXForm::ShownPanel(UBYTE unit) const
{
    if (unit >= kUnits)
    {
        return nullptr;
    }
    return mBackPanelMode ? static_cast<QWidget*>(mBackPanels[unit]) : static_cast<QWidget*>(mFrontPanels[unit]);
}

// Makes the panel if its slot is empty, then shows it and makes it the active sub form. It does
// not hide the panel shown before, which the caller does.
void cFXForm::ShowPanel(UBYTE unit)
{
    if (mBackPanelMode ? !mBackPanels[unit] : !mFrontPanels[unit])
    {
        if (mBackPanelMode)
        {
            CreateBackPanel(unit);
        }
        else
        {
            CreateFrontPanel(unit);
        }
    }
    cFormBase* panel = mBackPanelMode ? static_cast<cFormBase*>(mBackPanels[unit])
                                      : static_cast<cFormBase*>(mFrontPanels[unit]);
    panel->show();
    SetActiveSubForm(panel);
}

void cFXForm::SelectFXUnit(UBYTE unit, bool releaseExternalControl)
{
    if (unit == mSelectedUnit || unit >= kUnits)
    {
        return;
    }
    // Takes the encoder off the widget it currently turns, before the panel that may hold that
    // widget disappears.
    if (releaseExternalControl)
    {
        if (cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr)
        {
            manager->DisconnectCurrentWidget();
        }
    }
    // Has to run while mSelectedUnit still names the old unit, or the wrong panel would be hidden.
    if (QWidget* old = ShownPanel(mSelectedUnit))
    {
        old->hide();
    }
    mUnitButtons[mSelectedUnit]->SetSelected(false);
    // Changed before ShowPanel, because a panel made there gets its FormShown only if its unit is
    // the selected one.
    mSelectedUnit = unit;
    ShowPanel(unit);
    mUnitButtons[unit]->SetSelected(true);
    mLibraryForm->SetFXUnit(unit);
    UpdateRoutingLayout();
    // Comes last, as it compares the PEQ button of each unit with the new selection.
    FollowPEQButtons();
}

void cFXForm::UpdateRoutingLayout()
{
    mStrips->UpdateRoutingLayout(mSelectedUnit);
}

// The input side of a unit has moved: its input meters, send link and insert-in link are renewed.
// The layout of the strips shows the selected unit alone, so it is redone only for that one.
void cFXForm::RecievePointUpdated(cFXUnit* Unit)
{
    if (!Unit || Unit->GetUnitIndex() >= kUnits)
    {
        return;
    }
    mStrips->LinkInputMeters(Unit->GetUnitIndex());
    mLinks->RebuildSend(Unit->GetUnitIndex());
    mLinks->RebuildInsertIn(Unit->GetUnitIndex());
    if (Unit->GetUnitIndex() == mSelectedUnit)
    {
        UpdateRoutingLayout();
    }
}

// The output side of a unit has moved: its output meters, return link and current-mix link are
// renewed, with the same rule for the layout.
void cFXForm::SendPointUpdated(cFXUnit* Unit)
{
    if (!Unit || Unit->GetUnitIndex() >= kUnits)
    {
        return;
    }
    mStrips->LinkOutputMeters(Unit->GetUnitIndex());
    mLinks->RebuildReturn(Unit->GetUnitIndex());
    mLinks->RebuildCurrentMix(Unit->GetUnitIndex());
    if (Unit->GetUnitIndex() == mSelectedUnit)
    {
        UpdateRoutingLayout();
    }
}

// Renews the meters and the links of both sides for each unit; the argument is not used.
void cFXForm::MixerConfigurationChanged(bool)
{
    for (UBYTE n = 0; n < kUnits; ++n)
    {
        mStrips->LinkInputMeters(n);
        mStrips->LinkOutputMeters(n);
        mLinks->RebuildSend(n);
        mLinks->RebuildReturn(n);
        mLinks->RebuildCurrentMix(n);
        mLinks->RebuildInsertIn(n);
    }
    UpdateRoutingLayout();
}

// Unlike a mixer change, this leaves the return and current-mix links as they are.
void cFXForm::InputConfigurationChanged()
{
    for (UBYTE n = 0; n < kUnits; ++n)
    {
        mStrips->LinkInputMeters(n);
        mStrips->LinkOutputMeters(n);
        mLinks->RebuildSend(n);
        mLinks->RebuildInsertIn(n);
    }
    UpdateRoutingLayout();
}

// No meter or link is renewed here; the layout alone follows the type, and only for the selected
// unit.
void cFXForm::ExpandedIOTypeChanged(cFXUnit* Unit)
{
    if (Unit && Unit->GetUnitIndex() == mSelectedUnit)
    {
        UpdateRoutingLayout();
    }
}

void cFXForm::ShowBackPanel(bool back)
{
    // Either button closes the return EQ popup, also when its mode is already on show.
    ClosePEQPopup(mSelectedUnit);
    // Done before the early return, so a press on the switch of the mode already on show also puts
    // the library button off.
    mLibraryForm->SetLibraryButtonState(false);
    if (back == mBackPanelMode)
    {
        return;
    }
    if (QWidget* old = ShownPanel(mSelectedUnit))
    {
        old->hide();
    }
    // Flipped between hiding and showing, since ShownPanel and ShowPanel both choose their slot by
    // this flag.
    mBackPanelMode = back;
    ShowPanel(mSelectedUnit);
}

void cFXForm::FrontPanelButton()
{
    ShowBackPanel(false);
}

void cFXForm::BackPanelButton()
{
    ShowBackPanel(true);
}

// Follows a program change for the front panel only; the back panel of the unit stays. The slot
// handed over is an element of mFrontPanels, whose address does not change while the page lives,
// which the delayed part of FollowProgramChange relies on.
void cFXForm::IFXDSPProgTypeChanged(cFXUnit* Unit)
{
    if (!Unit || Unit->GetUnitIndex() >= kUnits)
    {
        return;
    }
    const UBYTE n = Unit->GetUnitIndex();
    FollowProgramChange(this, mFrontPanels[n], Unit, [this, n] {
        CreateFrontPanel(n);
        // The rebuild may run after a wait, during which another unit or the back panels may have
        // been chosen. The new panel then stays hidden until it is needed.
        if (n == mSelectedUnit && !mBackPanelMode)
        {
            mFrontPanels[n]->show();
            SetActiveSubForm(mFrontPanels[n]);
        }
    });
}

void cFXForm::FollowProgramChange(cFormBase* owner, cFXControlUnitBase*& panel, cFXUnit* unit,
                                  const std::function<void()>& rebuild)
{
    // Nothing to follow: the panel will be made for the new program when it is first shown.
    if (!panel)
    {
        return;
    }
    // A panel also counts as not visible while the whole page is off screen. The selected unit can
    // lose its panel this way, and FormShown makes it again.
    if (!panel->isVisible())
    {
        owner->RemoveSubForm(panel);
        delete panel;
        panel = nullptr;
        return;
    }
    // No link command of the old panel may still wait when it goes; a builder that stays busy (an object of
    // another unit that does not answer) holds the panel back for at most a second. The slot is the owner's.
    cFXControlUnitBase** slot = &panel;
    // The callback keeps the address of the panel pointer, not the panel, and looks again when it
    // runs, since the panel may have been dropped or replaced meanwhile. The slot therefore has to
    // outlive the wait.
    WhenSystemBuilderIdle(
        owner,
        [owner, slot, unit, rebuild] {
            cFXControlUnitBase*& shown = *slot;
            if (!shown)
            {
                return;
            }
            cRegistryLocker lock;
            // The type is read now, not when the change was reported. If a unit goes from family A
            // to B and at once to C, the first callback can already build the panel for C, and the
            // second finds the same family and only refreshes it.
            if (unit->GetFXUnitType().mType == shown->GetEffectFamily())
            {
                shown->ProgramTypeRefresh();
                return;
            }
            // The owner lets go of the panel before it is deleted, and the slot is cleared before
            // rebuild fills it again.
            owner->RemoveSubForm(shown);
            delete shown;
            shown = nullptr;
            rebuild();
        },
        kBuilderWaitMs);
}

// Called when the library's popup area changes shape; asks for a later repaint of the panel on
// show.
void cFXForm::UpdateFXPanel()
{
    if (QWidget* panel = ShownPanel(mSelectedUnit))
    {
        cDrawingUtility::UpdateLater(panel);
    }
}

void cFXForm::GlobalTapPressed(long TimeStamp)
{
    // The first tap only gives a starting time, as an interval needs two.
    if (!mTapArmed)
    {
        mLastTapTime = TimeStamp;
        mTapArmed = true;
        return;
    }
    long interval = TimeStamp - mLastTapTime;
    // Stored before the range check, so a rejected tap still starts the next interval. After a
    // long pause the first tap is dropped and the second one counts.
    mLastTapTime = TimeStamp;
    const long minimum = cFXTapUtility::GetMinimumDelay();
    const long maximum = cFXTapUtility::GetMaximumDelay();
    // A tap up to a fifth too slow is taken as the maximum. If the maximum were 2000, an interval
    // of 2400 would give 24000 <= 24000 and be cut to 2000, while 2401 would be dropped below.
    if (interval > maximum && interval * 10 <= maximum * 12)
    {
        interval = maximum;
    }
    if (interval > maximum || interval < minimum)
    {
        return;
    }
    mTapDriver->PostContinuousControllerValue(static_cast<UWORD>(interval));
}

void cFXForm::FormShown()
{
    // Replaces a front panel that FollowProgramChange deleted while the page was hidden. It runs
    // before the base class is told, so that the active sub form exists by then.
    if (!mBackPanelMode && !mFrontPanels[mSelectedUnit])
    {
        CreateFrontPanel(mSelectedUnit);
        mFrontPanels[mSelectedUnit]->show();
        SetActiveSubForm(mFrontPanels[mSelectedUnit]);
    }
    cFormBase::FormShown();
    // The active sub form is the effect panel; the library form beside it is told separately, here
    // and in FormHidden.
    mLibraryForm->FormShown();
}

void cFXForm::FormHidden()
{
    cFormBase::FormHidden();
    mLibraryForm->FormHidden();
}

// The page raises no message popup of its own, so there is no result to act on.
void cFXForm::ActionPopupResult(cPopupMessage*, eMessageResult)
{
}

cFXUnitButton* cFXForm::GetUnitButton(int unit) const
{
    return unit >= 0 && unit < kUnits ? mUnitButtons[unit] : nullptr;
}

// Null for an index out of range, and also while the unit has no panel. The pointer should not be
// kept, since a program change can delete the panel.
cFXControlUnitBase* cFXForm::GetFrontPanel(int unit) const
{
    return unit >= 0 && unit < kUnits ? mFrontPanels[unit] : nullptr;
}

cFXUniversalBackPanel* cFXForm::GetBackPanel(int unit) const
{
    return unit >= 0 && unit < kUnits ? mBackPanels[unit] : nullptr;
}
