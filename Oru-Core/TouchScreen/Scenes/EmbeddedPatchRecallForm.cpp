#include "Oru-Core/TouchScreen/Scenes/EmbeddedPatchRecallForm.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/Audio/Scenes/Patch.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/NetworkConnection.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Binding/SystemBuilderWait.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUnitNameManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Model/EmbeddedPatchLoopSearcher.h"

#include <QCoreApplication>
#include <QMetaType>

#include <algorithm>

namespace
{
constexpr const char* kEmbeddedRecallEntry = ObjectNameFormat(OBJECT_EMBEDDED_SCENE_RECALL);
constexpr UBYTE kKnownVersion = 1;
// version, scene, delay, then the unit name
constexpr ULONG kUnitNameOffset = 5;
constexpr int kUnitNameLength = 16;
constexpr UWORD kConsoleScenes = 500;
constexpr UWORD kMixRackScenes = 250;
constexpr int kSceneNumberDragPixels = 2000;
constexpr int kTitleStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE;
constexpr int kStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;

using namespace FormRow;

const sFormRow kRows[] = {
    Panel("widget", nullptr, 0, 0, cEmbeddedPatchRecallForm::kWidth, cEmbeddedPatchRecallForm::kHeight, 9),
    Panel("mCurrentPatchRecallPanel", "widget", 10, 10, 320, 358, 3),
    Text("mCurrentPatchRecallTextDisplay", "mCurrentPatchRecallPanel", 10, 6, 300, 24, kTitleStyle,
         QT_TRANSLATE_NOOP("cEmbeddedPatchRecallForm", "Current Scene Recalls"), FORM_ROW_ALIGN_LEFT),
    List("mCurrentPatchRecallPatchList", "mCurrentPatchRecallPanel", 10, 36, 300, 268, kStyle, 0,
         EncoderList("Embeded Scenes List", true)),
    Switch("mCurrentPatchRecallRemoveButton", "mCurrentPatchRecallPanel", 10, 312, 100, 36, 30,
           QT_TRANSLATE_NOOP("cEmbeddedPatchRecallForm", "Remove"), FORM_ROW_ONE_STATE),
    Panel("mAddPatchRecallPanel", "widget", 340, 10, 268, 310, 3),
    // Shown as it stands: the title has no translation.
    Text("mAddPatcRecalTextDisplay", "mAddPatchRecallPanel", 10, 6, 248, 24, kTitleStyle, "Add New Embedded Recall",
         FORM_ROW_ALIGN_LEFT),
    {"mAddPatchRecallUnitNameLabelledComponent", FORM_ROW_LABELLED, "mAddPatchRecallPanel", 10, 38, 248, 57, kStyle,
     QT_TRANSLATE_NOOP("cEmbeddedPatchRecallForm", "Unit Name"), nullptr, 0, {}, nullptr},
    ListSelection("mAddPatchRecallUnitNameList", "mAddPatchRecallUnitNameLabelledComponent", 0, 22, 248, 35, kStyle,
                  nullptr, FORM_ROW_FIXED_SIZE, EncoderList("Embedded Scene Recall Unit Name List", false)),
    {"mAddPatchRecallPresetNumberLabeledComponent", FORM_ROW_LABELLED, "mAddPatchRecallPanel", 10, 104, 120, 81,
     kStyle, QT_TRANSLATE_NOOP("cEmbeddedPatchRecallForm", "Scene Number"), nullptr, 0, {}, nullptr},
    Value("mAddPatchRecallPresetNumberEdit", "mAddPatchRecallPresetNumberLabeledComponent", 0, 20, 120, 60, kStyle, 0,
          EncoderField("Embedded Scene Recall Scene Number", 1, kConsoleScenes, {0, 0, 0})),
    Text("mAddPatcRecallPatchNameTextDisplay", "mAddPatchRecallPanel", 140, 124, 118, 60, kStyle, "Scene Name"),
    {"mAddPatchRecallDelayLabeledComponent", FORM_ROW_LABELLED, "mAddPatchRecallPanel", 10, 190, 120, 81, kStyle,
     QT_TRANSLATE_NOOP("cEmbeddedPatchRecallForm", "Delay"), nullptr, 0, {}, nullptr},
    Value("mAddPatchRecallDelayEdit", "mAddPatchRecallDelayLabeledComponent", 0, 20, 120, 60, kStyle),
    Switch("mAddPatchRecallAddButton", "mAddPatchRecallPanel", 158, 264, 100, 36, 29,
           QT_TRANSLATE_NOOP("cEmbeddedPatchRecallForm", "Add"), FORM_ROW_ONE_STATE),
    Switch("mCloseButton", "widget", 508, 332, 100, 36, 33, QT_TRANSLATE_NOOP("cEmbeddedPatchRecallForm", "Close"),
           FORM_ROW_ONE_STATE),
};
const sFormRowTable kTable = Table("Embedded Patch Recall", "cEmbeddedPatchRecallForm", kRows);

// The 8-bit form of a unit name, as it travels: at most 16 characters.
QString CutUnitName(const QString& name)
{
    return QString::fromLatin1(name.toLatin1().left(kUnitNameLength));
}

QString OwnUnitName(const cOruUIManagerHolder* holder)
{
    const cUIUnitNameManager* names = holder ? holder->GetUnitNameManager() : nullptr;
    return names ? names->GetUnitName() : QString();
}
} // namespace

cEmbeddedPatchRecallForm::cEmbeddedPatchRecallForm(cOruUIManagerHolder* holder, QWidget* parent,
                                                   cMultiUnitFinder* finder)
    : QWidget(parent)
    , mHolder(holder)
    , mOwner(dynamic_cast<cFormBase*>(parent))
    , mFinder(finder)
{
    qRegisterMetaType<cPatch*>("cPatch*");
    setObjectName(QStringLiteral("cEmbeddedPatchRecallForm"));
    resize(kWidth, kHeight);
    if (!mFinder)
    {
        if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
        {
            mFinder = table->GetMultiUnitFinder();
        }
    }

    sFormRowContext context = FormRow::OnScreen(mHolder);
    mRows = new cFormRows(kTable, this, context);
    mUnitList = mRows->Get<cListSelectionWidget>("mAddPatchRecallUnitNameList");
    mUnitList->CreatePopup(mOwner);
    mSceneNumberDriver = dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding("mAddPatchRecallPresetNumberEdit"));
    GetSceneNumberEdit()->SetPixelsPerRange(kSceneNumberDragPixels);
    mSceneNumberDriver->PostContinuousControllerValue(1);
    const sDataRepresenterTable* delays = cOruUIUtility::GetDelayTimeLabels();
    mDelayLabels = LabelsOf(delays);
    mDelayDriver = new cUserControlDataRepresenter(GetDelayEdit(), "Embedded Scene Recall Delay Name", &mDelayLabels,
                                                   context.mManager, DELTA, 0);
    GetDelayEdit()->ConnectTextToDriver(mDelayDriver->GetDriverQObject());
    GetDelayEdit()->ConnectTextDisplaysToConnection();
    mDelayDriver->SelectLowest();

    connect(mUnitList, &cListSelectionWidget::CurrentIndexChanged, this, &cEmbeddedPatchRecallForm::UnitChanged);
    connect(GetAddButton(), &cSwitchWidget::Released, this, &cEmbeddedPatchRecallForm::AddButtonPressed);
    connect(GetRemoveButton(), &cSwitchWidget::Released, this, &cEmbeddedPatchRecallForm::DeleteButtonPressed);
    connect(this, &cEmbeddedPatchRecallForm::GotNewPatchSignal, this, &cEmbeddedPatchRecallForm::GotNewPatchSlot);
    connect(this, &cEmbeddedPatchRecallForm::SetAddPatchNameSignal, this,
            &cEmbeddedPatchRecallForm::SetAddPatchNameSlot);
    connect(GetCloseButton(), &cSwitchWidget::Released, this, &cEmbeddedPatchRecallForm::Close);
    connect(this, &cEmbeddedPatchRecallForm::EnableAddButtonSignal, this,
            &cEmbeddedPatchRecallForm::EnableAddButtonSlot);
    if (mFinder)
    {
        connect(mFinder, &cMultiUnitFinder::UnitFound, this, &cEmbeddedPatchRecallForm::PopulateUnitsCombo);
        connect(mFinder, &cMultiUnitFinder::UnitLost, this, &cEmbeddedPatchRecallForm::PopulateUnitsCombo);
    }
    if (cListSelectionPopup* popup = mUnitList->GetPopup())
    {
        connect(popup, &cListSelectionPopup::DisplayStateChanged, this,
                &cEmbeddedPatchRecallForm::UnitPopupDisplayStateChanged);
    }
    if (cValueInterpreterQObject* interpreter = mSceneNumberDriver->GetDriverQObject())
    {
        connect(interpreter, &cValueInterpreterQObject::ValueChanged, this,
                &cEmbeddedPatchRecallForm::SceneNumberChanged);
    }

    mUnreachablePopup = MakePopup(QCoreApplication::translate("cUICommonTr", "Embedded Recall Loop Warning"),
                                  tr("Not All Units Could Be Reached"), POPUP_ICON_WARNING);
    mSearchErrorPopup = MakePopup(QCoreApplication::translate("cUICommonTr", "Error"),
                                  tr("Error Searching for Recall Loops"), POPUP_ICON_ERROR);
    mLoopPopup = MakePopup(tr("Loop Detected"), tr("Embedded Recall Loop Detected"), POPUP_ICON_ERROR);
    mNameConflictPopup = MakePopup(tr("Unit name conflict"), tr("Please alter Unit Name in Setup / Config / Network"),
                                   POPUP_ICON_ERROR);

    {
        cRegistryLocker lock;
        const cChannelModelConfiguration* configuration = cChannelModelConfiguration::Current();
        const QString prefix =
            configuration ? QString::fromStdString(configuration->UnitPathPrefix()) : QString();
        mRecallIntermediate = std::make_unique<cEmbeddedPatchRecallInt>(this, prefix);
        mNameIntermediate = std::make_unique<cEmbeddedPatchRecallPatchNameInt>(this, QString::fromLatin1(kLocalUnit),
                                                                               EMBEDDED_BOX_THIS_CONSOLE);
    }
    PopulateUnitsCombo();
    hide();
}

cEmbeddedPatchRecallForm::~cEmbeddedPatchRecallForm()
{
    // The intermediates go first: they call this form from their threads until they are unregistered.
    {
        cRegistryLocker lock;
        mRecallIntermediate.reset();
        mNameIntermediate.reset();
    }
    std::lock_guard<std::mutex> lock(mPendingMutex);
    for (cPatch* patch : mPendingPatches)
    {
        delete patch;
    }
}

cPopupMessage* cEmbeddedPatchRecallForm::MakePopup(const QString& title, const QString& message, int icon)
{
    return new cPopupMessage(mOwner, title, message, PopupButtonSet(POPUP_BUTTONS_OK), static_cast<ePopupIcon>(icon),
                             true, true);
}

cListboxWidget* cEmbeddedPatchRecallForm::GetRecallList() const
{
    return mRows->Get<cListboxWidget>("mCurrentPatchRecallPatchList");
}
cValueWidget* cEmbeddedPatchRecallForm::GetSceneNumberEdit() const
{
    return mRows->Get<cValueWidget>("mAddPatchRecallPresetNumberEdit");
}
cValueWidget* cEmbeddedPatchRecallForm::GetDelayEdit() const
{
    return mRows->Get<cValueWidget>("mAddPatchRecallDelayEdit");
}
cSwitchWidget* cEmbeddedPatchRecallForm::GetAddButton() const
{
    return mRows->Get<cSwitchWidget>("mAddPatchRecallAddButton");
}
cSwitchWidget* cEmbeddedPatchRecallForm::GetRemoveButton() const
{
    return mRows->Get<cSwitchWidget>("mCurrentPatchRecallRemoveButton");
}
cSwitchWidget* cEmbeddedPatchRecallForm::GetCloseButton() const
{
    return mRows->Get<cSwitchWidget>("mCloseButton");
}
cTextDisplay* cEmbeddedPatchRecallForm::GetTitle() const
{
    return mRows->Get<cTextDisplay>("mCurrentPatchRecallTextDisplay");
}
cTextDisplay* cEmbeddedPatchRecallForm::GetSceneNameDisplay() const
{
    return mRows->Get<cTextDisplay>("mAddPatcRecallPatchNameTextDisplay");
}

void cEmbeddedPatchRecallForm::SetScene(UWORD scene)
{
    mScene.store(scene);
    GetTitle()->SetText(tr("Scene %1 - Current Embedded Recalls").arg(scene));
}

void cEmbeddedPatchRecallForm::Display()
{
    ReleaseTouchAndTurn();
    mDisplayRect = QRect(400 - width() / 2, 300 - height() / 2, width(), height());
    if (mOwner)
    {
        mOwner->AddToLocalLayer(this, mDisplayRect, eUILayerFormPopup, true);
        cRightsWatch::Opened(this);
    }
    else
    {
        LOG_ERROR("Embedded recalls shown without an owning form");
    }
    mRecallIntermediate->FetchAgain();
    mNameIntermediate->FetchAgain();
    emit DisplayingState(true);
}

void cEmbeddedPatchRecallForm::Close()
{
    cRightsWatch::Closed(this);
    ReleaseTouchAndTurn();
    if (mOwner)
    {
        mOwner->RemoveFromLocalLayer(this);
    }
    emit DisplayingState(false);
}

void cEmbeddedPatchRecallForm::ExternalCloseRequest(QPoint point)
{
    if (!mDisplayRect.contains(point))
    {
        Close();
    }
}

void cEmbeddedPatchRecallForm::ReleaseTouchAndTurn()
{
    if (cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr)
    {
        manager->DisconnectCurrentWidget();
    }
}

QString cEmbeddedPatchRecallForm::GetRecallUnitName() const
{
    const QString text = mUnitList->GetList()->GetSelectedItemText();
    return text == QLatin1String(kOwnConsoleEntry) ? QString::fromLatin1(kLocalUnit) : text;
}

double cEmbeddedPatchRecallForm::GetDelaySeconds() const
{
    return mDelayDriver->GetIndex() / 10.0;
}

ULONG cEmbeddedPatchRecallForm::GetDelayTenths() const
{
    return mDelayDriver->GetIndex();
}

void cEmbeddedPatchRecallForm::SceneNumberChanged()
{
    if (auto* interpreter = dynamic_cast<cKivCCValueInterpreterQObject*>(mSceneNumberDriver->GetDriverQObject()))
    {
        mSceneNumber.store(interpreter->GetValue());
    }
}

void cEmbeddedPatchRecallForm::PopulateUnitsCombo()
{
    mUnits = mFinder ? mFinder->GetFoundUnits() : QList<sUnit>();
    QStringList texts{QString::fromLatin1(kOwnConsoleEntry)};
    int index = 0;
    for (const sUnit& unit : mUnits)
    {
        if (KivNetIsOwnAddress(unit.mAddress))
        {
            continue;
        }
        texts.append(unit.mName);
        if (unit.mName == mSelectedUnitName)
        {
            index = texts.size() - 1;
        }
    }
    cListboxWidget* list = mUnitList->GetList();
    mUnitList->Clear();
    for (const QString& text : texts)
    {
        mUnitList->AddItemNoRefresh(text, true);
    }
    mUnitList->UpdateList();
    mUnitList->SetCurrentIndex(index);
    // A list refilled on the same row reports no change of row; the unit may still have changed.
    if (list->GetSelectedIndex() == index)
    {
        UnitChanged(index);
    }
}

void cEmbeddedPatchRecallForm::UnitChanged(int index)
{
    if (mUnitList->IsPopupOpen())
    {
        mDeferredUnitChange = true;
        return;
    }
    const QString text = mUnitList->GetList()->GetItemText(index);
    if (text == mSelectedUnitName)
    {
        return;
    }
    mSelectedUnitName = text;
    if (text == QLatin1String(kOwnConsoleEntry))
    {
        mSceneNumberDriver->PostContinuousControllerRangeAndValue(1, kConsoleScenes, 1);
    }
    else
    {
        for (const sUnit& unit : mUnits)
        {
            if (unit.mName != text)
            {
                continue;
            }
            switch (cEmbeddedPatchLoopSearcher::GetUnitTypeOfSearch(unit.mSearchText))
            {
            case EMBEDDED_BOX_MIXRACK_STAGEBOX:
            case EMBEDDED_BOX_MIXRACK_EDITOR:
                mSceneNumberDriver->PostContinuousControllerRangeAndValue(1, kMixRackScenes, 1);
                break;
            case EMBEDDED_BOX_CONSOLE:
                mSceneNumberDriver->PostContinuousControllerRangeAndValue(1, kConsoleScenes, 1);
                break;
            default:
                break;
            }
        }
    }
    const QString name = CutUnitName(text);
    ReplaceNameIntermediate(name, cEmbeddedPatchLoopSearcher::GetUnitTypeFromName(name));
}

void cEmbeddedPatchRecallForm::ReplaceNameIntermediate(const QString& unitName, ULONG type)
{
    // The old intermediate goes once the builder has worked off the links queued so far.
    WhenSystemBuilderIdle(this, [this, unitName, type] {
        cRegistryLocker lock;
        mNameIntermediate.reset();
        mNameIntermediate = std::make_unique<cEmbeddedPatchRecallPatchNameInt>(this, unitName, type);
    });
}

void cEmbeddedPatchRecallForm::UnitPopupDisplayStateChanged(bool displayed)
{
    if (!displayed && mDeferredUnitChange)
    {
        mDeferredUnitChange = false;
        UnitChanged(mUnitList->GetCurrentIndex());
    }
}

void cEmbeddedPatchRecallForm::EnableAddButtonSlot(bool enable)
{
    GetAddButton()->setEnabled(enable);
}

void cEmbeddedPatchRecallForm::SetAddPatchNameSlot(QString name)
{
    GetSceneNameDisplay()->SetText(name.trimmed());
}

void cEmbeddedPatchRecallForm::PostNewPatch(const cPatch& patch)
{
    auto* copy = new cPatch(patch);
    {
        // Kept until the slot takes it, so that a copy still on its way when the form goes is freed too.
        std::lock_guard<std::mutex> lock(mPendingMutex);
        mPendingPatches.push_back(copy);
    }
    emit GotNewPatchSignal(copy);
}

void cEmbeddedPatchRecallForm::PostAddPatchName(const QString& name)
{
    emit SetAddPatchNameSignal(name);
}

QString cEmbeddedPatchRecallForm::RecallRowText(const QString& unit, UWORD scene, UWORD delay)
{
    constexpr int kStepsPerMinute = 60 * kDelayStepsPerSecond;
    QString text = unit + QStringLiteral(" - Scene ") + QString::number(scene) + QStringLiteral(" - Delay ");
    if (delay >= kStepsPerMinute)
    {
        text += QString::number(delay / kStepsPerMinute) +
                QCoreApplication::translate("cValueInterpreterUnitsTr", "m", "Units: minutes") + QLatin1Char(' ');
    }
    const double seconds = static_cast<double>(delay % kStepsPerMinute) / kDelayStepsPerSecond;
    return text + QString::number(seconds, 'f', 1) +
           QCoreApplication::translate("cValueInterpreterUnitsTr", "s", "Units: seconds");
}

QStringList cEmbeddedPatchRecallForm::RecallRows(const cPatch& patch, QList<UWORD>* entries)
{
    QStringList rows;
    ULONG position = 0;
    sPatchEntry entry;
    UWORD recall = 0;
    while (position < patch.GetLength() && patch.ReadEntry(position, entry))
    {
        position = entry.mNext;
        if (entry.mName != kEmbeddedRecallEntry)
        {
            continue;
        }
        const UWORD index = recall++;
        if (entry.mStatusLength < kUnitNameOffset || entry.mStatus[0] != kKnownVersion)
        {
            LOG_ERROR("Unknown Embedded Patch Recall Version");
            continue;
        }
        const UWORD scene = static_cast<UWORD>((entry.mStatus[1] << 8) | entry.mStatus[2]);
        const UWORD delay = static_cast<UWORD>((entry.mStatus[3] << 8) | entry.mStatus[4]);
        QByteArray unit;
        for (ULONG i = kUnitNameOffset; i < entry.mStatusLength && unit.size() < kUnitNameLength; ++i)
        {
            if (entry.mStatus[i] == 0)
            {
                break;
            }
            unit.append(static_cast<char>(entry.mStatus[i]));
        }
        rows.append(RecallRowText(QString::fromLatin1(unit), scene, delay));
        if (entries)
        {
            entries->append(index);
        }
    }
    return rows;
}

void cEmbeddedPatchRecallForm::GotNewPatchSlot(cPatch* patch)
{
    {
        std::lock_guard<std::mutex> lock(mPendingMutex);
        const auto pending = std::find(mPendingPatches.begin(), mPendingPatches.end(), patch);
        if (pending == mPendingPatches.end())
        {
            LOG_ERROR("A scene the form did not copy");
            return;
        }
        mPendingPatches.erase(pending);
    }
    const std::unique_ptr<cPatch> copy(patch);
    cListboxWidget* list = GetRecallList();
    list->DeleteAllItems();
    mRowEntries.clear();
    if (!copy || copy->GetLength() == 0)
    {
        list->UpdateList();
        return;
    }
    for (const QString& row : RecallRows(*copy, &mRowEntries))
    {
        list->AddTextListItem(row);
    }
    list->UpdateList();
    emit EnableAddButtonSignal(true);
}

void cEmbeddedPatchRecallForm::DeleteButtonPressed()
{
    // The scene manager counts every recall entry of the scene, listed or not.
    const int row = GetRecallList()->GetSelectedIndex();
    if (row >= 0 && row < mRowEntries.size())
    {
        mRecallIntermediate->DeleteRecallFromScene(mRowEntries[row]);
    }
}

int cEmbeddedPatchRecallForm::SearchForLoops(const QString& own, UWORD scene, const QString& target, ULONG type,
                                             UWORD targetScene)
{
    sEmbeddedLoopSearch search;
    cEmbeddedPatchLoopSearcher root(cEmbeddedPatchLoopSearcher::kRootName, own, scene, target, type, targetScene,
                                    search);
    if (!root.IsComplete())
    {
        root.WaitForPatch();
    }
    if (!root.IsComplete())
    {
        return search.mResult == EMBEDDED_LOOP_NONE ? EMBEDDED_LOOP_UNIT_NOT_REACHED : search.mResult.load();
    }
    root.ProcessPatch();
    return search.mResult.load();
}

void cEmbeddedPatchRecallForm::AddButtonPressed()
{
    emit EnableAddButtonSignal(false);
    const QString ownName = OwnUnitName(mHolder);
    if (mSelectedUnitName == ownName)
    {
        emit EnableAddButtonSignal(true);
        mNameConflictPopup->Display();
        return;
    }
    const UWORD scene = GetScene();
    const UWORD targetScene = GetSceneNumber();
    if (mSelectedUnitName == QLatin1String(kOwnConsoleEntry) && targetScene == scene)
    {
        emit EnableAddButtonSignal(true);
        mLoopPopup->Display();
        return;
    }
    QString target = CutUnitName(mSelectedUnitName);
    const QString own = CutUnitName(ownName);
    const ULONG type = cEmbeddedPatchLoopSearcher::GetUnitTypeFromName(target);
    if (target == QLatin1String(kOwnConsoleEntry))
    {
        target = own;
    }
    if (type == EMBEDDED_BOX_NOT_FOUND)
    {
        LOG_ERROR("Unknown Box Type in AddButtonPressed %s", qPrintable(target));
        emit EnableAddButtonSignal(true);
        return;
    }
    switch (SearchForLoops(own, scene, target, type, targetScene))
    {
    case EMBEDDED_LOOP_NONE:
        // Add stays disabled until the scene, fetched again, refills the list.
        mRecallIntermediate->AddRecallToScene();
        return;
    case EMBEDDED_LOOP_UNIT_NOT_REACHED:
        mUnreachablePopup->Display();
        break;
    case EMBEDDED_LOOP_DETECTED:
        mLoopPopup->Display();
        break;
    default:
        mSearchErrorPopup->Display();
        break;
    }
    emit EnableAddButtonSignal(true);
}
