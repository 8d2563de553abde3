// The back panel's making, its controls and their sets; the patching itself is in FXBackPanelPatching.cpp.

#include "Oru-Core/FXUnits/FXBackPanel.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Lists/CustomScrollBar.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/FXUnits/FXPermissions.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollArea>

namespace
{
constexpr int kLabel = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr UWORD kFixed = FORM_ROW_FIXED_SIZE;
constexpr UWORD kHidden = FORM_ROW_HIDDEN;

// The position of an entry is the index PatchingTypeChanged receives, so the order must agree with
// PATCHING_INSERT and PATCHING_MIX_RETURN. The null entry ends the list, as no count goes with it.
const char* const kPatchingTypes[] = {
    QT_TRANSLATE_NOOP("Audio source/destination", "Unassigned"),
    QT_TRANSLATE_NOOP("Audio source/destination", "Insert"),
    QT_TRANSLATE_NOOP("Audio source/destination", "Mix->Return"),
    nullptr,
};

// Makes only the bare coloured frame while the rows are built; CreateOutputsView fills it once the
// table is done.
QWidget* MakeOutputsView(QWidget* parent, const sFormRow&)
{
    return new cColouredWidget(parent, QColor(20, 22, 26));
}

// Rectangles as the panel gives them, first and last pixel (x1, y1 - x2, y2).
#define FX_BOX(x1, y1, x2, y2) x1, y1, (x2) - (x1) + 1, (y2) - (y1) + 1
// Controls are found by these names, so a renamed row must be renamed at its lookups too. FX_BOX
// counts both end pixels: 26, 23 to 185, 53 becomes 160 x 31. Some rows share a rectangle, such as
// mInsertNumber and mLeftNumber, and rely on the Show functions to keep just one of them visible.
const sFormRow kRows[] = {
    {"mPatchingTypeList", FORM_ROW_LIST_SELECTION, nullptr, FX_BOX(26, 23, 185, 53), kLabel, nullptr, kPatchingTypes,
     kFixed, EncoderList("FX Unit %d Patching Type List", false), nullptr},
    {"mInputSourceName", FORM_ROW_TEXT, nullptr, FX_BOX(18, 82, 193, 111), kLabel, nullptr, nullptr, 0, {}, nullptr},
    {"mApplyButton", FORM_ROW_SWITCH, nullptr, FX_BOX(633, 23, 732, 62), LED_GREEN_STYLE,
     QT_TRANSLATE_NOOP("Audio source/destination", "Apply"), nullptr, kFixed | FORM_ROW_DISABLED | FORM_ROW_ONE_STATE,
     {}, nullptr},
    {"mCancelButton", FORM_ROW_SWITCH, nullptr, FX_BOX(633, 70, 732, 109), LED_RED_STYLE,
     QT_TRANSLATE_NOOP("Audio source/destination", "Cancel"), nullptr, kFixed | FORM_ROW_DISABLED | FORM_ROW_ONE_STATE,
     {}, nullptr},
    {"mAttentionIcon", FORM_ROW_IMAGE, nullptr, 600, 28, 18, 18, 0, ":/Icons/Red_Cross_18x18.png", nullptr, kFixed, {},
     nullptr},
    {"mPatchFromLabel", FORM_ROW_TEXT, nullptr, FX_BOX(223, 55, 342, 84), kLabel,
     QT_TRANSLATE_NOOP("Audio source/destination", "Patch From"), nullptr, FORM_ROW_ALIGN_LEFT, {}, nullptr},
    {"mSystemFXChannelTypeList", FORM_ROW_LIST_SELECTION, nullptr, FX_BOX(223, 80, 382, 110), kLabel, nullptr, nullptr,
     kFixed, EncoderList("FX Unit %d System FX Channel Type List", false), nullptr},
    {"mSourceNumberLabel", FORM_ROW_TEXT, nullptr, FX_BOX(223, 121, 382, 142), kLabel,
     QT_TRANSLATE_NOOP("Audio source/destination", "Channel Number"), nullptr, 0, {}, nullptr},
    {"mSourceNumber", FORM_ROW_VALUE, nullptr, FX_BOX(265, 145, 340, 189), kLabel, nullptr, nullptr, kFixed, {},
     nullptr},
    {"mSourceName", FORM_ROW_TEXT, nullptr, FX_BOX(223, 196, 382, 217), kLabel, nullptr, nullptr, 0, {}, nullptr},
    {"mUnassignButton", FORM_ROW_SWITCH, nullptr, FX_BOX(441, 153, 550, 182), LED_GREY_STYLE,
     QT_TRANSLATE_NOOP("Audio source/destination", "Unassign"), nullptr, kFixed | FORM_ROW_ONE_STATE, {}, nullptr},
    {"mChangeNotice", FORM_ROW_TEXT, nullptr, FX_BOX(229, 234, 568, 266), kLabel,
     QT_TRANSLATE_NOOP("Audio source/destination", "Configuration changed, please press Apply"), nullptr, kHidden, {},
     nullptr},
    {"mInsertFXChannelTypeList", FORM_ROW_LIST_SELECTION, nullptr, FX_BOX(223, 80, 382, 110), kLabel, nullptr,
     nullptr, kFixed, EncoderList("FX Unit %d Insert FX Channel Type List", false), nullptr},
    {"mChannelNumberLabel", FORM_ROW_TEXT, nullptr, FX_BOX(415, 40, 574, 61), kLabel,
     QT_TRANSLATE_NOOP("Audio source/destination", "Channel Number"), nullptr, 0, {}, nullptr},
    {"mInsertNumber", FORM_ROW_VALUE, nullptr, FX_BOX(457, 64, 532, 108), kLabel, nullptr, nullptr, kFixed, {},
     nullptr},
    {"mInsertName", FORM_ROW_TEXT, nullptr, FX_BOX(415, 115, 574, 136), kLabel, nullptr, nullptr, 0, {}, nullptr},
    {"mDualMonoButton", FORM_ROW_SWITCH, nullptr, FX_BOX(248, 150, 357, 179), BUTTON_STYLE,
     QT_TRANSLATE_NOOP("Audio source/destination", "Dual Mono"), nullptr, kFixed, {}, nullptr},
    {"mLeftNumber", FORM_ROW_VALUE, nullptr, FX_BOX(457, 64, 532, 108), kLabel, nullptr, nullptr, kFixed, {}, nullptr},
    {"mRightNumber", FORM_ROW_VALUE, nullptr, FX_BOX(457, 150, 532, 194), kLabel, nullptr, nullptr, kFixed, {},
     nullptr},
    {"mRightName", FORM_ROW_TEXT, nullptr, FX_BOX(415, 201, 574, 222), kLabel, nullptr, nullptr, 0, {}, nullptr},
    {"mViewOutputsButton", FORM_ROW_SWITCH, nullptr, FX_BOX(441, 80, 550, 109), BUTTON_STYLE, nullptr, nullptr, kFixed,
     {}, nullptr},
    {"mOutputsView", FORM_ROW_MADE, nullptr, FX_BOX(100, 0, 399, 271), 0, nullptr, nullptr, kHidden, {},
     MakeOutputsView},
};
#undef FX_BOX
const sFormRowTable kTable = {"FX Back Panel", "Audio source/destination", kRows, sizeof kRows / sizeof kRows[0]};

// Uses the same context as the table's strings, so texts made at run time are looked up beside
// those of the rows.
QString Translated(const char* text)
{
    return QCoreApplication::translate("Audio source/destination", text);
}
} // namespace

cFXControlUnitBackPanelBase::cFXControlUnitBackPanelBase(const sFXPanelContext& context, QWidget* parent,
                                                         cFXUnit* unit)
    : cFormBase(parent)
    , cFXPanelContextCarrier(context)
    , mFXUnit(unit)
    , mPointManager(context.mPoints)
{
    const int number = unit ? unit->GetUnitIndex() + 1 : 0;
    setFixedSize(790, 272);
    // Qt does not clear the widget before paintEvent, which stretches its picture over the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("FXControlUnitBackPanelBase: %1").arg(number));
    SetHelpTag(QStringLiteral("FXBackPanel"));
    // The lists' drivers let the touch-and-turn encoder step them.
    mRows = new cFormRows(kTable, this, context.Rows(QByteArray(), number));
    // The row in the table has no label because this button needs two, one for the view closed and
    // one for it open.
    GetViewOutputsButton()->SetLabel(Translated("View Outputs"), Translated("Hide Outputs"),
                                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
    GetText("mInputSourceName")->SetText(unit ? unit->GetFirstInputSourceName() : QString());
    // The order of these kinds gives the list its indexes. RelabelInsertNumbers repeats the same
    // array and ShowInsertControls tests single indexes, so a change here must be made in both.
    // Items are added without a refresh, and one UpdateList follows the loop.
    for (int kind = 0; kind < kInsertKinds; ++kind)
    {
        static const eChannelStripType types[kInsertKinds] = {STRIP_INPUT,      STRIP_MONO_GROUP,  STRIP_STEREO_GROUP,
                                                              STRIP_MONO_AUX,   STRIP_STEREO_AUX,  STRIP_STEREO_MAIN,
                                                              STRIP_MONO_MAIN,  STRIP_MONO_MATRIX, STRIP_STEREO_MATRIX};
        GetInsertFXChannelTypeList()->AddItemNoRefresh(cOruUIUtility::GetChannelTypeName(types[kind], true, true),
                                                       true);
    }
    GetInsertFXChannelTypeList()->UpdateList();
    CreateRepresenters();
    CreateOutputsView();
    // The answer does not come back here: it arrives in ActionPopupResult, which compares the
    // source with this pointer.
    mUnassignPopup = new cPopupMessage(
        this, Translated("Unassign Outputs?"),
        Translated("Unassign all outputs from FX Unit %1.\nContinue?").arg(number),
        PopupButtonSet(POPUP_BUTTONS_YES_NO), POPUP_ICON_QUESTION, true, true);
    new cPermissionBlockingWidget(this, this, FXPermissions::kOutputAndFXPatchbay);

    // Connected only after the insert list and the number controls are filled, so building them
    // does not run these handlers on a half-made panel.
    connect(GetPatchingTypeList(), &cListSelectionWidget::CurrentIndexChanged, this,
            &cFXControlUnitBackPanelBase::PatchingTypeChanged);
    connect(GetSystemFXChannelTypeList(), &cListSelectionWidget::CurrentIndexChanged, this,
            &cFXControlUnitBackPanelBase::SystemFXChannelTypeChanged);
    connect(GetInsertFXChannelTypeList(), &cListSelectionWidget::CurrentIndexChanged, this,
            &cFXControlUnitBackPanelBase::InsertFXChannelTypeChanged);
    connect(GetDualMonoButton(), &cSwitchWidget::StateChangedSignal, this,
            &cFXControlUnitBackPanelBase::DualMonoStateChangedSignal);
    connect(GetViewOutputsButton(), &cSwitchWidget::StateChangedSignal, this,
            &cFXControlUnitBackPanelBase::ViewOutputsStateChangedSignal);
    // Apply, Cancel and Unassign are one-state switches, so they act when released and not on a
    // change of state.
    connect(GetApplyButton(), &cSwitchWidget::Released, this, &cFXControlUnitBackPanelBase::ApplyPressed);
    connect(GetCancelButton(), &cSwitchWidget::Released, this, &cFXControlUnitBackPanelBase::CancelPressed);
    connect(GetUnassignButton(), &cSwitchWidget::Released, this, &cFXControlUnitBackPanelBase::UnassignOutputsPressed);
    // The notifier is known only as a QObject, so the signal is matched by name at run time.
    // Without a notifier the system list keeps what the call at the end of this constructor puts
    // in it.
    if (QObject* notifier = context.mConfigurationNotifier)
    {
        connect(notifier, SIGNAL(MixerConfigurationChanged(bool)), this, SLOT(MixerConfigurationChanged(bool)));
    }
    if (unit)
    {
        // The name goes straight to its display. The point and expanded I/O signals run SyncState,
        // so a change made elsewhere reaches the panel by the same path as Cancel.
        connect(unit, &cFXUnit::FirstRecievePointNameChanged, GetText("mInputSourceName"), &cTextDisplay::TextChanged);
        connect(unit, &cFXUnit::RecievePointUpdated, this, &cFXControlUnitBackPanelBase::SyncState);
        connect(unit, &cFXUnit::SendPointUpdated, this, &cFXControlUnitBackPanelBase::SyncState);
        connect(unit, &cFXUnit::ExpandedIOTypeChanged, this, &cFXControlUnitBackPanelBase::SyncState);
        connect(unit, &cFXUnit::EFXUnitTypeChanged, this, &cFXControlUnitBackPanelBase::EFXUnitTypeChanged);
    }
    // Comes last because it fills the system list and then runs SyncState, which needs the rows,
    // the representers and the outputs view in place. The argument is not used.
    MixerConfigurationChanged(false);
}

cFXControlUnitBackPanelBase::~cFXControlUnitBackPanelBase()
{
    ListenToNames({}, {}, {});
}

void cFXControlUnitBackPanelBase::CreateRepresenters()
{
    const int number = mFXUnit ? mFXUnit->GetUnitIndex() + 1 : 0;
    // The position in this array is the index into mRepresenters, mLabelTables, mNumbers and
    // mIgnoreReport. SetLabels and SetNumber reach the same arrays through eNumber, so both orders
    // must agree: system, insert, left, right.
    const struct
    {
        const char* mRow;
        const char* mName;
        void (cFXControlUnitBackPanelBase::*mSlot)(UWORD);
    } numbers[4] = {
        {"mSourceNumber", " System FX Channel Number", &cFXControlUnitBackPanelBase::SystemFXChannelNumberChanged},
        {"mInsertNumber", " Insert FX Channel Number", &cFXControlUnitBackPanelBase::InsertFXChannelNumberChanged},
        {"mLeftNumber", " Insert FX Dual Mono Left Channel Number",
         &cFXControlUnitBackPanelBase::InsertFXDualMonoLeftChannelNumberChanged},
        {"mRightNumber", " Insert FX Dual Mono Right Channel Number",
         &cFXControlUnitBackPanelBase::InsertFXDualMonoRightChannelNumberChanged},
    };
    // The numbers of the lists' first entries until a list chooses: groups for Mix->Return, inputs for an insert
    // and single inputs for its dual-mono sides.
    const sDataRepresenterTable* first[4] = {cOruUIUtility::GetChannelNumberLabels(STRIP_MONO_GROUP),
                                             cOruUIUtility::GetChannelNumberLabels(STRIP_INPUT),
                                             cOruUIUtility::GetMonoInputLabels(), cOruUIUtility::GetMonoInputLabels()};
    for (int i = 0; i < 4; ++i)
    {
        auto* control = mRows->Get<cValueWidget>(numbers[i].mRow);
        const QByteArray name = "FXUnit " + QByteArray::number(number) + numbers[i].mName;
        if (first[i])
        {
            // Copied into a member because the representer is given its address below. SetLabels
            // later rewrites the same member and hands over the address again.
            mLabelTables[i] = sLabelTable{first[i]->mKeys, first[i]->mTexts, first[i]->mCount};
        }
        mRepresenters[i] = new cUserControlDataRepresenter(control, name.constData(), &mLabelTables[i],
                                                           GetPanelContext().mEncoder, DELTA, 0);
        const auto slot = numbers[i].mSlot;
        // The number is stored before the slot runs, since the slots ignore their argument and
        // only call Refresh. While mIgnoreReport is set for this number, the report is dropped
        // whole: nothing is stored and no slot runs.
        connect(mRepresenters[i], &cUserControlDataRepresenter::SelectedDataChanged, this,
                [this, i, slot](UWORD data) {
                    if (!mIgnoreReport[i])
                    {
                        mNumbers[i] = data;
                        (this->*slot)(data);
                    }
                });
    }
}

void cFXControlUnitBackPanelBase::CreateOutputsView()
{
    mOutputsView = mRows->Widget("mOutputsView");
    auto* panel = new cStyledPanel(mOutputsView);
    // The gradient preset that shows its title.
    panel->SetStyle(2);
    // The view is 300 x 272, so the panel becomes 290 x 262 and the scroll area 274 x 222.
    panel->setGeometry(5, 5, mOutputsView->width() - 10, mOutputsView->height() - 10);
    panel->SetTitle(Translated("Output Targets"), 25, 1, Qt::AlignCenter);
    // Dragged sideways with a finger to read the long target lists.
    auto* scroll = new cScrollArea(panel);
    scroll->setGeometry(8, 32, panel->width() - 16, panel->height() - 40);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBar(new cCustomScrollBar(scroll, true, 25, 12, 4));
    auto* content = new QWidget;
    cWidgetUtility::ApplyBackgroundPalette(content);
    // Far wider than the 274 pixels of the scroll area, which is why only the horizontal bar is
    // on. The texts end at 56 + 1140 = 1196, just inside the 1199.
    content->resize(1199, 8 * 25 + 4);
    // Lines are 25 pixels apart from a top of 2, so the eighth runs from 177 to 199 within the
    // height of 204. Labels count outputs from 1, while the send points are asked for from 0.
    for (int output = 0; output < 8; ++output)
    {
        auto* label = new cTextDisplay(Translated("OP %1 :").arg(output + 1),
                                       SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE), content);
        label->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setGeometry(2, 2 + 25 * output, 50, 22);
        // Without a unit or a send point the line stays blank and nothing is connected to it.
        cAudioSendPoint* point = mFXUnit ? mFXUnit->GetAudioSendPoint(static_cast<UBYTE>(output)) : nullptr;
        auto* text = new cTextDisplay(point ? point->CreateConcatenatedRecievePointDescriptions() : QString(),
                                      SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE), content);
        text->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        text->setGeometry(56, 2 + 25 * output, 1140, 22);
        if (point)
        {
            // The text is set once when made, as the signal brings later changes only. Naming the
            // display as the context ends the connection when the display is deleted.
            connect(point, &cAudioSendPoint::ConcatenatedRecievePointDescriptionsChanged, text,
                    [text](QString descriptions) { text->SetText(descriptions); });
        }
        mOutputTexts.append(text);
    }
    // The content was made without a parent; from here the scroll area owns it and deletes it
    // together with the labels.
    scroll->setWidget(content);
}

// This getter and those below look the control up by row name and type on every call, so they work
// only once mRows is set, and the type must fit the kind of the row.
cListSelectionWidget* cFXControlUnitBackPanelBase::GetPatchingTypeList() const
{
    return mRows->Get<cListSelectionWidget>("mPatchingTypeList");
}

cListSelectionWidget* cFXControlUnitBackPanelBase::GetSystemFXChannelTypeList() const
{
    return mRows->Get<cListSelectionWidget>("mSystemFXChannelTypeList");
}

cListSelectionWidget* cFXControlUnitBackPanelBase::GetInsertFXChannelTypeList() const
{
    return mRows->Get<cListSelectionWidget>("mInsertFXChannelTypeList");
}

cSwitchWidget* cFXControlUnitBackPanelBase::GetApplyButton() const
{
    return mRows->Get<cSwitchWidget>("mApplyButton");
}

cSwitchWidget* cFXControlUnitBackPanelBase::GetCancelButton() const
{
    return mRows->Get<cSwitchWidget>("mCancelButton");
}

cSwitchWidget* cFXControlUnitBackPanelBase::GetDualMonoButton() const
{
    return mRows->Get<cSwitchWidget>("mDualMonoButton");
}

cSwitchWidget* cFXControlUnitBackPanelBase::GetViewOutputsButton() const
{
    return mRows->Get<cSwitchWidget>("mViewOutputsButton");
}

cSwitchWidget* cFXControlUnitBackPanelBase::GetUnassignButton() const
{
    return mRows->Get<cSwitchWidget>("mUnassignButton");
}

cImageWidget* cFXControlUnitBackPanelBase::GetAttentionIcon() const
{
    return mRows->Get<cImageWidget>("mAttentionIcon");
}

cTextDisplay* cFXControlUnitBackPanelBase::GetText(const char* row) const
{
    return mRows->Get<cTextDisplay>(row);
}

QWidget* cFXControlUnitBackPanelBase::GetWidget(const char* row) const
{
    return mRows->Widget(row);
}

// Gives a number control a new set of labels and moves its number to the first key, because the
// old value may not exist in the new set. A null table leaves the control without labels and its
// number at 0.
void cFXControlUnitBackPanelBase::SetLabels(eNumber number, const sDataRepresenterTable* table)
{
    mLabelTables[number] = table ? sLabelTable{table->mKeys, table->mTexts, table->mCount} : sLabelTable{};
    mNumbers[number] = mLabelTables[number].count > 0 ? mLabelTables[number].keys[0] : 0;
    // Loading the labels can make the representer report at once. The flag keeps that report from
    // storing a value over the one just chosen and from running Refresh between two related
    // changes.
    mIgnoreReport[number] = true;
    Representer(number)->SetData(&mLabelTables[number]);
    mIgnoreReport[number] = false;
}

void cFXControlUnitBackPanelBase::SetNumber(eNumber number, UWORD value)
{
    // The representer reports at once the value its driver held before; the driver's own report of the new value
    // follows when it takes it.
    mNumbers[number] = value;
    mIgnoreReport[number] = true;
    Representer(number)->SetSelectedData(value);
    // Only reports made during the call are dropped. A later one passes the check, stores its
    // value and runs the slot.
    mIgnoreReport[number] = false;
}

void cFXControlUnitBackPanelBase::ShowMixReturnControls(bool shown)
{
    const int index = GetSystemFXChannelTypeList()->GetCurrentIndex();
    // Entry 0 is the unit's own bus and needs no number. Entries 1 to 8 are channel kinds, 9 is
    // the direct output and 10 the rack units, and these do need one. An index of -1 also hides
    // the number controls.
    const bool numbered = shown && index >= 1 && index <= 10;
    for (const char* row : {"mPatchFromLabel", "mSystemFXChannelTypeList", "mViewOutputsButton", "mUnassignButton"})
    {
        GetWidget(row)->setVisible(shown);
    }
    for (const char* row : {"mSourceNumberLabel", "mSourceNumber", "mSourceName"})
    {
        GetWidget(row)->setVisible(numbered);
    }
    // The notice is hidden with the group but not shown with it, since choosing Mix->Return does
    // not by itself mean that something waits for Apply.
    if (!shown)
    {
        GetWidget("mChangeNotice")->hide();
    }
}

void cFXControlUnitBackPanelBase::ShowInsertControls(bool shown)
{
    const int index = GetInsertFXChannelTypeList()->GetCurrentIndex();
    // In the insert list these are inputs, mono groups, mono auxes and mono matrices. Mono main,
    // index 6, is not offered as dual mono.
    const bool monoKind = index == 0 || index == 1 || index == 3 || index == 7;
    // The button keeps its state while hidden, so the kind is tested as well: with the button on
    // and a stereo group chosen, index 2, the single number is shown.
    const bool dual = monoKind && GetDualMonoButton()->GetCurrentState() != 0;
    for (const char* row : {"mInsertFXChannelTypeList", "mChannelNumberLabel", "mInsertName"})
    {
        GetWidget(row)->setVisible(shown);
    }
    GetDualMonoButton()->setVisible(shown && monoKind);
    GetWidget("mLeftNumber")->setVisible(shown && dual);
    GetWidget("mRightNumber")->setVisible(shown && dual);
    GetWidget("mRightName")->setVisible(shown && dual);
    // This control and mLeftNumber fill the same rectangle, so their conditions must stay
    // opposite.
    GetWidget("mInsertNumber")->setVisible(shown && !dual);
}

void cFXControlUnitBackPanelBase::RelabelInsertNumbers(int index)
{
    static const eChannelStripType types[kInsertKinds] = {STRIP_INPUT,     STRIP_MONO_GROUP,  STRIP_STEREO_GROUP,
                                                          STRIP_MONO_AUX,  STRIP_STEREO_AUX,  STRIP_STEREO_MAIN,
                                                          STRIP_MONO_MAIN, STRIP_MONO_MATRIX, STRIP_STEREO_MATRIX};
    // A list without a selection gives -1; the labels and numbers then stay as they are.
    if (index < 0 || index >= kInsertKinds)
    {
        return;
    }
    const sDataRepresenterTable* table = cOruUIUtility::GetChannelNumberLabels(types[index]);
    // All three numbers are relabelled, also those hidden at the moment, so that switching dual
    // mono on or off finds labels of the current kind. Each number falls back to its first key.
    SetLabels(NUMBER_INSERT, table);
    // The sides of a dual-mono insert on inputs are single inputs.
    const sDataRepresenterTable* sides = index == 0 ? cOruUIUtility::GetMonoInputLabels() : table;
    SetLabels(NUMBER_LEFT, sides);
    SetLabels(NUMBER_RIGHT, sides);
}

void cFXControlUnitBackPanelBase::RelabelSystemNumber(int index)
{
    // The order follows the system list, where the bus comes first and inputs come last.
    // STRIP_NONE only fills place 0 and is never looked up: index 1 gives mono groups, and index
    // 9, the direct output, is numbered like the inputs.
    static const eChannelStripType types[] = {STRIP_NONE,        STRIP_MONO_GROUP,  STRIP_STEREO_GROUP,
                                              STRIP_MONO_AUX,    STRIP_STEREO_AUX,  STRIP_STEREO_MAIN,
                                              STRIP_MONO_MAIN,   STRIP_MONO_MATRIX, STRIP_STEREO_MATRIX,
                                              STRIP_INPUT};
    if (index >= 1 && index <= 9)
    {
        SetLabels(NUMBER_SYSTEM, cOruUIUtility::GetChannelNumberLabels(types[index]));
    }
    else if (index == 10)
    {
        // Rack effects are no channel kind, so their labels come from a function of their own.
        // Index 0 and anything above 10 change nothing.
        SetLabels(NUMBER_SYSTEM, cOruUIUtility::GetFXUnitStereoOutputLabels());
    }
}

void cFXControlUnitBackPanelBase::PatchingTypeChanged(int Index)
{
    // The earlier value is put back at the end instead of false, so a call made inside a larger
    // update does not end that update early. One Refresh follows when the controls have settled.
    const bool wasUpdating = mUpdating;
    mUpdating = true;
    if (Index == PATCHING_INSERT)
    {
        ShowMixReturnControls(false);
        // The list is reset before the controls are shown because ShowInsertControls reads its
        // index. Index 0 means inputs, so the dual mono button is offered at once.
        GetInsertFXChannelTypeList()->SetCurrentIndex(0);
        ShowInsertControls(true);
    }
    else if (Index == PATCHING_MIX_RETURN)
    {
        ShowInsertControls(false);
        // Index 0 is the unit's own bus, so the number, its label and its name stay hidden until
        // another source is chosen.
        GetSystemFXChannelTypeList()->SetCurrentIndex(0);
        ShowMixReturnControls(true);
    }
    else
    {
        // Reached for Unassigned and also for an index of -1, so no stale controls stay on the
        // panel.
        ShowInsertControls(false);
        ShowMixReturnControls(false);
    }
    mUpdating = wasUpdating;
    Refresh();
}

void cFXControlUnitBackPanelBase::InsertFXChannelTypeChanged(int Index)
{
    // The labels are replaced first, which resets the numbers, so Refresh works with numbers of
    // the new kind. The list can also be changed while another patching type is chosen, hence the
    // test before its controls are shown.
    RelabelInsertNumbers(Index);
    ShowInsertControls(GetPatchingTypeList()->GetCurrentIndex() == PATCHING_INSERT);
    Refresh();
}

void cFXControlUnitBackPanelBase::SystemFXChannelTypeChanged(int Index)
{
    RelabelSystemNumber(Index);
    GetText("mSourceNumberLabel")->SetText(Index == 10 ? Translated("FX Outputs") : Translated("Channel Number"));
    ShowMixReturnControls(GetPatchingTypeList()->GetCurrentIndex() == PATCHING_MIX_RETURN);
    Refresh();
}

void cFXControlUnitBackPanelBase::DualMonoStateChangedSignal(UBYTE State)
{
    if (State != 0)
    {
        // Both sides start from the single number: 5 becomes left 5 and right 5. Switching back
        // keeps the left side and drops the right, so left 5 and right 6 become 5.
        SetNumber(NUMBER_LEFT, mNumbers[NUMBER_INSERT]);
        SetNumber(NUMBER_RIGHT, mNumbers[NUMBER_INSERT]);
    }
    else
    {
        SetNumber(NUMBER_INSERT, mNumbers[NUMBER_LEFT]);
    }
    ShowInsertControls(GetPatchingTypeList()->GetCurrentIndex() == PATCHING_INSERT);
    Refresh();
}

// The argument is unnamed here and in the next three slots because the number was already put in
// mNumbers by the connection that calls them.
void cFXControlUnitBackPanelBase::SystemFXChannelNumberChanged(UWORD)
{
    Refresh();
}

void cFXControlUnitBackPanelBase::InsertFXChannelNumberChanged(UWORD)
{
    Refresh();
}

void cFXControlUnitBackPanelBase::InsertFXDualMonoLeftChannelNumberChanged(UWORD)
{
    Refresh();
}

void cFXControlUnitBackPanelBase::InsertFXDualMonoRightChannelNumberChanged(UWORD)
{
    Refresh();
}

void cFXControlUnitBackPanelBase::CancelPressed()
{
    // No copy of the earlier choices is kept; the panel is loaded again by the slot that also
    // answers the unit's own changes.
    SyncState();
}

void cFXControlUnitBackPanelBase::ViewOutputsStateChangedSignal(UBYTE State)
{
    if (State != 0)
    {
        // Each opening starts at the left edge, where the output labels are, wherever the last
        // look ended.
        if (auto* scroll = mOutputsView->findChild<QScrollArea*>())
        {
            scroll->horizontalScrollBar()->setValue(0);
        }
        mOutputsView->show();
        // The view covers x 100 to 399 and so lies over the lists and several labels; raising it
        // puts it above them. The button that closes it starts at x 441 and stays free.
        mOutputsView->raise();
    }
    else
    {
        mOutputsView->hide();
    }
}

void cFXControlUnitBackPanelBase::UnassignOutputsPressed()
{
    // Only asks the question. Nothing is unassigned until ActionPopupResult receives a positive
    // answer.
    mUnassignPopup->Display();
}

void cFXControlUnitBackPanelBase::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    // The source is compared because a result counts only when it comes from this question. A
    // panel without a unit or point manager does nothing.
    if (source != mUnassignPopup || result != MESSAGE_RESULT_POSITIVE || !mFXUnit || !mPointManager)
    {
        return;
    }
    // The tasks for all outputs are collected and handed over in one call. The panel's own
    // controls are not touched here: they follow the unit's SendPointUpdated signal.
    QList<sASRPMTask> tasks;
    for (int output = 0; output < cFXUnit::kOutputs; ++output)
    {
        tasks.append({ASRPM_TASK_UNASSIGN_SOURCE, nullptr, mFXUnit->GetAudioSendPoint(static_cast<UBYTE>(output))});
    }
    mPointManager->PerformTasks(tasks);
}

void cFXControlUnitBackPanelBase::MixerConfigurationChanged(bool)
{
    static const eChannelStripType types[] = {STRIP_MONO_GROUP, STRIP_STEREO_GROUP, STRIP_MONO_AUX,
                                              STRIP_STEREO_AUX, STRIP_STEREO_MAIN,  STRIP_MONO_MAIN,
                                              STRIP_MONO_MATRIX, STRIP_STEREO_MATRIX};
    const bool wasUpdating = mUpdating;
    // Clearing and refilling the list can change its index and so run SystemFXChannelTypeChanged.
    // The flag marks this time as an update in progress.
    mUpdating = true;
    cListSelectionWidget* list = GetSystemFXChannelTypeList();
    list->Clear();
    const sMixerConfigurationSettings mix = cChannelModelConfiguration::Current()->MixerConfiguration();
    const int unit = mFXUnit ? mFXUnit->GetUnitIndex() : 0;
    // Mono sends take the first units and stereo sends the next. With 4 mono and 2 stereo sends,
    // unit index 3 is the mono FX4 bus, index 4 the stereo FX5 bus, and index 6 has none.
    if (unit < mix.mMonoFXSends + mix.mStereoFXSends)
    {
        const QString prefix = unit < mix.mMonoFXSends ? cOruUIUtility::GetMonoPrefix() : cOruUIUtility::GetStereoPrefix();
        list->AddItemNoRefresh(Translated("%1 FX%2 Bus").arg(prefix).arg(unit + 1), true);
    }
    else
    {
        // An entry is added even without a bus, because the other code counts on channel kinds
        // starting at index 1.
        list->AddItemNoRefresh(Translated("Bus Unavailable"), true);
    }
    for (eChannelStripType type : types)
    {
        list->AddItemNoRefresh(cOruUIUtility::GetChannelTypeName(type, true, true), true);
    }
    // These two must stay at index 9 and 10, which RelabelSystemNumber and ShowMixReturnControls
    // test by number.
    list->AddItemNoRefresh(Translated("Direct Output"), true);
    list->AddItemNoRefresh(Translated("Rack FX"), true);
    list->UpdateList();
    mUpdating = wasUpdating;
    // The rebuilt list no longer holds the earlier choice, so the state is loaded again, after
    // mUpdating has its old value back.
    SyncState();
}

void cFXControlUnitBackPanelBase::EFXUnitTypeChanged()
{
    // The skin is applied before the repaint is requested, so the repaint shows the new one.
    ApplySkin();
    cDrawingUtility::UpdateLater(this);
}

void cFXControlUnitBackPanelBase::paintEvent(QPaintEvent*)
{
    const QImage* image = &mRearImage;
    // Expanded I/O is tested first and wins over the patching type. Unassigned and Mix->Return
    // share the plain rear picture.
    if (mFXUnit && mFXUnit->IsExpandedIO())
    {
        image = &mExpandedRearImage;
    }
    else if (GetPatchingTypeList()->GetCurrentIndex() == PATCHING_INSERT)
    {
        image = &mInsertRearImage;
    }
    // Left before a painter is made when there is no picture to draw.
    if (image->isNull())
    {
        return;
    }
    QPainter painter(this);
    painter.drawImage(rect(), *image);
}
