/*
 * Builds a library panel from a row table and turns its buttons, list selection and popup answers
 * into calls on the library manager. The owner form has to be set first, then the library type,
 * which fills the list and creates the warnings; the object names decide whether the buttons can
 * be on. List handling, name entry and button rules come from the inherited panel parts and the
 * LibraryListing functions. Storing under a taken name and pressing Overwrite lead to the same
 * question, whose Yes acts on the row selected at that moment.
 */
#include "Oru-Core/TouchScreen/Forms/LibraryForm.h"

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/FXUnits/FXPermissions.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/LibraryListing.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"

#include <QCoreApplication>
#include <QFrame>

using namespace FormRow;

namespace
{
constexpr int kPanelStyle = 8;

QWidget* MakeFrame(QWidget* parent, const sFormRow&)
{
    auto* frame = new QFrame(parent);
    frame->setStyleSheet(QStringLiteral("background-color: transparent;"));
    return frame;
}

// The list beside a column of the three buttons (spaced 3 pixels, 2, 3, 6, 3 in from the column's edges).
const sFormRow kRows[] = {
    Panel("mLibraryPanel", nullptr, 0, 0, 230, 160, kPanelStyle),
    Made("mLibraryFrame", "mLibraryPanel", 0, 0, 230, 160, &MakeFrame),
    Made("layoutWidget", "mLibraryFrame", 150, 30, 81, 131, &MakePlainWidget),
    Switch("mRecallButton", "layoutWidget", 2, 3, 73, 39, LED_GREY_STYLE, QT_TRANSLATE_NOOP("cUICommonTr", "Recall"),
           FORM_ROW_ONE_STATE),
    Switch("mStoreNewButton", "layoutWidget", 2, 45, 73, 39, LED_GREY_STYLE, QT_TRANSLATE_NOOP("cUICommonTr", "Store"),
           FORM_ROW_ONE_STATE),
    Switch("mOverwriteButton", "layoutWidget", 2, 87, 73, 39, LED_GREY_STYLE,
           QT_TRANSLATE_NOOP("cUICommonTr", "Overwrite"), FORM_ROW_ONE_STATE),
    Made("mLibraryList", "mLibraryFrame", 5, 35, 141, 120, &MakeFormRowWidget<cListboxWidget>),
};
// The row names double as lookup keys: the getters find widgets by these strings, so a row renamed
// in the table must be renamed at its callers too.
const sFormRowTable kTable = Table("Library Panel", "cUICommonTr", kRows);
} // namespace

cLibraryForm::cLibraryForm(cOruUIManagerHolder* holder, QWidget* parent)
    : QWidget(parent)
    , cLibraryPanelParts(holder)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cLibraryForm"));
    }
    resize(230, 160);
    mRows = new cFormRows(kTable, this, sFormRowContext());
    if (QWidget* panel = mRows->Widget("mLibraryPanel"))
    {
        // The width is pinned to 230, while the minimum of 0 and QWIDGETSIZE_MAX leave the height
        // free.
        panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        panel->setMinimumSize(230, 0);
        panel->setMaximumSize(230, QWIDGETSIZE_MAX);
    }
}

cLibraryForm::~cLibraryForm()
{
    // The list still exists here, because the QWidget base deletes its children after this body
    // has run.
    ReleaseList(GetList());
}

cListboxWidget* cLibraryForm::GetList() const
{
    return mRows->Get<cListboxWidget>("mLibraryList");
}

cSwitchWidget* cLibraryForm::GetButton(const char* row) const
{
    return mRows->Get<cSwitchWidget>(row);
}

// Must run before SetLibraryType, which passes mOwnerForm on as host of the warnings. Call it once
// per panel: each call connects the signals again and creates another blocker.
void cLibraryForm::SetOwnerForm(cFormBase* form)
{
    mOwnerForm = form;
    InitialiseWidgets();
    ConnectSignals();
    new cPermissionBlockingWidget(this, form, FXPermissions::kLibraries);
}

void cLibraryForm::InitialiseWidgets()
{
    if (auto* panel = mRows->Get<cStyledPanel>("mLibraryPanel"))
    {
        panel->SetStyle(kPanelStyle);
        panel->SetTitle(QCoreApplication::translate("cLibraryForm", "Library"), 32, cStyledPanel::TITLE_TOP,
                        Qt::AlignHCenter);
    }
}

void cLibraryForm::ConnectSignals()
{
    connect(GetButton("mRecallButton"), &cSwitchWidget::Released, this, &cLibraryForm::RecallButtonClicked);
    connect(GetButton("mStoreNewButton"), &cSwitchWidget::Released, this, &cLibraryForm::StoreNewButtonClicked);
    connect(GetButton("mOverwriteButton"), &cSwitchWidget::Released, this, &cLibraryForm::OverwriteButtonClicked);
    if (cLibraryManager* libraries = Libraries())
    {
        connect(libraries, &cLibraryManager::LibraryChangedSignal, this, &cLibraryForm::LibrariesChanged);
    }
    connect(GetList(), &cListboxWidget::SelectedItemChanged, this, &cLibraryForm::SelectedLibraryChanged);
}

void cLibraryForm::SetLibraryType(const QString& type, const QString& displayName)
{
    mLibraryType = type;
    mDisplayName = displayName;
    RefreshLibraryList();
    // The driver and the warnings are made on the first call; a later type refills the list but
    // keeps the first driver name and popup titles.
    MakeDriverAndWarnings(GetList(), type, mOwnerForm, displayName, this);
}

void cLibraryForm::SetLibraryObjectNames(const QStringList& names)
{
    mObjectNames = names;
    UpdateButtons();
}

void cLibraryForm::RefreshLibraryList()
{
    // Rows are sorted by name with a stable sort, so entries of equal name stay in this order:
    // factory, user, USB.
    ListEntries(GetList(), mLibraryType, {LIBRARY_LOCATION_FACTORY, LIBRARY_LOCATION_USER, LIBRARY_LOCATION_USB});
}

void cLibraryForm::UpdateButtons()
{
    EnableButtons(GetList(), !mObjectNames.isEmpty(), GetButton("mStoreNewButton"), GetButton("mRecallButton"),
                  GetButton("mOverwriteButton"));
}

void cLibraryForm::SelectLibrary(const sLibraryKey& key)
{
    SelectEntry(GetList(), key);
}

void cLibraryForm::RecallButtonClicked()
{
    RecallSelectedLibrary();
}

void cLibraryForm::RecallSelectedLibrary()
{
    // This method is public, so it repeats the conditions the button depends on instead of relying
    // on a press having been possible.
    if (mObjectNames.isEmpty() || !GetButton("mRecallButton")->isEnabled())
    {
        return;
    }
    const sLibraryKey key = SelectedKeyOrWarn(GetList(), mPopups.mRecall);
    cLibraryManager* libraries = Libraries();
    if (key.IsValid() && libraries)
    {
        libraries->RecallObjectsFromLibrary(key, mObjectNames);
    }
}

void cLibraryForm::StoreNewButtonClicked()
{
    if (!mOwnerForm)
    {
        return;
    }
    // The connection made on the first call keeps this callback, with the form as its context
    // object, so it ends when the form is destroyed.
    AskForName(this, mOwnerForm, [this](const QString& name) { StoreLibrary(name); });
}

void cLibraryForm::StoreLibrary(const QString& name)
{
    cLibraryManager* libraries = Libraries();
    if (mObjectNames.isEmpty() || !GetButton("mStoreNewButton")->isEnabled() || !libraries)
    {
        return;
    }
    // An invalid key after a refusal means that a popup has already explained it or that storing
    // was not possible, so nothing more is done. With a user entry "Vox" present, typing "Vox"
    // fills existing and leads to the question, while "vox" creates a second entry.
    sLibraryKey existing;
    if (LibraryListing::MayStoreNew(Libraries(), mLibraryType, name, mPopups, existing))
    {
        libraries->CreateLibrary(sLibraryKey(name, LIBRARY_LOCATION_USER, mLibraryType), mObjectNames);
    }
    else if (existing.IsValid())
    {
        // The row must be selected before asking, because a Yes overwrites the selected row and
        // not the name shown in the question.
        SelectLibrary(existing);
        AskBeforeOverwriting(name);
    }
}

void cLibraryForm::OverwriteButtonClicked()
{
    const sLibraryKey key = SelectedKeyOrWarn(GetList(), mPopups.mOverwrite);
    if (key.IsValid() && key.mLocation != LIBRARY_LOCATION_FACTORY)
    {
        AskBeforeOverwriting(key.mName);
    }
}

void cLibraryForm::AskBeforeOverwriting(const QString& name)
{
    // The question is made anew each time because its text contains the entry's name; this also
    // sets the pointer that is displayed below.
    CreateOverwritePopup(name);
    GetList()->PublicRequestDisconnection();
    mOverwriteQuestion->Display();
}

void cLibraryForm::CreateOverwritePopup(const QString& name)
{
    ReplaceOverwriteQuestion(LibraryListing::MakeOverwriteQuestion(mOwnerForm, name, "cUICommonTr", true, this));
}

void cLibraryForm::PopupResult(cPopupMessage* Source, eMessageResult Result)
{
    // The warnings report to this same receiver, so the source is compared to keep their answers
    // from starting an overwrite. The null test matters while no question has been made, when both
    // pointers would be null and equal.
    if (Source && Source == mOverwriteQuestion && Result == MESSAGE_RESULT_POSITIVE)
    {
        OverwriteSelectedLibrary();
    }
}

void cLibraryForm::OverwriteSelectedLibrary()
{
    if (mObjectNames.isEmpty() || !GetButton("mRecallButton")->isEnabled())
    {
        return;
    }
    // The selection is read again after the answer, so the factory test is repeated for whatever
    // row is selected now.
    const sLibraryKey key = SelectedKeyOrWarn(GetList(), mPopups.mOverwrite);
    cLibraryManager* libraries = Libraries();
    if (key.IsValid() && key.mLocation != LIBRARY_LOCATION_FACTORY && libraries)
    {
        libraries->UpdateLibrary(key, mObjectNames);
    }
}

void cLibraryForm::LibrariesChanged()
{
    RefreshLibraryList();
}

void cLibraryForm::SelectedLibraryChanged()
{
    UpdateButtons();
}
