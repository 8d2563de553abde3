/*
 * Shows a panel with a switch for each gang attribute and keeps the set of attributes being
 * edited. kSwitches pairs every attribute with the name part from which its row names are built,
 * and the constructor, the lookups and the updates all walk that table. SetGangChannelStripType()
 * decides which panels are visible, and SetAttributes() loads a set into the switches and into
 * both stored copies. A switch change runs through AttributeChanged() into mEdited and is then
 * announced with StateChanged.
 */
#include "Oru-Core/TouchScreen/Forms/Ganging/GangAttributeAssignmentForm.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"

namespace
{
using namespace FormRow;

constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE;
constexpr int kPanelStyle = 6;

// Every attribute: a panel with its label above its switch; the compressor's label is wider.
#define ORU_GANG_ATTRIBUTE(name, x, y, label, labelX, labelWidth)                                                        \
    Panel("m" name "Panel", nullptr, x, y, 90, 75, kPanelStyle),                                                       \
        Text("m" name "Label", "m" name "Panel", labelX, 0, labelWidth, 30, kLabelStyle, label),                       \
        Switch("m" name "InOutButton", "m" name "Panel", 15, 30, 60, 35, ROUNDED_GREEN_STYLE, nullptr)

// Panels 90 wide stand 98 apart, leaving gaps of 8, and the second line starts at 1 + 75 + 8 = 84.
// The last panel of the first line ends at 490 + 90 = 580, the form's width. The label texts are
// null here because the constructor sets the translated ones.
const sFormRow kRows[] = {
    ORU_GANG_ATTRIBUTE("Trim", 0, 1, nullptr, 15, 60),
    ORU_GANG_ATTRIBUTE("HPF", 98, 1, nullptr, 15, 60),
    ORU_GANG_ATTRIBUTE("Gate", 196, 1, nullptr, 15, 60),
    ORU_GANG_ATTRIBUTE("PEQ", 294, 1, nullptr, 15, 60),
    ORU_GANG_ATTRIBUTE("GEQ", 392, 1, nullptr, 15, 60),
    ORU_GANG_ATTRIBUTE("Comp", 490, 1, nullptr, 2, 86),
    ORU_GANG_ATTRIBUTE("Delay", 0, 84, nullptr, 15, 60),
    ORU_GANG_ATTRIBUTE("Fader", 98, 84, nullptr, 15, 60),
    ORU_GANG_ATTRIBUTE("Mute", 196, 84, nullptr, 15, 60),
    ORU_GANG_ATTRIBUTE("Pan", 294, 84, nullptr, 15, 60),
    ORU_GANG_ATTRIBUTE("Routing", 392, 84, nullptr, 15, 60),
};
#undef ORU_GANG_ATTRIBUTE
const sFormRowTable kTable = Table("Gang Attributes", "cGangAttributeAssignmentForm", kRows);

// The labels are the shared processing words.
QString LabelOf(eGangAttribute attribute)
{
    switch (attribute)
    {
    case GANG_TRIM:
        return cUICommonTr::tr("Trim", "Processing control");
    case GANG_HPF:
        return cUICommonTr::tr("HPF", "Processing control");
    case GANG_GATE:
        return cUICommonTr::tr("Gate", "Processing control");
    case GANG_PEQ:
        return cUICommonTr::tr("PEQ", "Processing control");
    case GANG_GEQ:
        return cUICommonTr::tr("GEQ", "Processing control");
    case GANG_COMP:
        // The label may differ from the name in the rows: "Comp" reads "Compressor" here and "Pan"
        // reads "Pans".
        return cUICommonTr::tr("Compressor", "Processing control");
    case GANG_DELAY:
        return cUICommonTr::tr("Delay", "Processing control");
    case GANG_FADER:
        return cUICommonTr::tr("Fader", "Processing control");
    case GANG_MUTE:
        return cUICommonTr::tr("Mute", "Processing control");
    case GANG_PAN:
        return cUICommonTr::tr("Pans", "Processing control");
    case GANG_ROUTING:
        return cUICommonTr::tr("Routing", "Processing control");
    default:
        return QString();
    }
}

// Must build names just as the row macro does: "Trim" and "Label" give "mTrimLabel". The result is
// a temporary, so its constData() may be used only within the same expression.
QByteArray RowName(const char* name, const char* part)
{
    return QByteArray("m") + name + part;
}
} // namespace

// A new attribute needs an entry here, its three rows in the table above, a label in LabelOf() and
// a decision in IsShownFor(). The lookups' results are used without a null test, so each name must
// have its rows.
const std::array<cGangAttributeAssignmentForm::sAttributeSwitch, 11> cGangAttributeAssignmentForm::kSwitches = {{
    {"Trim", GANG_TRIM},
    {"HPF", GANG_HPF},
    {"Gate", GANG_GATE},
    {"PEQ", GANG_PEQ},
    {"GEQ", GANG_GEQ},
    {"Comp", GANG_COMP},
    {"Delay", GANG_DELAY},
    {"Fader", GANG_FADER},
    {"Mute", GANG_MUTE},
    {"Pan", GANG_PAN},
    {"Routing", GANG_ROUTING},
}};

cGangAttributeAssignmentForm::cGangAttributeAssignmentForm(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cGangAttributeAssignmentForm"));
    }
    resize(580, 160);
    mRows = new cFormRows(kTable, this, sFormRowContext());
    for (const sAttributeSwitch& entry : kSwitches)
    {
        mRows->Get<cTextDisplay>(RowName(entry.mName, "Label").constData())->SetText(LabelOf(entry.mAttribute));
        // All switches share one slot, which finds out through sender() which of them changed.
        connect(GetSwitch(entry.mAttribute), &cSwitchWidget::StateChangedSignal, this,
                &cGangAttributeAssignmentForm::AttributeChanged);
    }
    // Hides every panel until a strip type is set.
    SetGangChannelStripType(STRIP_NONE);
}

cGangAttributeAssignmentForm::~cGangAttributeAssignmentForm() = default;

// Gives null for an attribute that kSwitches does not list.
cSwitchWidget* cGangAttributeAssignmentForm::GetSwitch(eGangAttribute attribute) const
{
    for (const sAttributeSwitch& entry : kSwitches)
    {
        if (entry.mAttribute == attribute)
        {
            return mRows->Get<cSwitchWidget>(RowName(entry.mName, "InOutButton").constData());
        }
    }
    return nullptr;
}

cStyledPanel* cGangAttributeAssignmentForm::GetPanel(eGangAttribute attribute) const
{
    for (const sAttributeSwitch& entry : kSwitches)
    {
        if (entry.mAttribute == attribute)
        {
            return mRows->Get<cStyledPanel>(RowName(entry.mName, "Panel").constData());
        }
    }
    return nullptr;
}

bool cGangAttributeAssignmentForm::IsShownFor(eGangAttribute attribute, eChannelStripType type)
{
    // Tested first because the default case and the pan case below would otherwise show their
    // panels for STRIP_NONE.
    if (type == STRIP_NONE)
    {
        return false;
    }
    switch (attribute)
    {
    case GANG_HPF:
    case GANG_GATE:
        return type == STRIP_INPUT;
    case GANG_GEQ:
        // Relies on the order of the enum: every type from STRIP_MONO_GROUP onwards shows the GEQ,
        // so a new type's place in the enum decides this too.
        return type >= STRIP_MONO_GROUP;
    case GANG_PAN:
        return type != STRIP_MONO_MATRIX && type != STRIP_STEREO_MATRIX;
    // Trim, PEQ, compressor, delay, fader, mute and routing appear for every type but STRIP_NONE.
    default:
        return true;
    }
}

void cGangAttributeAssignmentForm::SetGangChannelStripType(eChannelStripType type)
{
    for (const sAttributeSwitch& entry : kSwitches)
    {
        // Only the visibility changes. A hidden switch keeps its state, and its attribute keeps
        // its value in mEdited.
        GetPanel(entry.mAttribute)->setVisible(IsShownFor(entry.mAttribute, type));
    }
}

void cGangAttributeAssignmentForm::SetAttributes(const tAttributes& attributes)
{
    for (const sAttributeSwitch& entry : kSwitches)
    {
        GetSwitch(entry.mAttribute)->SetState(attributes[entry.mAttribute] ? 1 : 0);
    }
    // Stored after the loop, so both copies end up equal to the given set even if setting a switch
    // reports a change through AttributeChanged().
    mEdited = attributes;
    mApplied = attributes;
}

void cGangAttributeAssignmentForm::AttributeChanged(UBYTE state)
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot ends
    // in the error branch.
    auto* source = qobject_cast<cSwitchWidget*>(sender());
    if (!source)
    {
        LOG_ERROR("AttributeChanged() hit by non-cSwitchWidget. This should not happen.");
        return;
    }
    for (const sAttributeSwitch& entry : kSwitches)
    {
        if (GetSwitch(entry.mAttribute) == source)
        {
            mEdited[entry.mAttribute] = state != 0;
        }
    }
    // Sent after mEdited is updated, so a directly connected receiver already finds the new value.
    emit StateChanged();
}
