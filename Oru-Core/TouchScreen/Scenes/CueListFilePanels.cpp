#include "Oru-Core/TouchScreen/Scenes/CueListFilePanels.h"

#include "Common/Shared/FileLocations.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/UIModel/Storage/ScenePlaylistManager.h"

#include <QDir>

namespace
{
using namespace FormRow;

constexpr int kListStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE;
constexpr UWORD kAction = FORM_ROW_MOMENTARY;

const sFormRow kLoadRows[] = {
    Panel("mPanel", nullptr, 0, 0, cCueListFilesPanel::kWidth, cCueListFilesPanel::kHeight, 3),
    List("mCuelistsListbox", "mPanel", 15, 15, 350, 275, kListStyle, 0, EncoderList("Scenes Play List Load List", true)),
    Switch("mOkButton", "mPanel", 15, 302, 150, 32, LED_GREEN_STYLE, "Load", kAction),
    Switch("mCancelButton", "mPanel", 215, 302, 150, 32, LED_GREY_STYLE, "Cancel", kAction),
};
const sFormRowTable kLoadTable = Table("Load Cue List", "cLoadPlaylistForm", kLoadRows);

const sFormRow kManageRows[] = {
    Panel("mPanel", nullptr, 0, 0, cCueListFilesPanel::kWidth, cCueListFilesPanel::kHeight, 3),
    List("mPlaylistList", "mPanel", 15, 15, 350, 275, kListStyle, 0, EncoderList("Scenes Play List Delete List", true)),
    Switch("mDeleteButton", "mPanel", 15, 302, 150, 32, LED_RED_STYLE, "Delete", kAction),
    Image("mDeleteIcon", "mDeleteButton", 6, 6, 20, 20, ":/Icons/Delete.png"),
    Switch("mCloseButton", "mPanel", 215, 302, 150, 32, LED_GREY_STYLE, "Close", kAction),
};
const sFormRowTable kManageTable = Table("Manage Cue Lists", "cManagePlaylistForm", kManageRows);

void DetachRotary(cExternalControllerManagerBase* encoder)
{
    if (encoder)
    {
        encoder->DisconnectCurrentWidget();
    }
}
} // namespace

// The shared panel.

cCueListFilesPanel::cCueListFilesPanel(cFormBase* form, cExternalControllerManagerBase* encoder)
    : QWidget(form)
    , mForm(form)
    , mEncoder(encoder)
{
    setWindowTitle(QString());
    resize(kWidth, kHeight);
    hide();
}

cFormRows* cCueListFilesPanel::Build(const sFormRowTable& table, const char* list, const char* action,
                                     const char* close)
{
    mListRow = list;
    mActionRow = action;
    mCloseRow = close;
    // The list follows the encoder the page handed the panel.
    sFormRowContext context;
    context.mManager = mEncoder;
    mRows = new cFormRows(table, this, context);
    mRows->Get<cStyledPanel>("mPanel")->SetCornerRadius(9);
    connect(GetList(), &cListboxWidget::SelectedItemChanged, this, &cCueListFilesPanel::SelectedItemChanged);
    return mRows;
}

QStringList cCueListFilesPanel::SavedCueListFiles()
{
    return QDir(GetPatchesDirectory())
        .entryList({QStringLiteral("*") + QLatin1String(cScenePlaylistManager::kExtension)}, QDir::Files,
                   QDir::Unsorted);
}

QString cCueListFilesPanel::RowText(const QString& fileName)
{
    return QString(fileName).remove(QLatin1String(cScenePlaylistManager::kExtension));
}

cListboxWidget* cCueListFilesPanel::GetList() const
{
    return mRows->Get<cListboxWidget>(mListRow.constData());
}

cSwitchWidget* cCueListFilesPanel::GetActionButton() const
{
    return mRows->Get<cSwitchWidget>(mActionRow.constData());
}

cSwitchWidget* cCueListFilesPanel::GetCloseButton() const
{
    return mRows->Get<cSwitchWidget>(mCloseRow.constData());
}

void cCueListFilesPanel::SetFiles(const QStringList& fileNames)
{
    cListboxWidget* list = GetList();
    list->DeleteAllItems();
    for (const QString& fileName : fileNames)
    {
        list->AddTextListItem(RowText(fileName));
    }
    list->UpdateList();
    SelectedItemChanged();
}

QString cCueListFilesPanel::SelectedFile() const
{
    cListboxWidget* list = GetList();
    return list->IsValidIndex(list->GetSelectedIndex())
               ? list->GetSelectedItemText() + QLatin1String(cScenePlaylistManager::kExtension)
               : QString();
}

void cCueListFilesPanel::SelectedItemChanged()
{
    GetActionButton()->setEnabled(GetList()->IsValidIndex(GetList()->GetSelectedIndex()));
}

void cCueListFilesPanel::Show()
{
    if (mShown || !mForm)
    {
        return;
    }
    mRect = QRect(400 - width() / 2, 300 - height() / 2, width(), height());
    mForm->AddToLocalLayer(this, mRect, eUILayerFormPopup, true);
    mShown = true;
    cRightsWatch::Opened(this);
}

void cCueListFilesPanel::Close()
{
    cRightsWatch::Closed(this);
    DetachRotary(mEncoder);
    if (mShown && mForm)
    {
        mForm->RemoveFromLocalLayer(this);
    }
    mShown = false;
}

void cCueListFilesPanel::ExternalCloseRequest(QPoint Point)
{
    if (!mRect.contains(Point))
    {
        Close();
    }
}

// Loading.

cLoadPlaylistForm::cLoadPlaylistForm(cFormBase* form, cExternalControllerManagerBase* encoder)
    : cCueListFilesPanel(form, encoder)
{
    setObjectName(QStringLiteral("cLoadPlaylistForm"));
    Build(kLoadTable, "mCuelistsListbox", "mOkButton", "mCancelButton");
    connect(GetActionButton(), &cSwitchWidget::Released, this, &cLoadPlaylistForm::OkButtonPressed);
    connect(GetCloseButton(), &cSwitchWidget::Released, this, &cLoadPlaylistForm::CancelButtonPressed);
    SelectedItemChanged();
}

void cLoadPlaylistForm::SetCueLists(const QStringList& fileNames)
{
    SetFiles(fileNames);
}

void cLoadPlaylistForm::OkButtonPressed()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
    {
        return;
    }
    emit RecallPlaylist(file);
    Close();
}

void cLoadPlaylistForm::CancelButtonPressed()
{
    Close();
}

// Deleting.

cManagePlaylistForm::cManagePlaylistForm(cFormBase* form, cExternalControllerManagerBase* encoder)
    : cCueListFilesPanel(form, encoder)
{
    setObjectName(QStringLiteral("cManagePlaylistForm"));
    Build(kManageTable, "mPlaylistList", "mDeleteButton", "mCloseButton");
    connect(GetActionButton(), &cSwitchWidget::Released, this, &cManagePlaylistForm::DeleteButtonPressed);
    connect(GetCloseButton(), &cSwitchWidget::Released, this, &cManagePlaylistForm::CloseButtonPressed);
    SelectedItemChanged();
}

cImageWidget* cManagePlaylistForm::GetDeleteIcon() const
{
    return mRows->Get<cImageWidget>("mDeleteIcon");
}

void cManagePlaylistForm::RefreshCueLists()
{
    SetFiles(SavedCueListFiles());
}

void cManagePlaylistForm::Show()
{
    RefreshCueLists();
    DetachRotary(mEncoder);
    cCueListFilesPanel::Show();
}

void cManagePlaylistForm::SelectedItemChanged()
{
    cCueListFilesPanel::SelectedItemChanged();
    GetDeleteIcon()->setVisible(GetActionButton()->isEnabled());
}

void cManagePlaylistForm::DeleteButtonPressed()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
    {
        return;
    }
    GetList()->PublicRequestDisconnection();
    emit DeletePlaylist(file);
    RefreshCueLists();
}

void cManagePlaylistForm::CloseButtonPressed()
{
    Close();
}
