/*
 * Builds the PEQ options from a table of rows and keeps the fill curves switch, the stored
 * preference and the form's own flag in step. The two full range switches are linked to the engine
 * by their rows, while fill curves goes through code in both directions, with signals blocked so
 * that a change does not come back. A left press on a lit full range switch is caught by
 * eventFilter, which remembers the switch and shows the question; ActionPopupResult then carries
 * out the change or drops it. ChangeChannel picks the full range switch to show.
 */
#include "Oru-Core/TouchScreen/Processing/PEQOptionsForm.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/PopupButtons.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/SelectedChannelTracking.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"

#include <QMouseEvent>

namespace
{
using namespace FormRow;

constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr eUserPermissions kAudioSettingsPermission = static_cast<eUserPermissions>(0);
// The attributes' "allow full range" byte.
constexpr UWORD kFullRange = sPEQAttributesParameters::P_ALLOW_FULL_RANGE;

constexpr sFormRow Labelled(const char* name, const char* parent, int x, int y, int width, int height,
                            const char* label, UWORD flags = 0)
{
    return {name, FORM_ROW_LABELLED, parent, x, y, width, height, kLabelStyle, label, nullptr, flags, {}, nullptr};
}
// A row without a driver name gets FORM_DRIVER_NONE and so no engine link. The fill curves switch
// is made that way, since its value belongs to the preferences and is handled by signals.
constexpr sFormRow OptionSwitch(const char* name, const char* parent, const char* driver, const char* object)
{
    return {name,    FORM_ROW_SWITCH, parent, 0, 0, 60, 35, ROUNDED_GREEN_STYLE, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
            {driver ? FORM_DRIVER_SWITCH : FORM_DRIVER_NONE, driver, object, kFullRange, FORM_LINK_BOTH_WAYS, true, {},
             0, 0, 0, 0},
            nullptr};
}

// Each child stands below the parent it names. The input and the mix row take the same place in
// the panel (50, 20, size 110 x 90), so at most one may be visible; the mix row starts hidden and
// ChangeChannel swaps them.
const sFormRow kRows[] = {
    Labelled("mFillCurvesSwitch", nullptr, 80, 30, 110, 71, QT_TRANSLATE_NOOP("cPEQOptionsForm", "Fill Curves")),
    OptionSwitch("mFillCurves", "mFillCurvesSwitch", nullptr, nullptr),
    Panel("mFullRangePanel", nullptr, 30, 130, 191, 131, 8),
    Labelled("mInputFullRangeSwitch", "mFullRangePanel", 50, 20, 110, 90,
             QT_TRANSLATE_NOOP("cPEQOptionsForm", "Input Full\nRange Enabled")),
    OptionSwitch("mInputFullRange", "mInputFullRangeSwitch", "Input Full Range Switch",
                 ObjectNameFormat(OBJECT_INPUT_PEQ_ATTRIBUTES)),
    Labelled("mMixFullRangeSwitch", "mFullRangePanel", 50, 20, 110, 90,
             QT_TRANSLATE_NOOP("cPEQOptionsForm", "Mix Full\nRange Enabled"), FORM_ROW_HIDDEN),
    OptionSwitch("mMixFullRange", "mMixFullRangeSwitch", "Mix Full Range Switch",
                 ObjectNameFormat(OBJECT_MIX_PEQ_ATTRIBUTES)),
};
const sFormRowTable kTable = Table("PEQ Options", "cPEQOptionsForm", kRows);

cPreferencesManager* Preferences(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetPreferencesManager() : nullptr;
}
} // namespace

cPEQOptionsForm::cPEQOptionsForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cPEQOptionsForm"));
    setWindowTitle(QString());
    resize(270, 280);
    const sPopupButton* yesNo = PopupButtonSet(POPUP_BUTTONS_YES_NO);
    mConfirmation = new cPopupMessage(
        this, tr("20-20kHz PEQ Range"), tr("Disabling this option will force bands into range immediately.\nContinue?"),
        yesNo, POPUP_ICON_QUESTION, true, true);
    sFormRowContext context;
    context.mEnginePrefix = ChannelModelUnitPrefix();
    mRows = new cFormRows(kTable, this, context);
    // Without a holder or a preferences manager the form still works: mFillCurves starts as false
    // and the switch changes only the flag and the signal.
    if (cPreferencesManager* preferences = Preferences(mHolder))
    {
        SetFillCurves(preferences->GetFillPEQGraphSeparateCurves());
        connect(preferences, &cPreferencesManager::FillPEQGraphSeparateCurvesPrefChange, this,
                &cPEQOptionsForm::SetFillCurves);
    }
    if (cSwitchWidget* fill = GetFillCurvesSwitch())
    {
        connect(fill, &cSwitchWidget::StateChangedSignal, this, &cPEQOptionsForm::FillCurvesSwitchStateChanged);
    }
    if (auto* panel = mRows->Get<cStyledPanel>("mFullRangePanel"))
    {
        panel->SetTitle(tr("20-20kHz Mode"), 32, cStyledPanel::TITLE_LEFT, Qt::AlignCenter);
        mGuard = new cPermissionBlockingWidget(panel, this, kAudioSettingsPermission);
    }
    // An event filter sees a press before the switch does, which is what allows eventFilter to
    // hold the press back until the question is answered.
    for (cSwitchWidget* button : {GetInputFullRangeSwitch(), GetMixFullRangeSwitch()})
    {
        if (button)
        {
            button->installEventFilter(this);
        }
    }
    // ChangeChannel looks widgets up in mRows, so tracking starts only once the rows are made.
    TrackSelectedChannel(mHolder, this, &cPEQOptionsForm::ChangeChannel);
}

cPEQOptionsForm::~cPEQOptionsForm() = default;

cSwitchWidget* cPEQOptionsForm::GetFillCurvesSwitch() const
{
    return mRows->Get<cSwitchWidget>("mFillCurves");
}

cSwitchWidget* cPEQOptionsForm::GetInputFullRangeSwitch() const
{
    return mRows->Get<cSwitchWidget>("mInputFullRange");
}

cSwitchWidget* cPEQOptionsForm::GetMixFullRangeSwitch() const
{
    return mRows->Get<cSwitchWidget>("mMixFullRange");
}

QWidget* cPEQOptionsForm::GetInputFullRangeComponent() const
{
    return mRows->Widget("mInputFullRangeSwitch");
}

QWidget* cPEQOptionsForm::GetMixFullRangeComponent() const
{
    return mRows->Widget("mMixFullRangeSwitch");
}

// Takes the value from the preference. The switch is set with its signals blocked, as otherwise
// FillCurvesSwitchStateChanged would write the same value back to the preferences and announce it
// a second time.
void cPEQOptionsForm::SetFillCurves(bool fill)
{
    mFillCurves = fill;
    if (cSwitchWidget* button = GetFillCurvesSwitch())
    {
        button->blockSignals(true);
        button->SetState(fill ? 1 : 0);
        button->blockSignals(false);
    }
    emit FillCurvesOptionChanged(fill);
}

// The opposite direction, from the user's switch to the preference. The manager's signals are
// blocked while it stores the value, so its change signal does not run SetFillCurves, and the new
// value is announced once, below.
void cPEQOptionsForm::FillCurvesSwitchStateChanged(UBYTE state)
{
    mFillCurves = state != 0;
    if (cPreferencesManager* preferences = Preferences(mHolder))
    {
        preferences->blockSignals(true);
        preferences->SetFillPEQGraphSeparateCurves(mFillCurves);
        preferences->blockSignals(false);
    }
    emit FillCurvesOptionChanged(mFillCurves);
}

// No channel leaves the switches as they were. An input or FX return shows the input switch, a mix
// shows the mix switch, and a channel of another kind hides both.
void cPEQOptionsForm::ChangeChannel(cChannel* channel)
{
    if (!channel)
    {
        return;
    }
    const eChannelKind kind = channel->GetKind();
    if (QWidget* input = GetInputFullRangeComponent())
    {
        input->setVisible(kind == CHANNEL_KIND_INPUT || kind == CHANNEL_KIND_FX_RETURN);
    }
    if (QWidget* mix = GetMixFullRangeComponent())
    {
        mix->setVisible(kind == CHANNEL_KIND_MIX);
    }
}

bool cPEQOptionsForm::eventFilter(QObject* watched, QEvent* event)
{
    // The second press of a fast pair arrives as a double click, so it is checked too; otherwise
    // it would reach the switch without the question.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
    {
        return cFormBase::eventFilter(watched, event);
    }
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
    {
        return false;
    }
    // A new left press drops the switch remembered from an earlier one, so an answer cannot act on
    // a stale choice.
    mPendingSwitch = nullptr;
    auto* button = qobject_cast<cSwitchWidget*>(watched);
    // Only a lit, enabled switch (state 1) asks. With state 0 the press passes on, and switching
    // the full range on happens at once.
    if (button && (button == GetInputFullRangeSwitch() || button == GetMixFullRangeSwitch()) &&
        button->GetCurrentState() == 1 && button->isEnabled())
    {
        mPendingSwitch = button;
        mConfirmation->Display();
        // Returning true swallows the press: the switch stays lit while the question is open.
        return true;
    }
    return false;
}

// Results of other popups go to the base class. For the confirmation, the pending switch is
// cleared before the result is examined, so a refusal forgets it as well and one answer acts at
// most once.
void cPEQOptionsForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (source != mConfirmation)
    {
        cFormBase::ActionPopupResult(source, result);
        return;
    }
    cSwitchWidget* button = mPendingSwitch;
    mPendingSwitch = nullptr;
    if (result == MESSAGE_RESULT_POSITIVE && button &&
        (button == GetInputFullRangeSwitch() || button == GetMixFullRangeSwitch()))
    {
        // Does what the swallowed press would have done, from 1 to 0. Setting the state directly
        // involves no mouse event, so the question is not asked again.
        button->SetState(button->GetCurrentState() == 0 ? 1 : 0);
    }
}
