#include "Oru-Core/TouchScreen/Scenes/SceneSafesForm.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Routing/ChannelMapperBase.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Lists/CustomScrollBar.h"
#include "Oru-Core/Components/Lists/TableView.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesTableModel.h"
#include "Oru-Core/TouchScreen/Scenes/SceneTableItemDelegates.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Model/SceneSafesNetObject.h"

#include <QEvent>
#include <QHeaderView>

#include <cstring>
#include <vector>

namespace
{
using S = cSceneSafesNetObject;
constexpr UWORD Other(S::eOtherSafeType type)
{
    return S::OtherSafeParameter(type);
}

using namespace FormRow;

constexpr int kPanelPreset = 8;
constexpr int kBankButtonStyle = 34;
constexpr int kSetAllStyle = 33;
constexpr int kCloseStyle = 30;
constexpr int kLabelStyle = 40;
constexpr int kSafeStyle = 39;
constexpr int kFilterStyle = 38;
constexpr int kBankCount = 9;

// The bank buttons in column order: row name, icon row name, label (common context, "Tab label") and the model's
// bank (-1: the Others panel).
struct sBankButton
{
    const char* mName;
    const char* mIcon;
    const char* mLabel;
    int mBank;
};
const sBankButton kBankButtons[kBankCount] = {
    {"mInputButton", "mInputSafeIcon", "Inputs", cSceneSafesTableModel::INPUTS},
    {"mMixButton", "mMixSafeIcon", "Mix", cSceneSafesTableModel::MIXES},
    {"mFXButton", "mFXSafeIcon", "FX", cSceneSafesTableModel::FX_UNITS},
    {"mFXSendButton", "mFXSendSafeIcon", "FX Send", cSceneSafesTableModel::FX_SENDS},
    {"mFXReturnButton", "mFXReturnSafeIcon", "FX Ret", cSceneSafesTableModel::FX_RETURNS},
    {"mDCAButton", "mDCASafeIcon", "DCA", cSceneSafesTableModel::DCAS},
    {"mSoftkeyButton", "mSoftkeySafeIcon", "Softkeys", cSceneSafesTableModel::SOFT_KEYS},
    {"mMIDIStripButton", "mMIDIStripSafeIcon", "MIDI Strips", cSceneSafesTableModel::MIDI_STRIPS},
    {"mOtherButton", "mOtherSafeIcon", "Others", -1},
};

#define BANK_BUTTON(name, icon, label, y)                                                                             \
    Switch(name, "mMainPanel", 10, y, 110, 30, kBankButtonStyle, label),                                              \
        Image(icon, name, 86, 5, 20, 20, nullptr, FORM_ROW_TRANSPARENT)

const sFormRow kRows[] = {
    Panel("mMainPanel", nullptr, 0, 0, 790, 510, kPanelPreset),
    Switch("mCloseButton", "mMainPanel", 700, 5, 80, 30, kCloseStyle, "Close", FORM_ROW_HIDDEN),
    BANK_BUTTON("mInputButton", "mInputSafeIcon", "Inputs", 50),
    BANK_BUTTON("mMixButton", "mMixSafeIcon", "Mix", 90),
    BANK_BUTTON("mFXButton", "mFXSafeIcon", "FX", 130),
    BANK_BUTTON("mFXSendButton", "mFXSendSafeIcon", "FX Send", 170),
    BANK_BUTTON("mFXReturnButton", "mFXReturnSafeIcon", "FX Ret", 210),
    BANK_BUTTON("mDCAButton", "mDCASafeIcon", "DCA", 250),
    BANK_BUTTON("mSoftkeyButton", "mSoftkeySafeIcon", "Softkeys", 290),
    BANK_BUTTON("mMIDIStripButton", "mMIDIStripSafeIcon", "MIDI Strips", 330),
    BANK_BUTTON("mOtherButton", "mOtherSafeIcon", "Others", 370),
    Switch("mSetAllButton", "mMainPanel", 10, 425, 110, 30, kSetAllStyle, "Block All", FORM_ROW_MOMENTARY),
    Switch("mResetAllButton", "mMainPanel", 10, 465, 110, 30, kSetAllStyle, "Allow All", FORM_ROW_MOMENTARY),
    Made("mSafesTableBorder", "mMainPanel", 130, 42, 650, 466, &MakePlainWidget),
    Made("mSafesTable", "mSafesTableBorder", 5, 5, 640, 456, &MakeFormRowWidget<cTableView>),
    Switch("mToggleAllButton", "mSafesTableBorder", 7, 7, 114, 34, kLabelStyle, "All", FORM_ROW_ONE_STATE),
};
#undef BANK_BUTTON
const sFormRowTable kTable = Table("Scene Safes", "cSceneSafesForm", kRows);

// The Others panel's grid: rows of 34 pixels, 6 apart, inside a margin of 7; the labels in the first column and
// the safe switches (100 x 26) 8 pixels to their right, 108 apart. The bank headings' row is as high as their
// text, so that all twelve rows fit the border.
constexpr int kMargin = 7;
constexpr int kLabelWidth = 114;
constexpr int kLabelHeight = 34;
constexpr int kRowSpacing = 6;
constexpr int kRowStep = kLabelHeight + kRowSpacing;
constexpr int kHeadingHeight = 14;
constexpr int kSwitchX = kMargin + kLabelWidth + 8;
constexpr int kSwitchStep = 108;
constexpr int kBankHeadingRow = 8;
constexpr int kStripAssignsRow = 9;
constexpr int kLabelIconClearance = 12;

constexpr int RowY(int gridRow)
{
    return gridRow <= kBankHeadingRow ? kMargin + kRowStep * gridRow
                                      : kMargin + kRowStep * kBankHeadingRow + kHeadingHeight + kRowSpacing +
                                            kRowStep * (gridRow - kStripAssignsRow);
}

constexpr sFormRow Label(const char* name, int gridRow, const char* text)
{
    return Switch(name, nullptr, kMargin, RowY(gridRow), kLabelWidth, kLabelHeight, kLabelStyle, text,
                  FORM_ROW_ONE_STATE);
}

constexpr sFormRow Safe(const char* name, int gridRow, int column, const char* driver, UWORD parameter)
{
    return {name,
            FORM_ROW_SWITCH,
            nullptr,
            kSwitchX + kSwitchStep * column,
            RowY(gridRow) + 4,
            100,
            26,
            kSafeStyle,
            "Safe",
            nullptr,
            0,
            {FORM_DRIVER_SWITCH, driver, "%s Net Object", parameter, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0},
            nullptr};
}

// The labels and the fixed safe switches, in the order of the page's safe-switch list (the strip assigns of the
// banks come after the global direct output source).
const sFormRow kOtherRows[] = {
    Label("mOtherAllLabel", 0, "All"),
    Label("mPatchbayLabel", 1, "Patchbay"),
    Label("mIOPortLabel", 2, "I/O Port"),
    Label("mOutputPolarityLabel", 3, "Output Polarity"),
    Label("mTalkbackHPFLabel", 4, "Talkback HPF"),
    Label("mGangingLabel", 5, "Ganging"),
    Label("mMonitorModeLabel", 6, "Rivlo Monitor Mode"),
    Label("mGlobalDirectOutputLabel", 7, "Global Direct\nOutput Source"),
    Label("mStripAssignsLabel", kStripAssignsRow, "Strip Assigns"),
    Label("mAMMLabel", 10, "AMM"),
    Label("mFXGlobalTapLabel", 11, "FX Global Tap"),
    Safe("mPatchbaySafe", 1, 0, "%s Patchbay Scene Safes Switch", Other(S::OTHER_PATCHBAY)),
    Safe("mIOPortSafe", 2, 0, "%s IO Port Scene Safes Switch", Other(S::OTHER_IO_PORT)),
    Safe("mOutputPolaritySafe", 3, 0, "%s Output Polarity Scene Safes Switch", Other(S::OTHER_OUTPUT_POLARITY)),
    Safe("mTalkbackHPFSafe", 4, 0, "%s Talkback HPF Scene Safes Switch", Other(S::OTHER_TALKBACK_HPF)),
    Safe("mGangingSafe", 5, 0, "%s Channel Ganging Scene Safes Switch", Other(S::OTHER_GANGING)),
    Safe("mMonitorModeSafe", 6, 0, "%s Rivlo Monitor Scene Safes Switch", Other(S::OTHER_STAGE_BOX_MONITOR_MODE)),
    Safe("mGlobalDirectOutputSafe", 7, 0, "%s Global Direct Output Scene Safes Switch",
         Other(S::OTHER_GLOBAL_DIRECT_OUTPUT)),
    Safe("mAMMSafe", 10, 0, "%s AMM Scene Safes Switch", Other(S::OTHER_AMM)),
    Safe("mFXGlobalTapSafe", 11, 0, "%s FX Global Tap Scene Safes Switch", Other(S::OTHER_FX_GLOBAL_TAP)),
};
const sFormRowTable kOtherTable = Table("Scene Safes Others", "cSceneSafesForm", kOtherRows);
const int kFixedSafes = 7; // before the strip assigns in the safe-switch list

// One table per fader bank (its parameter differs); the form's number is the bank's 1-based position in the
// console's bank list, and the switch moves to that column.
#define BANK_ROWS(rows, table, parameter)                                                                             \
    const sFormRow rows[] = {                                                                                         \
        Text("mBankHeading", nullptr, kSwitchX, RowY(kBankHeadingRow), 100, kHeadingHeight,                           \
             TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, "Bank"),                                                      \
        Safe("mStripAssignsSafe", kStripAssignsRow, 0, "%s Strip Assigns Scene Safes Switch Bank %d", parameter),     \
    };                                                                                                                \
    const sFormRowTable table = Table("Scene Safes Strip Assigns", "cSceneSafesForm", rows)
BANK_ROWS(kLeftBankRows, kLeftBankTable, Other(S::OTHER_LEFT_BANK));
BANK_ROWS(kMiddleBankRows, kMiddleBankTable, Other(S::OTHER_MIDDLE_BANK));
BANK_ROWS(kRightBankRows, kRightBankTable, Other(S::OTHER_RIGHT_BANK));
BANK_ROWS(kUnknownBankRows, kUnknownBankTable, 0);
#undef BANK_ROWS

const char* const kSourcePath = "Oru-Core/TouchScreen/Forms/Scenes/SceneSafesForm";

// The engine root's patch bay, which tells the pre-amp feeding each channel; null without an engine.
cChannelMapperBase* EngineChannelMapper()
{
    cRegistryLocker lock;
    cRegistryRouter* router = GetRegistryRouter();
    return router ? dynamic_cast<cChannelMapperBase*>(router->FindObject(ObjectName(OBJECT_CHANNEL_MAPPER))) : nullptr;
}
} // namespace

cSceneSafesForm::cSceneSafesForm(cOruUIManagerHolder* holder, const char* netObjectName, const char* managerName,
                                 eDisplayMode displayMode, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
    , mDisplayMode(displayMode)
{
    setObjectName(QStringLiteral("cSceneSafesForm"));
    SetHelpTag(QStringLiteral("SceneSafesManager"));
    resize(790, 510);
    std::strncpy(mNetObjectName, netObjectName ? netObjectName : "", sizeof(mNetObjectName) - 1);
    mModel = new cSceneSafesTableModel(mHolder, mNetObjectName, EngineChannelMapper(), this);
    CreateUI(displayMode);
    mModel->LinkToSceneSafeManager(managerName);
    mTableBorder->installEventFilter(this);
}

cSceneSafesForm::~cSceneSafesForm() = default;

UWORD cSceneSafesForm::GetSceneSafeNetObjectParameterForBank(eBank bank)
{
    switch (bank)
    {
    case BANK_LEFT:
        return Other(S::OTHER_LEFT_BANK);
    case BANK_MIDDLE:
        return Other(S::OTHER_MIDDLE_BANK);
    case BANK_RIGHT:
        return Other(S::OTHER_RIGHT_BANK);
    default:
        LogError(kSourcePath, __LINE__, "UWORD cSceneSafesForm::GetSceneSafeNetObjectParameterForBank(eBank)",
                 "Unknown Bank %d", static_cast<int>(bank));
        return 0;
    }
}

void cSceneSafesForm::CreateUI(eDisplayMode displayMode)
{
    mRows = new cFormRows(kTable, this, sFormRowContext());
    mMainPanel = mRows->Get<cStyledPanel>("mMainPanel");
    mTable = mRows->Get<cTableView>("mSafesTable");
    mTableBorder = mRows->Widget("mSafesTableBorder");
    mTableBorder->setObjectName(QStringLiteral("mSafesTableBorder"));
    mTableBorder->setStyleSheet(QStringLiteral(
        "#mSafesTableBorder { background: rgb(80,80,80); border: 2px solid black; border-radius: 5px; }"));
    mTableBorder->setAttribute(Qt::WA_StyledBackground);

    mBankButtons = new cRadioButtonContainer(this);
    const cIconImages* icons = cImageManager::Instance()->mIconImages;
    mIndicator = QPixmap::fromImage(displayMode == DISPLAY_RECALL_FILTER ? icons->mRecall_Filter_Icon_20x20
                                                                         : icons->mScene_Safe_Icon_20x20);
    typedef void (cSceneSafesTableModel::*tSignal)();
    typedef void (cSceneSafesForm::*tSlot)();
    const tSignal bankSignals[kBankCount] = {
        &cSceneSafesTableModel::InputSafeChanged,     &cSceneSafesTableModel::MixSafeChanged,
        &cSceneSafesTableModel::FXSafeChanged,        &cSceneSafesTableModel::FXSendSafeChanged,
        &cSceneSafesTableModel::FXReturnSafeChanged,  &cSceneSafesTableModel::DCASafeChanged,
        &cSceneSafesTableModel::SoftkeySafeChanged,   &cSceneSafesTableModel::MIDIStripSafeChanged,
        &cSceneSafesTableModel::OtherSafeChanged};
    const tSlot bankSlots[kBankCount] = {&cSceneSafesForm::InputSafeChanged,     &cSceneSafesForm::MixSafeChanged,
                                     &cSceneSafesForm::FXSafeChanged,        &cSceneSafesForm::FXSendSafeChanged,
                                     &cSceneSafesForm::FXReturnSafeChanged,  &cSceneSafesForm::DCASafeChanged,
                                     &cSceneSafesForm::SoftkeySafeChanged,   &cSceneSafesForm::MIDIStripSafeChanged,
                                     &cSceneSafesForm::OtherSafeChanged};
    for (int position = 0; position < kBankCount; ++position)
    {
        cSwitchWidget* button = GetBankButton(position);
        button->SetLabelText(cUICommonTr::tr(kBankButtons[position].mLabel, "Tab label"),
                             cUICommonTr::tr(kBankButtons[position].mLabel, "Tab label"));
        GetBankIcon(position)->SetPixmap(mIndicator, 0);
        connect(mModel, bankSignals[position], this, bankSlots[position],
                position == kBankCount - 1 ? Qt::AutoConnection : Qt::QueuedConnection);
        UpdateBankIcon(position);
        mBankButtons->AddButton(button);
    }
    mBankButtons->SetSelectedButton(GetBankButton(0));
    connect(mBankButtons, QOverload<cSwitchWidget*>::of(&cRadioButtonContainer::SelectedButtonChanged), this,
            &cSceneSafesForm::SelectedTypeChanged);

    cSwitchWidget* toggleAll = mRows->Get<cSwitchWidget>("mToggleAllButton");
    toggleAll->SetLabelText(tr("All"), tr("All"));
    connect(toggleAll, &cSwitchWidget::Released, this, &cSceneSafesForm::ToggleAllButtonPressed);
    cSwitchWidget* setAll = mRows->Get<cSwitchWidget>("mSetAllButton");
    cSwitchWidget* resetAll = mRows->Get<cSwitchWidget>("mResetAllButton");
    connect(setAll, &cSwitchWidget::Released, this, &cSceneSafesForm::SetAllButtonPressed);
    connect(resetAll, &cSwitchWidget::Released, this, &cSceneSafesForm::ResetAllButtonPressed);

    mTable->setModel(mModel);
    mTable->setStyleSheet(QStringLiteral("QTableView { background: rgb(80,80,80); gridline-color: black; border: none; }"
                                         "QHeaderView { background: rgb(80,80,80); }"));
    mTable->setHorizontalScrollBar(new cCustomScrollBar(mTable, true, 35, 15, 18));
    mTable->setVerticalScrollBar(new cCustomScrollBar(mTable, false, 35, 15, 18));
    auto* horizontal = new cCustomHeader(displayMode == DISPLAY_RECALL_FILTER, Qt::Horizontal, mTable);
    auto* vertical = new cCustomHeader(displayMode == DISPLAY_RECALL_FILTER, Qt::Vertical, mTable);
    mTable->setHorizontalHeader(horizontal);
    mTable->setVerticalHeader(vertical);
    connect(horizontal, &cCustomHeader::HeaderClicked, mModel, &cSceneSafesTableModel::HorizontalHeaderClicked);
    connect(vertical, &cCustomHeader::HeaderClicked, mModel, &cSceneSafesTableModel::VerticalHeaderClicked);
    vertical->setMinimumWidth(120);
    vertical->setMinimumSectionSize(40);
    vertical->setDefaultSectionSize(40);
    vertical->setSectionResizeMode(QHeaderView::Fixed);
    horizontal->setMinimumHeight(40);
    horizontal->setMinimumSectionSize(110);
    horizontal->setDefaultSectionSize(110);
    horizontal->setSectionResizeMode(QHeaderView::Fixed);

    cSwitchWidget* close = mRows->Get<cSwitchWidget>("mCloseButton");
    close->SetLabelText(cUICommonTr::tr("Close", "Button label"), cUICommonTr::tr("Close", "Button label"));
    connect(close, &cSwitchWidget::Released, this, &cSceneSafesForm::CloseButtonPress);

    mMainPanel->SetTitle(tr("Global Scene Safes"), 40, cStyledPanel::TITLE_TOP, Qt::AlignCenter);

    CreateOtherSafesPanel(displayMode);

    cSwitchStyleManager* styles = mHolder ? mHolder->GetSwitchStyleManager() : nullptr;
    switch (displayMode)
    {
    case DISPLAY_RECALL_FILTER:
        setAll->SetLabelText(tr("Block All"), tr("Block All"));
        resetAll->SetLabelText(tr("Allow All"), tr("Allow All"));
        mTable->setItemDelegate(new cSceneFiltersTableItemDelegate(styles, this));
        break;
    case DISPLAY_SCENE_SAFES:
        setAll->hide();
        resetAll->hide();
        mTable->setItemDelegate(new cSceneSafesTableItemDelegate(styles, this));
        break;
    default:
        LogError(kSourcePath, __LINE__, "void cSceneSafesForm::CreateUI(eDisplayMode)",
                 "Unhandled cSceneSafesForm::DisplayMode");
        break;
    }
}

void cSceneSafesForm::CreateOtherSafesPanel(eDisplayMode displayMode)
{
    sFormRowContext context;
    switch (displayMode)
    {
    case DISPLAY_SCENE_SAFES:
        context.mPrefix = "Scene Safes";
        break;
    case DISPLAY_RECALL_FILTER:
        context.mPrefix = "Recall Filters";
        break;
    default:
        LogError(kSourcePath, __LINE__, "void cSceneSafesForm::CreateOtherSafesPanel(eDisplayMode)",
                 "Unhandled cSceneSafesForm::DisplayMode");
        break;
    }
    mOtherSafesPanel = new QWidget(mTableBorder);
    mOtherSafesPanel->setObjectName(QStringLiteral("mOtherSafesPanel"));
    mOtherSafesPanel->setGeometry(0, 0, 643, 460);
    mOtherRows = new cFormRows(kOtherTable, mOtherSafesPanel, context);

    auto rowOf = [](const sFormRow& row) {
        for (int gridRow = 0; gridRow < 12; ++gridRow)
        {
            if (RowY(gridRow) == row.mY || RowY(gridRow) + 4 == row.mY)
            {
                return gridRow;
            }
        }
        return -1;
    };
    QMap<int, QWidget*> rowIcons;
    QList<cSwitchWidget*> fixed;
    for (const sFormRow& row : kOtherRows)
    {
        auto* button = mOtherRows->Get<cSwitchWidget>(row.mName);
        if (row.mBinding.mDriver == FORM_DRIVER_NONE)
        {
            const int gridRow = rowOf(row);
            mOtherLabelSwitches.append(button);
            auto* icon = new cImageWidget(button);
            icon->setGeometry(2, 13, 20, 20);
            icon->SetPixmap(mIndicator, 0);
            icon->setAttribute(Qt::WA_TransparentForMouseEvents);
            icon->hide();
            // The caption moves right, clear of the icon at the label's left edge.
            button->SetLabelOffset(kLabelIconClearance);
            mOtherRowIcons.append(icon);
            rowIcons[gridRow] = icon;
            if (gridRow == 0)
            {
                connect(button, &cSwitchWidget::Released, this, &cSceneSafesForm::ToggleAllButtonPressed);
            }
            else
            {
                connect(button, &cSwitchWidget::Released, this, [this, gridRow] { OtherSafesLabelSwitchPressed(gridRow); });
            }
        }
        else
        {
            fixed.append(button);
            mSwitchRows[button] = rowOf(row);
        }
    }
    // The safe-switch list: the seven fixed switches up to the global direct output source, the strip assigns of
    // every bank, then AMM and FX global tap.
    mOtherSafeSwitches = fixed.mid(0, kFixedSafes);
    // The fader banks of the console model, in the order of its bank list.
    const std::vector<eBank> banks =
        mHolder ? mHolder->GetSurfaceHardwareDiscovery().GetBankList() : std::vector<eBank>();
    int position = 0;
    for (eBank bank : banks)
    {
        ++position;
        sFormRowContext bankContext = context;
        bankContext.mNumber = position;
        const UWORD parameter = GetSceneSafeNetObjectParameterForBank(bank);
        const sFormRowTable& table = parameter == Other(S::OTHER_LEFT_BANK)     ? kLeftBankTable
                                     : parameter == Other(S::OTHER_MIDDLE_BANK) ? kMiddleBankTable
                                     : parameter == Other(S::OTHER_RIGHT_BANK)  ? kRightBankTable
                                                           : kUnknownBankTable;
        cFormRows* rows = new cFormRows(table, mOtherSafesPanel, bankContext);
        mBankRows.append(rows);
        const int dx = kSwitchStep * (position - 1);
        auto* heading = rows->Get<cTextDisplay>("mBankHeading");
        heading->move(heading->x() + dx, heading->y());
        heading->SetText(cUICommonTr::tr("Bank %1", "%1:Bank number").arg(position));
        auto* button = rows->Get<cSwitchWidget>("mStripAssignsSafe");
        button->move(button->x() + dx, button->y());
        mOtherSafeSwitches.append(button);
        mSwitchRows[button] = kStripAssignsRow;
    }
    mOtherSafeSwitches.append(fixed.mid(kFixedSafes));

    for (int index = 0; index < mOtherSafeSwitches.size(); ++index)
    {
        cSwitchWidget* button = mOtherSafeSwitches[index];
        button->SetStyle(static_cast<eSwitchStyle>(displayMode == DISPLAY_RECALL_FILTER ? kFilterStyle : kSafeStyle));
        if (displayMode == DISPLAY_RECALL_FILTER)
        {
            button->SetLabelText(tr("Allow", "Table button label"), tr("Block", "Table button label"));
        }
        else
        {
            button->SetLabelText(tr("Safe", "Table button label"), tr("Safe", "Table button label"));
        }
        mSwitchIcons[button] = rowIcons.value(mSwitchRows.value(button));
        connect(button, &cSwitchWidget::StateChangedSignal, this, [this, index] { OtherSafesStateChanged(index); });
    }
    for (int index = 0; index < mOtherSafeSwitches.size(); ++index)
    {
        OtherSafesStateChanged(index);
    }
    mOtherSafesPanel->hide();
}

cSwitchWidget* cSceneSafesForm::GetBankButton(int position) const
{
    return position >= 0 && position < kBankCount ? mRows->Get<cSwitchWidget>(kBankButtons[position].mName) : nullptr;
}

cImageWidget* cSceneSafesForm::GetBankIcon(int position) const
{
    return position >= 0 && position < kBankCount ? mRows->Get<cImageWidget>(kBankButtons[position].mIcon) : nullptr;
}

QWidget* cSceneSafesForm::GetOtherRowIcon(int gridRow) const
{
    for (cSwitchWidget* button : mOtherSafeSwitches)
    {
        if (mSwitchRows.value(button) == gridRow)
        {
            return mSwitchIcons.value(button);
        }
    }
    return nullptr;
}

void cSceneSafesForm::ShowRecallFilter(UWORD scene)
{
    cPatchIntermediate* scenes = mHolder ? mHolder->GetPatchIntermediate() : nullptr;
    const QString name = scenes ? scenes->GetPatchName(scene) : QString();
    if (scenes)
    {
        scenes->RecallFilterPageForceLoadFilter(scene);
    }
    mMainPanel->SetTitle(tr("Recall Filter - %1", "%1:Patch name").arg(name), 40, cStyledPanel::TITLE_TOP,
                         Qt::AlignCenter);
    mRows->Widget("mCloseButton")->show();
}

bool cSceneSafesForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mTableBorder && event->type() == QEvent::Resize)
    {
        mOtherSafesPanel->resize(mTableBorder->size());
        mTable->resize(mTableBorder->width() - 10, mTableBorder->height() - 10);
    }
    return cFormBase::eventFilter(watched, event);
}

void cSceneSafesForm::CloseButtonPress() { emit RequestToClose(); }

void cSceneSafesForm::SelectedTypeChanged(cSwitchWidget* button)
{
    for (int position = 0; position < kBankCount; ++position)
    {
        if (GetBankButton(position) != button)
        {
            continue;
        }
        const int bank = kBankButtons[position].mBank;
        if (bank < 0)
        {
            mOtherSafesPanel->show();
            mOtherSafesPanel->raise();
            mTable->hide();
            mRows->Widget("mToggleAllButton")->hide();
        }
        else
        {
            mModel->SetSafeType(static_cast<cSceneSafesTableModel::eSafeType>(bank));
            mOtherSafesPanel->hide();
            mTable->show();
            mRows->Widget("mToggleAllButton")->show();
            mRows->Widget("mToggleAllButton")->raise();
        }
    }
}

void cSceneSafesForm::OtherSafesLabelSwitchPressed(int gridRow)
{
    QList<cSwitchWidget*> row;
    for (cSwitchWidget* button : mOtherSafeSwitches)
    {
        if (mSwitchRows.value(button) == gridRow)
        {
            row.append(button);
        }
    }
    if (row.isEmpty())
    {
        return;
    }
    const UBYTE value = row.first()->IsOn() ? 0 : 1;
    for (cSwitchWidget* button : row)
    {
        button->SetState(value);
    }
}

void cSceneSafesForm::OtherSafesStateChanged(int index)
{
    if (index < 0 || index >= mOtherSafeSwitches.size())
    {
        return;
    }
    QWidget* icon = mSwitchIcons.value(mOtherSafeSwitches[index]);
    if (!icon)
    {
        return;
    }
    bool any = false;
    for (auto it = mSwitchIcons.cbegin(); it != mSwitchIcons.cend(); ++it)
    {
        any = any || (it.value() == icon && it.key()->IsOn());
    }
    icon->setVisible(any);
}

void cSceneSafesForm::ToggleAllButtonPressed()
{
    if (mTable->isVisible() || !mOtherSafesPanel->isVisible())
    {
        mModel->SetAllOfSafeType(mModel->GetSafeType(), !mModel->GetFirstSafeOfCurrentType());
    }
    else if (!mOtherSafeSwitches.isEmpty())
    {
        SetAllOtherSafes(!mOtherSafeSwitches.first()->IsOn());
    }
}

void cSceneSafesForm::SetAllButtonPressed()
{
    mModel->SetAllSafes(true);
    SetAllOtherSafes(true);
}

void cSceneSafesForm::ResetAllButtonPressed()
{
    mModel->SetAllSafes(false);
    SetAllOtherSafes(false);
}

void cSceneSafesForm::SetAllOtherSafes(bool value)
{
    for (cSwitchWidget* button : mOtherSafeSwitches)
    {
        button->SetState(value ? 1 : 0);
    }
}

void cSceneSafesForm::UpdateHeaders()
{
    mTable->horizontalHeader()->viewport()->update();
    mTable->verticalHeader()->viewport()->update();
}

void cSceneSafesForm::UpdateBankIcon(int position)
{
    const int bank = kBankButtons[position].mBank;
    const auto type = static_cast<cSceneSafesTableModel::eSafeType>(bank < 0 ? cSceneSafesTableModel::OTHERS : bank);
    GetBankIcon(position)->setVisible(mModel->IsAnySafeOfTypeSet(type));
    if (mBankButtons && mBankButtons->GetSelectedButton() == GetBankButton(position))
    {
        UpdateHeaders();
    }
}

void cSceneSafesForm::InputSafeChanged() { UpdateBankIcon(0); }
void cSceneSafesForm::MixSafeChanged() { UpdateBankIcon(1); }
void cSceneSafesForm::FXSafeChanged() { UpdateBankIcon(2); }
void cSceneSafesForm::FXSendSafeChanged() { UpdateBankIcon(3); }
void cSceneSafesForm::FXReturnSafeChanged() { UpdateBankIcon(4); }
void cSceneSafesForm::DCASafeChanged() { UpdateBankIcon(5); }
void cSceneSafesForm::SoftkeySafeChanged() { UpdateBankIcon(6); }
void cSceneSafesForm::MIDIStripSafeChanged() { UpdateBankIcon(7); }
void cSceneSafesForm::OtherSafeChanged() { UpdateBankIcon(8); }
