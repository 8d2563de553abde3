#include "Oru-Core/TouchScreen/Scenes/ScenePlaylistForm.h"

#include "Common/Shared/KeyCharSets.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PopupRows.h"
#include "Oru-Core/TouchScreen/Scenes/CueListFilePanels.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/ScenePlaylistManager.h"

#include <QCoreApplication>
#include <QDropEvent>

namespace
{
using namespace FormRow;

constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE;
constexpr UWORD kAction = FORM_ROW_MOMENTARY;
const QRect kKeyboardRect(QPoint(40, 155), QPoint(773, 481));
constexpr const char* kCommonPopups = "Common Popup Messages";

QWidget* MakeSceneList(QWidget* parent, const sFormRow&)
{
    auto* list = new cDragAndDropListboxWidget(parent);
    list->SetTextStyle(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE));
    return list;
}

const sFormRow kRows[] = {
    Panel("mMainPanel", nullptr, 0, 0, 780, 500, 3),
    Text("mAllScenesLabel", "mMainPanel", 12, 6, 320, 30, kLabelStyle, "All Scenes", FORM_ROW_ALIGN_LEFT),
    Made("mAllScenesListBox", "mMainPanel", 10, 38, 320, 452, MakeSceneList, 0,
         EncoderList("Scenes Play List All List", true)),
    Switch("mSavePlaylistButton", "mMainPanel", 335, 60, 110, 34, LED_AMBER_STYLE, "Save", kAction),
    Switch("mLoadPlaylistButton", "mMainPanel", 335, 104, 110, 34, LED_GREEN_STYLE, "Load", kAction),
    Switch("mClearCurrentPlaylistButton", "mMainPanel", 335, 148, 110, 34, LED_RED_STYLE, "Clear Current", kAction),
    Switch("mOverwritePlaylistButton", "mMainPanel", 335, 232, 110, 34, LED_AMBER_STYLE, "Overwrite", kAction),
    Switch("mManagePlaylistButton", "mMainPanel", 335, 316, 110, 34, LED_GREY_STYLE, "Manage", kAction),
    Text("mCurrentPlaylistLabel", "mMainPanel", 452, 6, 320, 30, kLabelStyle, "Current Cue List",
         FORM_ROW_ALIGN_LEFT),
    Made("mCurrentPlaylistListbox", "mMainPanel", 450, 38, 320, 452, MakeSceneList, 0,
         EncoderList("Scenes Play List Current List", true)),
};
const sFormRowTable kTable = Table("Cue List Editor", "cScenePlaylistForm", kRows);

const sPopupRow kPopups[cScenePlaylistForm::NUMBER_OF_POPUPS] = {
    {kCommonPopups, "Empty Name", kCommonPopups, "Please enter a name", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
    {nullptr, "Clear List?", nullptr, "Clear current cue list.\nContinue?", POPUP_BUTTONS_YES_NO, POPUP_ICON_QUESTION},
    {nullptr, "Cue list is empty", nullptr, "Create a cue list before saving", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
};

QString Translated(const char* text)
{
    return QCoreApplication::translate("cScenePlaylistForm", text);
}
} // namespace

cScenePlaylistForm::cScenePlaylistForm(cOruUIManagerHolder* holder, cScenePlaylistManager* cueLists,
                                       QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
    , mCueLists(cueLists)
{
    setObjectName(QStringLiteral("cScenePlaylistForm"));
    setWindowTitle(QString());
    SetHelpTag(QStringLiteral("ScenePlaylistEditor"));
    resize(780, 500);
    BuildWidgets();
    for (int index = 0; index < kScenes; ++index)
    {
        mSceneItems[index] = new cSceneListWidgetPainter(static_cast<UWORD>(index), nullptr);
        GetAllScenesList()->AddListItem(mSceneItems[index]);
    }
    GetAllScenesList()->UpdateList();
    LoadCurrentList();

    connect(mKeyboard, &cKeyboardForm::KeyboardResult, this, &cScenePlaylistForm::KeyboardResult);
    connect(GetButton("mSavePlaylistButton"), &cSwitchWidget::Released, this,
            &cScenePlaylistForm::SaveCueListButtonPressed);
    connect(GetButton("mLoadPlaylistButton"), &cSwitchWidget::Released, this,
            &cScenePlaylistForm::LoadCueListButtonPressed);
    connect(GetButton("mClearCurrentPlaylistButton"), &cSwitchWidget::Released, this,
            &cScenePlaylistForm::ClearCurrentCueListButtonPressed);
    connect(GetButton("mOverwritePlaylistButton"), &cSwitchWidget::Released, this,
            &cScenePlaylistForm::OverwriteCueListButtonPressed);
    connect(GetButton("mManagePlaylistButton"), &cSwitchWidget::Released, this,
            &cScenePlaylistForm::ManageCueListsButtonPressed);
    if (mCueLists)
    {
        connect(mCueLists, &cScenePlaylistManager::PlaylistChanged, this, &cScenePlaylistForm::PlaylistChanged);
    }
    if (cPatchIntermediate* scenes = holder ? holder->GetPatchIntermediate() : nullptr)
    {
        connect(scenes, &cPatchIntermediate::PatchNameChanged, this, &cScenePlaylistForm::PatchNameChanged,
                Qt::QueuedConnection);
    }
    connect(mLoadPanel, &cLoadPlaylistForm::RecallPlaylist, this, &cScenePlaylistForm::LoadPlaylist);
    connect(mManagePanel, &cManagePlaylistForm::DeletePlaylist, this, &cScenePlaylistForm::DeletePlaylist);
    connect(&mModel, &cCueListWidgetManager::CueListItemDeleteRequest, this,
            &cScenePlaylistForm::CueListItemDeleteRequest);
    PlaylistChanged();
}

cScenePlaylistForm::~cScenePlaylistForm()
{
    GetAllScenesList()->RemoveAllItems();
    GetCueList()->RemoveAllItems();
    qDeleteAll(mSceneItems);
}

void cScenePlaylistForm::BuildWidgets()
{
    sFormRowContext context = FormRow::OnScreen(mHolder);
    mRows = new cFormRows(kTable, this, context);
    GetCueList()->mDropListener = this;
    GetAllScenesList()->mDragSource = true;
    mKeyboard = new cKeyboardForm(QString(), PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL), CHAR_SET_ALPHANUMERIC,
                                  kNameLength, this);
    mKeyboard->hide();
    cExternalControllerManagerBase* encoder = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    mLoadPanel = new cLoadPlaylistForm(this, encoder);
    mManagePanel = new cManagePlaylistForm(this, encoder);
    mPopups = PopupRows::Make(this, "cScenePlaylistForm", kPopups);
}

cDragAndDropListboxWidget* cScenePlaylistForm::GetAllScenesList() const
{
    return mRows->Get<cDragAndDropListboxWidget>("mAllScenesListBox");
}

cDragAndDropListboxWidget* cScenePlaylistForm::GetCueList() const
{
    return mRows->Get<cDragAndDropListboxWidget>("mCurrentPlaylistListbox");
}

cSwitchWidget* cScenePlaylistForm::GetButton(const char* name) const
{
    return mRows->Get<cSwitchWidget>(name);
}

// The current cue list.

void cScenePlaylistForm::ShowEntries()
{
    cDragAndDropListboxWidget* list = GetCueList();
    for (UWORD position = 0; position < mModel.GetCount(); ++position)
    {
        list->AddListItem(mModel.GetItem(position));
    }
}

void cScenePlaylistForm::ClearCurrentList()
{
    GetCueList()->RemoveAllItems();
    GetCueList()->UpdateList();
    mModel.Clear();
}

void cScenePlaylistForm::LoadCurrentList()
{
    ClearCurrentList();
    if (mCueLists)
    {
        for (UWORD scene : mCueLists->Entries())
        {
            if (scene != cScenePlaylistManager::kEmpty)
            {
                mModel.AppendScene(scene);
            }
        }
    }
    ShowEntries();
    GetCueList()->UpdateList();
}

void cScenePlaylistForm::StoreCurrentList()
{
    if (!mCueLists)
    {
        return;
    }
    std::array<UWORD, cScenePlaylistManager::kEntries>& entries = mCueLists->Entries();
    mModel.GetScenes(entries.data());
    entries[cScenePlaylistManager::kEntries - 1] = cScenePlaylistManager::kEmpty;
    mCueLists->StoreCurrentPlaylist();
}

void cScenePlaylistForm::ItemDropped(cDragAndDropListboxWidget* listbox, QDropEvent* event)
{
    const int scene = cDragAndDropListboxWidget::DecodeRow(event->mimeData());
    if (listbox != GetCueList() || scene < 0 || scene >= kScenes)
    {
        return;
    }
    const int row = listbox->GetInsertionIndex(event->pos().y());
    const int offset = listbox->GetScrollOffset();
    listbox->RemoveAllItems();
    mModel.InsertScene(static_cast<UWORD>(scene), static_cast<UWORD>(row));
    ShowEntries();
    listbox->SetScrollOffsetAndSelect(row, offset);
    listbox->UpdateList();
    StoreCurrentList();
}

void cScenePlaylistForm::CueListItemDeleteRequest(cSceneListWidgetPainterWithDelete* Item)
{
    if (!Item)
    {
        return;
    }
    GetCueList()->RemoveItem(Item);
    mModel.RemoveAt(Item->GetCuePosition());
    GetCueList()->UpdateList();
    StoreCurrentList();
}

void cScenePlaylistForm::PatchNameChanged(UWORD PatchNumber)
{
    Q_UNUSED(PatchNumber);
    GetAllScenesList()->update();
    GetCueList()->update();
}

void cScenePlaylistForm::PlaylistChanged()
{
    GetButton("mOverwritePlaylistButton")->setEnabled(mCueLists && !mCueLists->GetCurrentName().isEmpty());
}

// Saving.

void cScenePlaylistForm::SaveCueListButtonPressed()
{
    if (GetCueList()->GetItemCount() == 0)
    {
        mPopups[POPUP_EMPTY_LIST]->Display();
        return;
    }
    mKeyboard->SetText(QString());
    mKeyboard->Open(kKeyboardRect, this, false);
}

void cScenePlaylistForm::KeyboardResult(cKeyboardForm* Source, eMessageResult Result)
{
    if (Source != mKeyboard)
    {
        return;
    }
    mKeyboard->Close();
    if (Result != MESSAGE_RESULT_POSITIVE || !mCueLists)
    {
        return;
    }
    const QString name = mKeyboard->GetText();
    if (name.isEmpty())
    {
        mPopups[POPUP_EMPTY_NAME]->Display();
        return;
    }
    if (mCueLists->PlaylistExists(name))
    {
        AskOverwrite(name);
        return;
    }
    mCueLists->SavePlaylistAs(name);
}

void cScenePlaylistForm::OverwriteCueListButtonPressed()
{
    if (mCueLists && !mCueLists->GetCurrentName().isEmpty())
    {
        AskOverwrite(mCueLists->GetCurrentName());
    }
}

void cScenePlaylistForm::AskOverwrite(const QString& name)
{
    delete mOverwritePopup;
    mOverwriteName = name;
    mOverwritePopup = PopupRows::MakeOne(this, Translated("Overwrite?"),
                                         Translated("Overwrite cue list '%1'.\nContinue?").arg(name),
                                         POPUP_BUTTONS_YES_NO, POPUP_ICON_WARNING);
    mOverwritePopup->Display();
}

void cScenePlaylistForm::ClearCurrentCueListButtonPressed()
{
    mPopups[POPUP_CLEAR]->Display();
}

void cScenePlaylistForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (result != MESSAGE_RESULT_POSITIVE || !source)
    {
        return;
    }
    if (source == mPopups[POPUP_CLEAR])
    {
        ClearCurrentList();
        StoreCurrentList();
    }
    else if (source == mOverwritePopup && mCueLists)
    {
        // The current cue list is already written: saving copies it over the named file.
        mCueLists->SavePlaylistAs(mOverwriteName);
    }
}

// Loading and deleting saved lists.

void cScenePlaylistForm::LoadCueListButtonPressed()
{
    mLoadPanel->SetCueLists(cCueListFilesPanel::SavedCueListFiles());
    if (cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr)
    {
        manager->DisconnectCurrentWidget();
    }
    mLoadPanel->Show();
}

void cScenePlaylistForm::LoadPlaylist(QString FileName)
{
    if (!mCueLists)
    {
        return;
    }
    mCueLists->LoadPlaylist(FileName);
    ClearCurrentList();
    LoadCurrentList();
}

void cScenePlaylistForm::ManageCueListsButtonPressed()
{
    mManagePanel->Show();
}

void cScenePlaylistForm::DeletePlaylist(QString FileName)
{
    if (mCueLists)
    {
        mCueLists->DeletePlaylist(FileName);
    }
}
