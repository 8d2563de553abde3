/*
 * Shows the control panel of one effects unit at a time, with a library below it and a band of
 * status text above. The selected channel decides the unit, and the panel for a unit is created
 * when it is first needed and then kept in mPanels. Changes of a unit's program arrive by signal,
 * refresh the band and may replace that unit's panel. The rack and the holder may both be null, in
 * which case no panels are made.
 */
#include "Oru-Core/TouchScreen/Processing/FXUnitForm.h"

#include "Common/Audio/Effects/FXDefinitionTypes.h"
#include "Oru-Core/Components/Frames/PanelStateWords.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FXForm.h"
#include "Oru-Core/TouchScreen/Forms/FXLibraryForm.h"
#include "Oru-Core/UIModel/Channels/Channel.h"

namespace
{
// 355 plus the height of 155 gives 510, the page height set in the constructor, so the library
// ends at the bottom edge.
constexpr int kLibraryY = 355;
constexpr int kLibraryWidth = 145;
constexpr int kLibraryHeight = 155;
} // namespace

cFXUnitForm::cFXUnitForm(cOruUIManagerHolder* holder, QObject* tabWidget)
    : cFormBase(nullptr)
{
    setObjectName(QStringLiteral("cFXUnitForm"));
    resize(790, 510);
    SetHelpTag(QStringLiteral("FX"));
    mRack = holder ? holder->GetFXRack() : nullptr;
    mPanelContext = cFXForm::PanelContext(holder);
    mLibrary = new cFXLibraryForm(holder, "FXForm", kLibraryWidth, kLibraryHeight, this);
    mLibrary->setGeometry(0, kLibraryY, kLibraryWidth, kLibraryHeight);
    AddSubForm(mLibrary);
    // The band above the panel says which unit the page shows and what it runs.
    mUnitBand = new QWidget(this);
    mUnitBand->setObjectName(QStringLiteral("mUnitBand"));
    mUnitBand->setGeometry(0, 0, width(), kPanelY);
    // Under everything else of the page: the library's list may open over it.
    mUnitBand->lower();
    // Cleared before the first CreatePanel, since a null slot is how the other methods recognise a
    // unit that has no panel yet.
    mPanels.fill(nullptr);
    CreatePanel(0);
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::ChannelChanged, this, &cFXUnitForm::ChangeChannel);
        // The signal reports only later changes, so the channel already selected is applied by
        // hand.
        ChangeChannel(holder->GetSelectedChannel());
    }
    // Every unit is followed, not only the selected one, because a panel kept hidden must also
    // match its unit's program when it is shown again.
    for (UBYTE n = 0; mRack && n < kUnits; ++n)
    {
        if (cFXUnit* unit = mRack->GetFXUnit(n))
        {
            connect(unit, &cFXUnit::IFXDSPProgTypeChanged, this, &cFXUnitForm::IFXDSPProgTypeChanged);
            connect(unit, &cFXUnit::ProgramNameChanged, this, &cFXUnitForm::ShowUnitState);
        }
    }
    mLibrary->SetFXUnit(mSelectedUnit);
    ShowUnitState();
    if (tabWidget)
    {
        // The tab widget is known only as a QObject, so the connection is made by signature text.
        // It is matched at run time, and a renamed signal or slot would not be caught by the
        // compiler.
        connect(tabWidget, SIGNAL(TabChanged(UBYTE)), this, SLOT(TabChanged()));
    }
    connect(mLibrary, &cFXLibraryForm::LibraryPopupAreaResized, this, &cFXUnitForm::UpdateFXRack);
}

// The panels and the library go with the page.
cFXUnitForm::~cFXUnitForm() = default;

cFXControlUnitBase* cFXUnitForm::GetPanel(int unit) const
{
    return unit >= 0 && unit < kUnits ? mPanels[static_cast<size_t>(unit)] : nullptr;
}

// Leaves the slot unchanged when there is no rack or no such unit. The index is not checked here,
// so callers must pass one below kUnits. The new panel stays hidden; showing it is the caller's
// task.
void cFXUnitForm::CreatePanel(UBYTE unit)
{
    cFXUnit* fxUnit = mRack ? mRack->GetFXUnit(unit) : nullptr;
    if (!fxUnit)
    {
        return;
    }
    cFXControlUnitBase* panel = cFXForm::CreateFXControlUnit(mPanelContext, "FXUnitForm", this, fxUnit);
    mPanels[unit] = panel;
    panel->hide();
    panel->setGeometry(0, kPanelY, cFXControlUnitBase::kWidth, cFXControlUnitBase::kHeight);
    AddSubForm(panel);
    // On a page already on screen, the new panel has missed the page's FormShown and is told
    // directly.
    if (unit == mSelectedUnit && isVisible())
    {
        panel->FormShown();
    }
}

void cFXUnitForm::ShowSelectedPanel()
{
    if (!mPanels[mSelectedUnit])
    {
        CreatePanel(mSelectedUnit);
    }
    if (cFXControlUnitBase* panel = mPanels[mSelectedUnit])
    {
        panel->show();
        SetActiveSubForm(panel);
    }
}

// Channels other than FX sends and returns, and a null one, leave the page on the unit it showed
// before.
void cFXUnitForm::ChangeChannel(cChannel* Channel)
{
    if (!Channel || (Channel->GetKind() != CHANNEL_KIND_FX_SEND && Channel->GetKind() != CHANNEL_KIND_FX_RETURN))
    {
        return;
    }
    // The old panel has to be hidden while mSelectedUnit still names it.
    if (cFXControlUnitBase* shown = mPanels[mSelectedUnit])
    {
        shown->hide();
    }
    mChannel = Channel;
    // FX sends and returns go two to a unit.
    mSelectedUnit = static_cast<UBYTE>((Channel->GetIndex() / 2) % kUnits);
    ShowSelectedPanel();
    mLibrary->SetFXUnit(mSelectedUnit);
    ShowUnitState();
}

QString cFXUnitForm::UnitStateWords() const
{
    const cFXUnit* unit = mRack ? mRack->GetFXUnit(mSelectedUnit) : nullptr;
    if (!unit)
    {
        return QString();
    }
    // Units count from 0 in the code and from 1 on screen.
    const int number = mSelectedUnit + 1;
    if (unit->GetProgramType() == IFX_PROG_EMPTY_RACK)
    {
        return tr("FX Unit %1: no effect loaded.\nRecall one from its Library below.", "%1:FX unit number").arg(number);
    }
    const QString name = unit->GetProgramName();
    // The name is filled in last, so a percent sequence inside an effect's name is not taken for a
    // placeholder.
    return name.isEmpty() ? tr("FX Unit %1", "%1:FX unit number").arg(number)
                          : tr("FX Unit %1: %2", "%1:FX unit number, %2:effect name").arg(number).arg(name);
}

void cFXUnitForm::ShowUnitState()
{
    if (mUnitBand)
    {
        PanelStateWords::Show(mUnitBand, UnitStateWords());
    }
}

void cFXUnitForm::IFXDSPProgTypeChanged(cFXUnit* Unit)
{
    // The index is used on mPanels below, so a unit beyond the page's range is ignored.
    if (!Unit || Unit->GetUnitIndex() >= kUnits)
    {
        return;
    }
    const UBYTE n = Unit->GetUnitIndex();
    if (n == mSelectedUnit)
    {
        ShowUnitState();
    }
    // The callback compares with mSelectedUnit as it runs, so a rebuilt panel is shown only if its
    // unit is selected at that time; otherwise it stays hidden as CreatePanel left it.
    cFXForm::FollowProgramChange(this, mPanels[n], Unit, [this, n] {
        CreatePanel(n);
        if (n == mSelectedUnit && mPanels[n])
        {
            mPanels[n]->show();
            SetActiveSubForm(mPanels[n]);
        }
    });
}

void cFXUnitForm::TabChanged()
{
    mLibrary->SetLibraryButtonState(false);
}

// Schedules a repaint of the shown panel when the library's popup area changes size, as the popup
// may have covered part of it.
void cFXUnitForm::UpdateFXRack()
{
    if (cFXControlUnitBase* panel = mPanels[mSelectedUnit])
    {
        cDrawingUtility::UpdateLater(panel);
    }
}

void cFXUnitForm::FormHidden()
{
    cFormBase::FormHidden();
    mLibrary->FormHidden();
}

void cFXUnitForm::FormShown()
{
    // Tries again for a unit whose panel could not be made earlier, so the page does not stay
    // empty once the rack can supply that unit.
    if (!mPanels[mSelectedUnit])
    {
        CreatePanel(mSelectedUnit);
        ShowSelectedPanel();
    }
    cFormBase::FormShown();
    mLibrary->FormShown();
}
