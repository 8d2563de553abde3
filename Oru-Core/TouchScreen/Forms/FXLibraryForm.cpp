/*
 * Lets the user recall, store and overwrite effect libraries for one effect unit. A small panel
 * with the library and store buttons opens a popup area that has two modes: factory libraries,
 * chosen by class and then by name, and the user's own together with those on USB. SetFXUnit
 * decides which engine object the actions work on, and until it has been called they stay
 * disabled. The actions take their library from the list selection at the moment they run, so a
 * selection has to be settled before a question is asked about it. mFactoryMode, mPopupShown and
 * the hidden or shown state of the lists have to change together.
 */
#include "Oru-Core/TouchScreen/Forms/FXLibraryForm.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Shared/FXUnitTypes.h"
#include "Common/Shared/KeyCharSets.h"
#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/PolygonPanel.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/FXPermissions.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

namespace
{
constexpr int kMaximumNameLength = 18;
constexpr UWORD kFixed = FORM_ROW_FIXED_SIZE;
// Serves both as the library type in keys and as the word put into the popup titles.
const QString kType = QStringLiteral("FX");

// A row names its parent by the row name of an earlier one, so the order matters. The library
// button has no label here because it gets two in CreateWidgets, one for each state.
const sFormRow kRows[] = {
    {"mMainPanel", FORM_ROW_PANEL, nullptr, 0, 0, 145, 155, 3, nullptr, nullptr, 0, {}, nullptr},
    {"cFXLibraryForm::mLibraryButton", FORM_ROW_SWITCH, "mMainPanel", 18, 30, 110, 30, BUTTON_STYLE, nullptr, nullptr,
     kFixed, {}, nullptr},
    {"cFXLibraryForm::mStoreNewButton", FORM_ROW_SWITCH, "mMainPanel", 18, 100, 110, 30, LED_GREY_STYLE,
     QT_TRANSLATE_NOOP("cUICommonTr", "Store New"), nullptr, kFixed | FORM_ROW_ONE_STATE, {}, nullptr},
    {"mPopupArea", FORM_ROW_MADE, nullptr, 0, 0, 561, 429, 0, nullptr, nullptr, FORM_ROW_HIDDEN, {}, &MakeFormRowWidget<cPolygonPanel>},
    {"cFXLibraryForm::mFactoryButton", FORM_ROW_SWITCH, "mPopupArea", 18, 20, 110, 30, LED_GREY_STYLE,
     QT_TRANSLATE_NOOP("cUICommonTr", "Factory"), nullptr, kFixed | FORM_ROW_ONE_STATE, {}, nullptr},
    {"cFXLibraryForm::mUserUSBButton", FORM_ROW_SWITCH, "mPopupArea", 18, 60, 110, 30, LED_GREY_STYLE,
     QT_TRANSLATE_NOOP("cFXLibraryForm", "User/USB"), nullptr, kFixed | FORM_ROW_ONE_STATE, {}, nullptr},
    {"cFXLibraryForm::mRecallButton", FORM_ROW_SWITCH, "mPopupArea", 18, 167, 110, 30, LED_GREY_STYLE,
     QT_TRANSLATE_NOOP("cUICommonTr", "Recall"), nullptr, kFixed | FORM_ROW_ONE_STATE, {}, nullptr},
    {"cFXLibraryForm::mOverwriteButton", FORM_ROW_SWITCH, "mPopupArea", 18, 227, 110, 30, LED_GREY_STYLE,
     QT_TRANSLATE_NOOP("cUICommonTr", "Overwrite"), nullptr, kFixed | FORM_ROW_ONE_STATE, {}, nullptr},
};
const sFormRowTable kTable = {"FX Library", "cUICommonTr", kRows, sizeof kRows / sizeof kRows[0]};

// The lists made by the page, each lending itself to the touch-and-turn encoder ("%s" the page's prefix).
#define FX_FACTORY_LIST(n) BindRow("mFactoryList" #n, EncoderList("FX Library List Box Factory Type " #n " %s", false))
// The row names are the object names that CreateWidgets gives the lists. They count from 1, so
// mFactoryList1 belongs to mFactoryLists[0].
const sFormRow kListRows[] = {
    BindRow("mClassList", EncoderList("FX Library List Box FactoryType %s", false)),
    FX_FACTORY_LIST(1),  FX_FACTORY_LIST(2),  FX_FACTORY_LIST(3),  FX_FACTORY_LIST(4),  FX_FACTORY_LIST(5),
    FX_FACTORY_LIST(6),  FX_FACTORY_LIST(7),  FX_FACTORY_LIST(8),  FX_FACTORY_LIST(9),  FX_FACTORY_LIST(10),
    FX_FACTORY_LIST(11), FX_FACTORY_LIST(12), FX_FACTORY_LIST(13), FX_FACTORY_LIST(14), FX_FACTORY_LIST(15),
    FX_FACTORY_LIST(16), FX_FACTORY_LIST(17), FX_FACTORY_LIST(18), FX_FACTORY_LIST(19), FX_FACTORY_LIST(20),
    BindRow("mUserList", EncoderList("FX Library List Box UserAndUSB %s", true)),
};
#undef FX_FACTORY_LIST
const sFormRowTable kListTable = {"FX Library Lists", "cFXLibraryForm", kListRows,
                                  sizeof kListRows / sizeof kListRows[0]};
// One row for the class list, one for the user list and one for each class: 1 + 20 + 1 = 22. A new
// class without its row stops the build here.
static_assert(sizeof kListRows / sizeof kListRows[0] == cFXLibraryForm::kClasses + 2, "a row per list");

// The comment is Qt's disambiguation and takes part in the lookup, so changing it can lose an
// existing translation.
QString Common(const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate("cUICommonTr", text, comment);
}

cLibraryManager* Libraries(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetLibraryManager() : nullptr;
}

// The library rows of a list of keys, in the order of their names, case ignored.
QList<cLibraryListWidgetPainter*> SortedPainters(const QList<sLibraryKey>& keys, QObject* parent)
{
    QList<cLibraryListWidgetPainter*> painters;
    for (const sLibraryKey& key : keys)
    {
        // Each row becomes a child of the given parent, so it goes with its list unless it is
        // deleted earlier.
        auto* painter = new cLibraryListWidgetPainter(key, false);
        painter->setParent(parent);
        painters.append(painter);
    }
    // A stable sort: names that are equal apart from case, such as one library held both on USB
    // and in user memory, keep the order of the key list.
    std::stable_sort(painters.begin(), painters.end(), [](const cLibraryListWidgetPainter* a,
                                                          const cLibraryListWidgetPainter* b) {
        return a->GetKey().mName.compare(b->GetKey().mName, Qt::CaseInsensitive) < 0;
    });
    return painters;
}
} // namespace

cFXClassTypeListWidgetPainter::cFXClassTypeListWidgetPainter(const char* name, QObject* parent)
    : cAbstractListItem(parent)
    , mName(name)
{
}

cFXClassTypeListWidgetPainter::~cFXClassTypeListWidgetPainter() = default;

QString cFXClassTypeListWidgetPainter::GetDescription() const
{
    return QString::fromLatin1(mName);
}

void cFXClassTypeListWidgetPainter::Paint(QPainter* painter, const QRect& row)
{
    painter->drawText(row, Qt::AlignHCenter | Qt::AlignVCenter, GetDescription());
}

// The widgets are made first, since the later steps look up buttons and lists through mRows. The
// final UpdateButtons finds no object names yet and disables the store, recall and overwrite
// buttons.
cFXLibraryForm::cFXLibraryForm(cOruUIManagerHolder* holder, const char* driverPrefix, int width, int height,
                               QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
    , mLibraryType(kType)
    , mDriverPrefix(driverPrefix)
{
    SetHelpTag(QStringLiteral("FXLibrary"));
    resize(width, height);
    CreateWidgets(width, height);
    CreatePopups();
    ConnectSignals();
    new cPermissionBlockingWidget(mRows->Widget("mMainPanel"), this, FXPermissions::kLibraries);
    if (holder && holder->GetUserProfileManager())
    {
        // Another user closes the library, see UserChanged.
        connect(holder->GetUserProfileManager(), &cUIUserProfileManager::CurrentUserChanged, this,
                &cFXLibraryForm::UserChanged);
    }
    UpdateButtons();
}

cFXLibraryForm::~cFXLibraryForm() = default;

void cFXLibraryForm::CreateWidgets(int width, int height)
{
    sFormRowContext context;
    context.mPrefix = mDriverPrefix;
    mRows = new cFormRows(kTable, this, context);
    // The size asked for by the owner replaces the one in the table. UpdatePopupArea later reads
    // it back to shape the popup around this panel.
    mRows->Widget("mMainPanel")->resize(width, height);
    // The first label is for the closed state, the second for the open one.
    FormRow::LabelSwitch(GetButton("cFXLibraryForm::mLibraryButton"), Common("Library", "Button label"),
                         Common("Exit Library", "Button label"));
    mPopupArea = mRows->Get<cPolygonPanel>("mPopupArea");
    // The location icons on the factory and user buttons.
    const cIconImages* icons = cImageManager::Instance()->mIconImages;
    const struct
    {
        const char* mButton;
        const QImage* mLeft;
        const QImage* mRight;
    } decorated[] = {{"cFXLibraryForm::mFactoryButton", &icons->mFactory_20x20, &icons->mFactory_20x20},
                     {"cFXLibraryForm::mUserUSBButton", &icons->mUser_20x20, &icons->mUSB_20x20}};
    for (const auto& button : decorated)
    {
        // One icon at each end of the 110 pixel button: the left at x = 5, the right at 85, where
        // a width of 20 again leaves 5 pixels to the edge.
        int x = 5;
        for (const QImage* icon : {button.mLeft, button.mRight})
        {
            auto* image = new cImageWidget(GetButton(button.mButton));
            image->SetImage(*icon, 0);
            image->setGeometry(x, 5, icon->width(), icon->height());
            // Presses on an icon have to reach the button below it.
            image->setAttribute(Qt::WA_TransparentForMouseEvents);
            x = 85;
        }
    }
    mClassList = new cListboxWidget(mPopupArea);
    mClassList->setObjectName(QStringLiteral("mClassList"));
    mClassList->setGeometry(152, 4, 200, 421);
    // Row i of this list opens mFactoryLists[i], see ActiveList.
    for (int i = 0; i < kClasses; ++i)
    {
        mClassList->AddListItem(new cFXClassTypeListWidgetPainter(kFXFamilyNames[kFXFamilyOfferOrder[i]], mClassList));
    }
    mClassList->UpdateList();
    for (int i = 0; i < kClasses; ++i)
    {
        mFactoryLists[i] = new cListboxWidget(mPopupArea);
        mFactoryLists[i]->setObjectName(QStringLiteral("mFactoryList%1").arg(i + 1));
        // The factory lists lie on top of each other to the right of the class list, so only one
        // of them may be shown at a time.
        mFactoryLists[i]->setGeometry(356, 4, 200, 421);
        mFactoryLists[i]->hide();
    }
    mUserList = new cListboxWidget(mPopupArea);
    mUserList->setObjectName(QStringLiteral("mUserList"));
    // Takes the same place as the class list; the two are never meant to be visible together, and
    // the mode buttons swap them.
    mUserList->setGeometry(152, 4, 200, 421);
    mUserList->hide();
    sFormRowContext lists = FormRow::OnScreen(mHolder);
    lists.mPrefix = mDriverPrefix;
    // Built after the lists exist and carry their object names, as the rows refer to them by name.
    new cFormRows(kListTable, this, lists);
    BuildFactoryLists();
    RefreshUserLibraryList();
}

// These popups have fixed texts and are made once. The overwrite question names a library and is
// made anew each time in CreateOverwritePopup.
void cFXLibraryForm::CreatePopups()
{
    const sPopupButton* ok = PopupButtonSet(POPUP_BUTTONS_OK);
    mRecallErrorPopup = new cPopupMessage(this, Common("Recall %1 Error", "Library popups - %1:Library type").arg(kType),
                                          Common("Select a library", "Library popups"), ok, POPUP_ICON_WARNING, true,
                                          true);
    mOverwriteErrorPopup =
        new cPopupMessage(this, Common("Overwrite %1 Error", "Library popups - %1:Library type").arg(kType),
                          Common("Select a library"), ok, POPUP_ICON_WARNING, true, true);
    mEmptyNamePopup = new cPopupMessage(this, QCoreApplication::translate("Common Popup Messages", "Empty Name"),
                                        QCoreApplication::translate("Common Popup Messages", "Please enter a name"),
                                        ok, POPUP_ICON_WARNING, true, true);
    mMemoryPopup = new cPopupMessage(this, Common("Memory Error", "Library popups"),
                                     Common("Out of library memory", "Library popups"), ok, POPUP_ICON_WARNING, true,
                                     true);
}

void cFXLibraryForm::ConnectSignals()
{
    // The popup area follows the state of this button, not its press, so that
    // SetLibraryButtonState can close the area from code.
    connect(GetButton("cFXLibraryForm::mLibraryButton"), &cSwitchWidget::StateChangedSignal, this,
            &cFXLibraryForm::LibraryButtonClicked);
    connect(GetButton("cFXLibraryForm::mStoreNewButton"), &cSwitchWidget::Released, this,
            &cFXLibraryForm::StoreNewButtonClicked);
    connect(GetButton("cFXLibraryForm::mRecallButton"), &cSwitchWidget::Released, this,
            &cFXLibraryForm::RecallButtonClicked);
    connect(GetButton("cFXLibraryForm::mOverwriteButton"), &cSwitchWidget::Released, this,
            &cFXLibraryForm::OverwriteButtonClicked);
    connect(GetButton("cFXLibraryForm::mFactoryButton"), &cSwitchWidget::Pressed, this,
            &cFXLibraryForm::FactoryButtonClicked);
    connect(GetButton("cFXLibraryForm::mUserUSBButton"), &cSwitchWidget::Pressed, this,
            &cFXLibraryForm::UserUSBButtonClicked);
    if (cLibraryManager* libraries = Libraries(mHolder))
    {
        connect(libraries, &cLibraryManager::LibraryChangedSignal, this, &cFXLibraryForm::LibrariesChanged);
    }
    connect(mClassList, &cListboxWidget::SelectedItemChanged, this, &cFXLibraryForm::SelectedLibraryTypeChanged);
    for (cListboxWidget* list : mFactoryLists)
    {
        connect(list, &cListboxWidget::SelectedItemChanged, this, &cFXLibraryForm::SelectedLibraryChanged);
    }
    connect(mUserList, &cListboxWidget::SelectedItemChanged, this, &cFXLibraryForm::SelectedLibraryChanged);
}

// Reads the factory libraries once, while the form is built, and sorts them into one list per
// class. LibrariesChanged renews the user list alone.
void cFXLibraryForm::BuildFactoryLists()
{
    cLibraryManager* libraries = Libraries(mHolder);
    QList<sLibraryKey> keys;
    if (libraries)
    {
        libraries->GetLibraryKeys(keys, LIBRARY_LOCATION_FACTORY, mLibraryType);
    }
    // Without a library manager the key list is empty, so the loop never uses the null pointer.
    for (const sLibraryKey& key : keys)
    {
        // The class is not part of the key; it is worked out from the library's data.
        const int type = cFXUnit::GetFXFamilyIndexFromLibrary(key, libraries->GetCopyOfLibraryDataList(key));
        mFactoryKeys[type].append(key);
    }
    for (int i = 0; i < kClasses; ++i)
    {
        for (cLibraryListWidgetPainter* painter : SortedPainters(mFactoryKeys[i], mFactoryLists[i]))
        {
            mFactoryLists[i]->AddListItem(painter);
        }
        mFactoryLists[i]->UpdateList();
        mFactoryLists[i]->SetSelectedIndex(0);
    }
    // Only the first list is shown, to match the class row selected on the next line.
    mFactoryLists[0]->show();
    mClassList->SetSelectedIndex(0);
}

// Rebuilds the list of user and USB libraries from the library manager and puts the selection back
// on the same library where it still exists.
void cFXLibraryForm::RefreshUserLibraryList()
{
    // While the rows are replaced the selection passes through passing states; the buttons are
    // updated once at the end instead.
    disconnect(mUserList, &cListboxWidget::SelectedItemChanged, this, &cFXLibraryForm::SelectedLibraryChanged);
    sLibraryKey selected;
    if (auto* painter = dynamic_cast<cLibraryListWidgetPainter*>(mUserList->GetSelectedItem()))
    {
        // The key is copied, because the row it comes from is deleted below.
        selected = painter->GetKey();
    }
    mUserKeys.clear();
    if (cLibraryManager* libraries = Libraries(mHolder))
    {
        libraries->GetLibraryKeys(mUserKeys, LIBRARY_LOCATION_USB, mLibraryType);
        libraries->GetLibraryKeys(mUserKeys, LIBRARY_LOCATION_USER, mLibraryType);
    }
    // The list lets go of its rows before they are deleted, or it would hold dangling pointers.
    mUserList->RemoveAllItems();
    qDeleteAll(mUserPainters);
    mUserPainters = SortedPainters(mUserKeys, mUserList);
    for (cLibraryListWidgetPainter* painter : qAsConst(mUserPainters))
    {
        mUserList->AddListItem(painter);
    }
    mUserList->UpdateList();
    // With nothing selected before, the key is still a default one and not valid, and the first
    // row is taken.
    if (selected.IsValid())
    {
        SelectUserLibrary(selected);
    }
    else
    {
        mUserList->SetSelectedIndex(0);
    }
    connect(mUserList, &cListboxWidget::SelectedItemChanged, this, &cFXLibraryForm::SelectedLibraryChanged);
    UpdateButtons();
}

// Row i of the list is mUserPainters[i], as RefreshUserLibraryList adds them in that order, so the
// index found can be used for the list directly.
void cFXLibraryForm::SelectUserLibrary(const sLibraryKey& key)
{
    for (int i = 0; i < mUserPainters.size(); ++i)
    {
        // The name alone is not enough: "Hall" may exist on USB and in user memory, as two rows.
        if (mUserPainters[i]->GetKey().mName == key.mName && mUserPainters[i]->GetKey().mLocation == key.mLocation)
        {
            mUserList->SetSelectedIndex(i);
            return;
        }
    }
    // The library has gone, so the selection falls back to the first row.
    mUserList->SetSelectedIndex(0);
}

cListboxWidget* cFXLibraryForm::GetFactoryList(int type) const
{
    return type >= 0 && type < kClasses ? mFactoryLists[type] : nullptr;
}

// The argument is the row name in kRows, spelled out in full with its class prefix.
cSwitchWidget* cFXLibraryForm::GetButton(const char* row) const
{
    return mRows->Get<cSwitchWidget>(row);
}

// Points the form at another unit. Recall, store and overwrite are given mObjectNames, which holds
// just the manager object of that unit; the selected library stays as it was.
void cFXLibraryForm::SetFXUnit(UBYTE unit)
{
    mUnit = unit;
    const QByteArray prefix = QByteArray::fromStdString(cChannelModelConfiguration::Current()->UnitPathPrefix());
    mObjectNames = QStringList{QString::fromLatin1(prefix + QByteArray::fromStdString(ObjectName(OBJECT_FX_MANAGER, unit)))};
    UpdateButtons();
}

void cFXLibraryForm::SetLibraryButtonState(bool open)
{
    GetButton("cFXLibraryForm::mLibraryButton")->SetState(open ? 1 : 0);
}

// The list whose selection counts in the current mode. It depends on mFactoryMode, so code that
// leaves a mode has to call it before changing the flag.
cListboxWidget* cFXLibraryForm::ActiveList() const
{
    if (!mFactoryMode)
    {
        return mUserList;
    }
    const int type = mClassList->GetSelectedIndex();
    // A negative index means that no class is selected; the first list then stands in.
    return GetFactoryList(type < 0 ? 0 : type);
}

// Gives a key that is not valid when nothing is selected, which callers test with IsValid().
sLibraryKey cFXLibraryForm::SelectedKey() const
{
    cListboxWidget* list = ActiveList();
    auto* painter = list ? dynamic_cast<cLibraryListWidgetPainter*>(list->GetSelectedItem()) : nullptr;
    return painter ? painter->GetKey() : sLibraryKey();
}

// Has to run after each change of unit, mode or selection. Storing needs only a unit, recalling
// also a selected library, and overwriting a selected library outside the factory ones.
void cFXLibraryForm::UpdateButtons()
{
    cSwitchWidget* store = GetButton("cFXLibraryForm::mStoreNewButton");
    cSwitchWidget* recall = GetButton("cFXLibraryForm::mRecallButton");
    cSwitchWidget* overwrite = GetButton("cFXLibraryForm::mOverwriteButton");
    if (mObjectNames.isEmpty())
    {
        for (cSwitchWidget* button : {store, recall, overwrite})
        {
            button->setEnabled(false);
        }
        return;
    }
    const sLibraryKey key = SelectedKey();
    recall->setEnabled(key.IsValid());
    overwrite->setEnabled(key.IsValid() && !mFactoryMode && key.mLocation != LIBRARY_LOCATION_FACTORY);
    store->setEnabled(true);
}

// Shapes the popup area for the mode: 561 pixels wide with two lists side by side, 357 with one.
void cFXLibraryForm::UpdatePopupArea()
{
    const QSize size = mFactoryMode ? QSize(561, 429) : QSize(357, 429);
    mPopupRect = QRect(QPoint(5, 126), size);
    const int w = size.width();
    const int h = size.height();
    const QSize panel = mRows->Widget("mMainPanel")->size();
    const int pw = panel.width();
    const int ph = panel.height();
    mPopupArea->resize(size);
    // A rectangle with its lower left corner cut out, so that the main panel stays free. With a
    // panel of 145 by 155 and a height of 429, the cut starts at y = 429 - 155 - 2 = 272 and
    // reaches to x = 147, a gap of 2 pixels around the panel.
    mPopupArea->SetPolygon(QPolygon({QPoint(0, 0), QPoint(w, 0), QPoint(w, h), QPoint(pw + 2, h),
                                     QPoint(pw + 2, h - ph - 2), QPoint(0, h - ph - 2), QPoint(0, 0)}));
    emit LibraryPopupAreaResized();
}

// Frees the encoder only if it is turning this list; a connection to another widget is left alone.
void cFXLibraryForm::DetachFromEncoder(cListboxWidget* list)
{
    if (cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr)
    {
        manager->DisconnectWidgetIfCurrent(list);
    }
}

void cFXLibraryForm::LibraryButtonClicked(UBYTE State)
{
    UpdatePopupArea();
    const bool open = State != 0;
    // Keeps the area from being added to or removed from its layer twice when the state has not
    // really changed.
    if (open == mPopupShown)
    {
        return;
    }
    if (open)
    {
        AddToLocalLayer(mPopupArea, mPopupRect, eUILayerSidePanel, false);
    }
    else
    {
        // The lists that are about to disappear give up the encoder first, so that it does not go
        // on turning a list nobody can see.
        if (mFactoryMode)
        {
            DetachFromEncoder(mClassList);
            DetachFromEncoder(ActiveList());
        }
        else
        {
            DetachFromEncoder(mUserList);
        }
        RemoveFromLocalLayer(mPopupArea);
    }
    mPopupShown = open;
}

void cFXLibraryForm::RecallButtonClicked()
{
    RecallSelectedLibrary();
}

// Does nothing while the recall button is disabled, so a call from code follows the same rule as a
// press.
void cFXLibraryForm::RecallSelectedLibrary()
{
    if (mObjectNames.isEmpty() || !GetButton("cFXLibraryForm::mRecallButton")->isEnabled())
    {
        return;
    }
    const sLibraryKey key = SelectedKey();
    if (!key.IsValid())
    {
        mRecallErrorPopup->Display();
        return;
    }
    if (cLibraryManager* libraries = Libraries(mHolder))
    {
        libraries->RecallObjectsFromLibrary(key, mObjectNames);
    }
    // A recall ends the visit to the library, so its button goes back to the closed state.
    SetLibraryButtonState(false);
}

void cFXLibraryForm::StoreNewButtonClicked()
{
    // The keyboard is made at the first use and kept; later uses only empty its text.
    if (!mKeyboard)
    {
        mKeyboard = new cKeyboardForm(QString(), PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL),
                                      CHAR_SET_ALPHANUMERIC, kMaximumNameLength, this);
        connect(mKeyboard, &cKeyboardForm::KeyboardResult, this, &cFXLibraryForm::KeyboardResult);
    }
    else
    {
        mKeyboard->SetText(QString());
    }
    mKeyboard->Open(QRect(40, 155, 734, 327), this, false);
}

void cFXLibraryForm::KeyboardResult(cKeyboardForm* Source, eMessageResult Result)
{
    if (Result == MESSAGE_RESULT_POSITIVE)
    {
        // The name is read before the keyboard closes, and the keyboard closes before
        // StoreLibrary, which may put up a popup of its own. Results other than the two handled
        // here leave the keyboard open.
        const QString name = Source->GetText();
        Source->Close();
        StoreLibrary(name);
    }
    else if (Result == MESSAGE_RESULT_NO_ACTION)
    {
        Source->Close();
    }
}

// Stores the unit under a new name, or asks first if the user already has a library of that name.
// An empty name and a full memory are each answered with a popup.
void cFXLibraryForm::StoreLibrary(const QString& name)
{
    cLibraryManager* libraries = Libraries(mHolder);
    if (mObjectNames.isEmpty() || !GetButton("cFXLibraryForm::mStoreNewButton")->isEnabled() || !libraries)
    {
        return;
    }
    if (name.isEmpty())
    {
        mEmptyNamePopup->Display();
        return;
    }
    if (!libraries->CanStoreLibrary())
    {
        mMemoryPopup->Display();
        return;
    }
    // Goes to the user list, where the new or the existing library will be selected. In user mode
    // already, this does nothing.
    UserUSBButtonClicked();
    for (const sLibraryKey& key : qAsConst(mUserKeys))
    {
        // Only user memory counts, and the case has to match: a "Hall" on USB, or a "hall" of the
        // user, does not stop a new "Hall".
        if (key.mLocation == LIBRARY_LOCATION_USER && key.mName == name)
        {
            // Selected before the question, because a yes ends in OverwriteSelectedLibrary, which
            // works on the selected row and not on the name typed.
            SelectUserLibrary(key);
            CreateOverwritePopup(name);
            mUserList->PublicRequestDisconnection();
            mOverwriteQuestion->Display();
            return;
        }
    }
    CreateLibrary(name);
}

void cFXLibraryForm::CreateLibrary(const QString& name)
{
    cOruUIManagerHolder* holder = mHolder;
    cFXRack* rack = holder ? holder->GetFXRack() : nullptr;
    if (cFXUnit* unit = rack ? rack->GetFXUnit(mUnit) : nullptr)
    {
        // The unit takes the library's name before its objects are stored.
        unit->SetProgramName(name);
    }
    const sLibraryKey key(name, LIBRARY_LOCATION_USER, mLibraryType);
    if (cLibraryManager* libraries = Libraries(mHolder))
    {
        libraries->CreateLibrary(key, mObjectNames);
    }
    // The refresh brings back the old selection, so the new library is selected after it.
    RefreshUserLibraryList();
    SelectUserLibrary(key);
}

void cFXLibraryForm::OverwriteButtonClicked()
{
    if (mFactoryMode)
    {
        return;
    }
    const sLibraryKey key = SelectedKey();
    if (!key.IsValid())
    {
        mOverwriteErrorPopup->Display();
        return;
    }
    CreateOverwritePopup(key.mName);
    // The list gives up its connection before the question appears, since a yes overwrites
    // whatever row is selected at that time.
    mUserList->PublicRequestDisconnection();
    mOverwriteQuestion->Display();
}

void cFXLibraryForm::CreateOverwritePopup(const QString& name)
{
    // The question before this one is dropped; at the first use the pointer is null and the delete
    // does nothing.
    delete mOverwriteQuestion;
    mOverwriteQuestion =
        new cPopupMessage(this, Common("Overwrite Library?", "Library popups"),
                          Common("%1 will lose old settings.\nContinue?", "Library popups - %1:Library name").arg(name),
                          PopupButtonSet(POPUP_BUTTONS_YES_NO), POPUP_ICON_QUESTION, true, true);
}

void cFXLibraryForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    // The other popups of this form have only an OK button and need no action, so the source is
    // compared with the question.
    if (source == mOverwriteQuestion && result == MESSAGE_RESULT_POSITIVE)
    {
        OverwriteSelectedLibrary();
    }
}

void cFXLibraryForm::OverwriteSelectedLibrary()
{
    if (mObjectNames.isEmpty() || !GetButton("cFXLibraryForm::mRecallButton")->isEnabled())
    {
        return;
    }
    // Read from the user list itself rather than through SelectedKey, so a factory list can never
    // supply the target.
    auto* painter = dynamic_cast<cLibraryListWidgetPainter*>(mUserList->GetSelectedItem());
    if (!painter)
    {
        mOverwriteErrorPopup->Display();
        return;
    }
    const sLibraryKey key = painter->GetKey();
    if (key.mLocation == LIBRARY_LOCATION_FACTORY)
    {
        return;
    }
    cOruUIManagerHolder* holder = mHolder;
    cFXRack* rack = holder ? holder->GetFXRack() : nullptr;
    if (cFXUnit* unit = rack ? rack->GetFXUnit(mUnit) : nullptr)
    {
        unit->SetProgramName(key.mName);
    }
    if (cLibraryManager* libraries = Libraries(mHolder))
    {
        // The key stays the same, so the row is kept and the list is not rebuilt here.
        libraries->UpdateLibrary(key, mObjectNames);
    }
}

void cFXLibraryForm::FactoryButtonClicked()
{
    if (mFactoryMode)
    {
        return;
    }
    // Set before UpdatePopupArea and ActiveList, which both read it for the new mode.
    mFactoryMode = true;
    DetachFromEncoder(mUserList);
    mUserList->hide();
    UpdatePopupArea();
    if (mPopupShown)
    {
        // The open area takes its new size on its layer.
        RemoveFromLocalLayer(mPopupArea);
        AddToLocalLayer(mPopupArea, mPopupRect, eUILayerSidePanel, false);
    }
    mClassList->show();
    ActiveList()->show();
    UpdateButtons();
}

// The way back from FactoryButtonClicked; StoreLibrary calls it as well.
void cFXLibraryForm::UserUSBButtonClicked()
{
    if (!mFactoryMode)
    {
        return;
    }
    DetachFromEncoder(mClassList);
    // This and the hiding below come before the flag is cleared, because ActiveList would
    // otherwise return the user list and leave the factory list visible.
    DetachFromEncoder(ActiveList());
    mClassList->hide();
    ActiveList()->hide();
    mFactoryMode = false;
    UpdatePopupArea();
    if (mPopupShown)
    {
        // The open area takes its new size on its layer.
        RemoveFromLocalLayer(mPopupArea);
        AddToLocalLayer(mPopupArea, mPopupRect, eUILayerSidePanel, false);
    }
    mUserList->show();
    UpdateButtons();
}

void cFXLibraryForm::LibrariesChanged()
{
    RefreshUserLibraryList();
}

void cFXLibraryForm::SelectedLibraryChanged()
{
    UpdateButtons();
}

// In user mode a class change must not bring up a factory list over the user's page, so it is
// ignored; FactoryButtonClicked shows the list of the selected class later.
void cFXLibraryForm::SelectedLibraryTypeChanged()
{
    if (!mFactoryMode)
    {
        return;
    }
    // Hides all the lists instead of tracking the previous one, then shows the one for the new
    // class.
    for (cListboxWidget* list : mFactoryLists)
    {
        list->hide();
    }
    ActiveList()->show();
    UpdateButtons();
}

void cFXLibraryForm::UserChanged()
{
    SetLibraryButtonState(false);
}
