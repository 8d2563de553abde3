// The I/O patching page's editing panel: the type lists, the index tables a type offers, and the choice of a type,
// a start and a stop.

#include "Oru-Core/TouchScreen/Forms/OutputsEditingPanel.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/IOListItem.h"
#include "Oru-Core/TouchScreen/Forms/OutputsFormItems.h"
#include "Oru-Core/TouchScreen/Forms/OutputsSelection.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"

#include <QCoreApplication>

namespace
{
using namespace OutputsFormItems;

// One row of a type list: its text (a plain text, or the long name of a strip type) and its codes.
struct sItemRow
{
    // Null for strip types, in which case ItemText builds the name from mStrip.
    const char* mText;
    eChannelStripType mStrip;
    int mCode; // target type (input sockets) or source type (output sockets); kNoCode for socket items
    // The ITEM_ identifier that IndexRangeOf, FindItem and TasksFor branch on.
    int mItemType;
};

// Types an input socket can be patched to. Main LR and mono main share one target type, and
// FindItem returns the first match, so ShowPresentPatch reaches the mono row by stepping one item
// on from the LR row. The two rows must therefore stay next to each other in this order.
const sItemRow kInputItems[] = {
    {QT_TRANSLATE_NOOP("cUICommonTr", "Unassigned"), STRIP_NONE, INVALID_TARGET, ITEM_UNASSIGNED},
    {nullptr, STRIP_INPUT, TARGET_INPUT_CHANNEL_SOURCES, ITEM_INPUT},
    {nullptr, STRIP_MONO_GROUP, TARGET_MONO_GROUP_EXT_INS, ITEM_MONO_GROUP},
    {nullptr, STRIP_STEREO_GROUP, TARGET_STEREO_GROUP_EXT_INS_LEFT, ITEM_STEREO_GROUP},
    {nullptr, STRIP_MONO_AUX, TARGET_MONO_AUX_EXT_INS, ITEM_MONO_AUX},
    {nullptr, STRIP_STEREO_AUX, TARGET_STEREO_AUX_EXT_INS_LEFT, ITEM_STEREO_AUX},
    {nullptr, STRIP_STEREO_MAIN, TARGET_MAIN_EXT_INS, ITEM_MAIN_LR},
    {nullptr, STRIP_MONO_MAIN, TARGET_MAIN_EXT_INS, ITEM_MAIN_MC},
    {nullptr, STRIP_MONO_MATRIX, TARGET_MONO_MATRIX_EXT_INS, ITEM_MONO_MATRIX},
    {nullptr, STRIP_STEREO_MATRIX, TARGET_STEREO_MATRIX_EXT_INS_LEFT, ITEM_STEREO_MATRIX},
    {QT_TRANSLATE_NOOP("cUICommonTr", "PAFL"), STRIP_NONE, TARGET_PAFL, ITEM_PAFL_IN},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Talkback"), STRIP_NONE, TARGET_TALKBACK, ITEM_TALKBACK},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Output Sockets"), STRIP_NONE, kNoCode, ITEM_OUTPUT_SOCKETS},
    {QT_TRANSLATE_NOOP("cUICommonTr", "I/O Port Out"), STRIP_NONE, TARGET_IO_PORT_OUTPUTS, ITEM_IO_PORT_OUT},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Monitor Out"), STRIP_NONE, kNoCode, ITEM_MONITOR_OUT},
};

// Types that can feed an output socket, with source codes in place of target codes. The two rows
// with SOURCE_MAIN must stay adjacent, LR first, for the same reason as in the input list.
const sItemRow kOutputItems[] = {
    {QT_TRANSLATE_NOOP("cUICommonTr", "Unassigned"), STRIP_NONE, SOURCE_MUTED_CHANNEL, ITEM_UNASSIGNED},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Input Direct Out"), STRIP_NONE, SOURCE_DIRECT_OUTPUT, ITEM_INPUT},
    {nullptr, STRIP_MONO_GROUP, SOURCE_MONO_GROUP, ITEM_MONO_GROUP},
    {nullptr, STRIP_STEREO_GROUP, SOURCE_STEREO_GROUP, ITEM_STEREO_GROUP},
    {nullptr, STRIP_MONO_AUX, SOURCE_MONO_AUX, ITEM_MONO_AUX},
    {nullptr, STRIP_STEREO_AUX, SOURCE_STEREO_AUX, ITEM_STEREO_AUX},
    {nullptr, STRIP_STEREO_MAIN, SOURCE_MAIN, ITEM_MAIN_LR},
    {nullptr, STRIP_MONO_MAIN, SOURCE_MAIN, ITEM_MAIN_MC},
    {nullptr, STRIP_MONO_MATRIX, SOURCE_MONO_MATRIX, ITEM_MONO_MATRIX},
    {nullptr, STRIP_STEREO_MATRIX, SOURCE_STEREO_MATRIX, ITEM_STEREO_MATRIX},
    {QT_TRANSLATE_NOOP("cUICommonTr", "PAFL"), STRIP_NONE, SOURCE_UTILITY, ITEM_PAFL_OUT},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Rack FX"), STRIP_NONE, SOURCE_FX_OUTPUT, ITEM_RACK_FX},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Input Sockets"), STRIP_NONE, kNoCode, ITEM_INPUT_SOCKETS},
    {QT_TRANSLATE_NOOP("cUICommonTr", "I/O Port In"), STRIP_NONE, SOURCE_IO_PORT_INPUT, ITEM_IO_PORT_IN},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Wedge"), STRIP_NONE, SOURCE_MONO_WEDGE, ITEM_WEDGE},
    {QT_TRANSLATE_NOOP("cUICommonTr", "IEM"), STRIP_NONE, SOURCE_STEREO_IEM, ITEM_IEM},
    {QT_TRANSLATE_NOOP("cUICommonTr", "USB Play"), STRIP_NONE, SOURCE_LOCAL_INPUT, ITEM_USB_PLAY},
};

// The tables hold texts that are merely marked for translation; the lookup happens here, in the
// language installed when the items are made.
QString ItemText(const sItemRow& row)
{
    if (row.mText)
    {
        return QCoreApplication::translate("cUICommonTr", row.mText, "Audio source/destination");
    }
    return cOruUIUtility::GetChannelTypeName(row.mStrip, true, true);
}

// The code is a plain int in the table, so the wrapper type chosen here decides whether an item
// carries a number or a source type. Rows with kNoCode get neither, and are later found by
// identifier. The panel owns the items until DeleteItems.
QList<cIOListItem*> MakeItems(const sItemRow* rows, size_t count, bool input)
{
    QList<cIOListItem*> items;
    for (size_t i = 0; i < count; ++i)
    {
        const sItemRow& row = rows[i];
        if (row.mCode == kNoCode)
        {
            items.append(new cIOListItem(ItemText(row), row.mItemType));
        }
        else if (input)
        {
            items.append(new cIOListItem(ItemText(row), cIOListItem::sNumber{row.mCode}, row.mItemType));
        }
        else
        {
            items.append(new cIOListItem(ItemText(row), cIOListItem::sSourceType{row.mCode}, row.mItemType));
        }
    }
    return items;
}


// Types whose entries stand for a left and right pair. On an input socket these make a stereo
// assignment, where one number takes two tiles.
bool HasPairMode(int itemType)
{
    return itemType == ITEM_STEREO_GROUP || itemType == ITEM_STEREO_AUX || itemType == ITEM_STEREO_MATRIX ||
           itemType == ITEM_MAIN_LR;
}

// The numbers a type offers: their labels, how many of them, and whether the labels are the whole table (else the
// table is cut to the count). points: the send or receive points of the type.
struct sIndexRange
{
    sLabelTable mTable;
    int mRange;
    bool mWholeTable;
};

// Starts from plain number labels and kFixedRange, and each type overrides what differs. The range
// may come out as 0 when a type has no points; the caller raises it to 1.
sIndexRange IndexRangeOf(int itemType, bool input, bool stereoAssignment, int points, const sLabelTable& inputChannels)
{
    sIndexRange out{LabelsOf(cOruUIUtility::GetNumberLabels()), kFixedRange, false};
    switch (itemType)
    {
    case ITEM_UNASSIGNED:
    case ITEM_IO_PORT_IN:
    case ITEM_IO_PORT_OUT:
        out.mRange = kFixedRange;
        break;
    // An input socket picks a channel from the prepared channel labels, with L and R on linked
    // pairs. An output socket picks a direct out, numbered plainly and limited by the send points.
    case ITEM_INPUT:
        if (input)
        {
            out.mTable = inputChannels;
            out.mWholeTable = true;
        }
        out.mRange = input ? cOutputsEditingPanel::kInputChannels : points;
        break;
    case ITEM_STEREO_GROUP:
    case ITEM_STEREO_AUX:
    case ITEM_STEREO_MATRIX:
        // An output socket takes one side of a stereo source, so its labels name the sides. An
        // input socket is assigned in pairs and counts whole groups with plain numbers.
        if (!input)
        {
            out.mTable = LabelsOf(cOruUIUtility::GetPairSideLabels());
        }
        out.mRange = points;
        break;
    case ITEM_MAIN_LR:
        if (!input)
        {
            out.mTable = LabelsOf(cOruUIUtility::GetPairSideLabels());
        }
        // As a stereo assignment Main LR is a single choice covering two tiles; for an output
        // socket, left and right are two separate choices.
        out.mRange = stereoAssignment ? 1 : 2;
        break;
    case ITEM_MAIN_MC:
    case ITEM_PAFL_IN:
    case ITEM_TALKBACK:
        // One entry, index 0. For mono main that 0 is a list position and not the point number,
        // which ApplyPressed sets to 2.
        out.mRange = 1;
        break;
    case ITEM_INPUT_SOCKETS:
        out.mTable = LabelsOf(cOruUIUtility::GetInputSocketLabels());
        out.mWholeTable = true;
        // The range is the table's own count, so the labels and the sockets they name cannot
        // differ in number.
        out.mRange = out.mTable.count;
        break;
    case ITEM_OUTPUT_SOCKETS:
        out.mTable = LabelsOf(cOruUIUtility::GetOutputSocketLabels());
        out.mWholeTable = true;
        out.mRange = out.mTable.count;
        break;
    case ITEM_RACK_FX:
        out.mTable = LabelsOf(cOruUIUtility::GetFXUnitOutputLabels());
        out.mWholeTable = true;
        out.mRange = out.mTable.count;
        break;
    case ITEM_IEM:
    case ITEM_USB_PLAY:
    case ITEM_PAFL_OUT:
        out.mTable = LabelsOf(cOruUIUtility::GetPairSideLabels());
        out.mRange = itemType == ITEM_IEM ? points : 2;
        break;
    case ITEM_MONITOR_OUT:
        out.mRange = 40;
        break;
    default:
        out.mRange = points;
        break;
    }
    return out;
}
} // namespace

// The page widget becomes the Qt parent, so the panel is destroyed with the page. That also means
// form must not be null. The controls are not touched until Build.
cOutputsEditingPanel::cOutputsEditingPanel(cOruUIManagerHolder* holder, IcOutputsSelection* form, cFormRows* rows)
    : QObject(form->PageWidget())
    , mHolder(holder)
    , mForm(form)
    , mRows(rows)
{
}

void cOutputsEditingPanel::DeleteDrivers()
{
    // The pointers are set to null as well, because the code that updates the range tests them and
    // may still run after the drivers are gone.
    delete mSourceStartIndexDriver;
    delete mSourceStopIndexDriver;
    mSourceStartIndexDriver = nullptr;
    mSourceStopIndexDriver = nullptr;
}

// qDeleteAll frees the items but leaves the dead pointers in the lists, hence the clear calls.
void cOutputsEditingPanel::DeleteItems()
{
    qDeleteAll(mInputSocketTypeItems);
    qDeleteAll(mOutputSocketTypeItems);
    mInputSocketTypeItems.clear();
    mOutputSocketTypeItems.clear();
}

// Null when no tile is selected, so callers test it before asking for its socket.
cSocketWidget* cOutputsEditingPanel::Primary() const
{
    return mForm->GetSelectedSocketWidget();
}

const QList<cSocketWidget*>& cOutputsEditingPanel::Run() const
{
    return mForm->GetSelectedSocketWidgets();
}

// The label tables have to be filled before the drivers are made, because both drivers are handed
// the address of mIndexTable.
void cOutputsEditingPanel::Build()
{
    for (int n = 0; n < kInputChannels; ++n)
    {
        mInputChannelKeys[static_cast<size_t>(n)] = static_cast<UWORD>(n);
        // Channels are paired by halves of the index: n = 2 and n = 3 both ask for pair 1. If that
        // pair is linked the labels are "3" and "4" with the left and right suffix, otherwise
        // plain "3" and "4".
        const bool linked = cChannelModelConfiguration::Current()->IsInputPairStereo(n / 2);
        mInputChannelTexts[static_cast<size_t>(n)] =
            linked ? QCoreApplication::translate("cOutputsForm", "%1 %2", "%1:Channel number, %2:'L'/'R'")
                         .arg(n + 1)
                         .arg(cOruUIUtility::GetShortStereoSideSuffix(true, n % 2 == 0))
                   : QString::number(n + 1);
    }
    // The table holds raw pointers into the two member arrays, so those arrays must live as long
    // as the table is in use and keep their size.
    mInputChannelIndexTable = {mInputChannelKeys.data(), mInputChannelTexts.data(), kInputChannels};
    mInputSocketTypeItems = MakeItems(kInputItems, std::size(kInputItems), true);
    mOutputSocketTypeItems = MakeItems(kOutputItems, std::size(kOutputItems), false);
    mIndexTable = LabelsOf(cOruUIUtility::GetNumberLabels());

    // The holder may be null; the drivers are then made without a controller manager. A control
    // missing from the rows is skipped in the same way, and its driver stays null.
    cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    if (auto* start = Row<cValueWidget>(mRows, "mSourceStartIndexValue"))
    {
        mSourceStartIndexDriver =
            new cUserControlDataRepresenter(start, "OutputsSourceIndexDriver", &mIndexTable, manager, LINEAR, 0);
        start->ConnectTextToDriver(mSourceStartIndexDriver->GetDriverQObject());
        connect(mSourceStartIndexDriver, &cUserControlDataRepresenter::SelectedDataChanged, this,
                &cOutputsEditingPanel::SourceStartSelectedDataChanged);
    }
    if (auto* stop = Row<cValueWidget>(mRows, "mSourceStopIndexValue"))
    {
        // Start and stop are bound to the same table, so both offer the same labels and changing
        // the type changes them together.
        mSourceStopIndexDriver =
            new cUserControlDataRepresenter(stop, "OutputsStopIndexDriver", &mIndexTable, manager, LINEAR, 0);
        stop->ConnectTextToDriver(mSourceStopIndexDriver->GetDriverQObject());
        connect(mSourceStopIndexDriver, &cUserControlDataRepresenter::SelectedDataChanged, this,
                &cOutputsEditingPanel::SourceStopSelectedDataChanged);
    }
    if (auto* select = Row<cListSelectionWidget>(mRows, "mSourceTypeSelect"))
    {
        if (select->GetPopup())
        {
            select->GetPopup()->SetHelpTag(QStringLiteral("ChannelTypeSelect"));
        }
        // LoadTypeList removes this connection while it refills the list and ShowPresentPatch
        // makes it again. Connecting a second time without that removal would run the slot twice
        // for one choice.
        connect(select, &cListSelectionWidget::CurrentIndexChanged, this,
                &cOutputsEditingPanel::SourceTypeSelectChanged);
    }
    if (auto* apply = Row<cSwitchWidget>(mRows, "mApplyButton"))
    {
        connect(apply, &cSwitchWidget::Released, this, &cOutputsEditingPanel::ApplyPressed);
    }
    if (auto* cancel = Row<cSwitchWidget>(mRows, "mCancelButton"))
    {
        connect(cancel, &cSwitchWidget::Released, this, &cOutputsEditingPanel::CancelPressed);
    }
}

// Runs when another type is chosen, and passes true so that the range begins at the first number
// of the new type. The index is ignored because the item is read from the list itself. The range
// is settled first, since the warning and the description depend on it.
void cOutputsEditingPanel::SourceTypeSelectChanged(int /*Index*/)
{
    UpdateSourceTypeForSelectedListItem(true);
    UpdateStereoWarningAndButtons();
    mForm->UpdateSocketDescription();
}

// Reads the chosen item, derives its source and target type, then updates the range and the run of
// tiles. With reset false the current start and stop are kept as far as the type allows, which is
// how a loaded patch retains its number.
void cOutputsEditingPanel::UpdateSourceTypeForSelectedListItem(bool reset)
{
    auto* select = Row<cListSelectionWidget>(mRows, "mSourceTypeSelect");
    mSelectedSourceTypeListItem = select ? qobject_cast<cIOListItem*>(select->GetSelectedItem()) : nullptr;
    if (!Primary())
    {
        LOG_ERROR("No SelectedSocket");
        return;
    }
    if (!mSelectedSourceTypeListItem)
    {
        LOG_ERROR("No abstract item found in list.");
        return;
    }
    // Both types must be set before the range is updated, because the number of points is looked
    // up by them. For an output socket the target has no meaning and becomes 0.
    mSelectedSourceType = static_cast<eAudioSourceType>(mSelectedSourceTypeListItem->GetSourceType());
    mSelectedTargetType = static_cast<eAudioTargetType>(
        Primary()->GetSocket()->IsInput() ? TargetOf(mSelectedSourceTypeListItem) : 0);
    UpdateSourceIndexDataRepresentersForSourceType(reset);
    // Follows the range update because the number of tiles depends on the clamped start and stop.
    SelectSocketsForRange();
}

void cOutputsEditingPanel::UpdateSourceIndexDataRepresentersForSourceType(bool reset)
{
    if (!mSelectedSourceTypeListItem)
    {
        LOG_ERROR("Cannot UpdateSourceIndexDataRepresentersForSourceType() where mSelectedSourceTypeListItem is NULL");
        return;
    }
    const int itemType = mSelectedSourceTypeListItem->GetIdentifier();
    const bool input = Primary() && Primary()->GetSocket()->IsInput();
    // An output socket is not a stereo assignment even for a stereo type, since it takes one side
    // at a time.
    mStereoAssignment = input && HasPairMode(itemType);
    const int points = input ? cAudioSendRecievePointManager::GetNumberOfRecievePoints(mSelectedTargetType)
                             : cAudioSendRecievePointManager::GetNumberOfSendPoints(mSelectedSourceType);
    const sIndexRange offered = IndexRangeOf(itemType, input, mStereoAssignment, points, mInputChannelIndexTable);
    // At least one entry, so that range - 1 below is not negative when a type has no points.
    const int range = std::max(1, offered.mRange);
    if (reset)
    {
        // Keeps the length of the range while moving it to the first number: 4 to 7 becomes 0 to
        // 3.
        mSourceStopIndex -= mSourceStartIndex;
        mSourceStartIndex = 0;
    }
    // The stop is clamped before the start, which keeps 0 <= start <= stop < range. With a range
    // of 8, 10 to 12 becomes 7 to 7; in the other order the start would be compared with a stop
    // that is still too large.
    mSourceStopIndex = std::min(mSourceStopIndex, range - 1);
    mSourceStartIndex = std::min(mSourceStartIndex, mSourceStopIndex);
    // The contents are replaced but the address stays the same, so the drivers keep pointing at
    // valid data.
    mIndexTable = offered.mTable;
    if (!offered.mWholeTable)
    {
        // Also limited by the labels that exist, so a type with more points than labels does not
        // make the drivers read past the table.
        mIndexTable.count = static_cast<UWORD>(std::min<int>(range, offered.mTable.count));
    }
    if (mSourceStartIndexDriver)
    {
        // The members already hold the values being selected, so if a driver reports the selection
        // back, its slot sees no change and returns.
        mSourceStartIndexDriver->SetDataAndSelect(&mIndexTable, static_cast<UWORD>(mSourceStartIndex));
    }
    if (mSourceStopIndexDriver)
    {
        mSourceStopIndexDriver->SetDataAndSelect(&mIndexTable, static_cast<UWORD>(mSourceStopIndex));
    }
}

// Moving the start collapses the range to one number. From 2 to 5, turning the start to 3 sets the
// stop driver to 3; its report enters the stop slot, which reselects the tiles and refreshes the
// page, so this slot returns early.
void cOutputsEditingPanel::SourceStartSelectedDataChanged(UWORD SelectedData)
{
    if (SelectedData == mSourceStartIndex || !Primary())
    {
        return;
    }
    mSourceStartIndex = SelectedData;
    if (mSourceStartIndex != mSourceStopIndex)
    {
        // The stop follows and reports back, which extends the run.
        if (mSourceStopIndexDriver)
        {
            mSourceStopIndexDriver->SetSelectedData(SelectedData);
        }
        return;
    }
    // Reached when the start lands on the stop, for example 5 in a range of 2 to 5. The stop does
    // not move and sends no report, so the refresh is done here. A run of one tile already fits a
    // range of one number.
    if (Run().size() > 1)
    {
        SelectSocketsForRange();
    }
    UpdateStereoWarningAndButtons();
    mForm->UpdateSocketDescription();
}

// Moving the stop changes the length of the range and with it the number of selected tiles.
void cOutputsEditingPanel::SourceStopSelectedDataChanged(UWORD SelectedData)
{
    if (SelectedData == mSourceStopIndex || !Primary())
    {
        return;
    }
    // Stored before the check below, and the correction relies on it. With the start at 4 and the
    // stop turned to 3, the driver is set back to 4; as the member holds 3 by then, the report of
    // 4 counts as a change and performs the refresh.
    mSourceStopIndex = SelectedData;
    if (mSourceStopIndex < mSourceStartIndex)
    {
        if (mSourceStopIndexDriver)
        {
            mSourceStopIndexDriver->SetSelectedData(static_cast<UWORD>(mSourceStartIndex));
        }
        return;
    }
    SelectSocketsForRange();
    UpdateStereoWarningAndButtons();
    mForm->UpdateSocketDescription();
}
