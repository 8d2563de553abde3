#pragma once

#include "Oru-Core/Components/Services/RightsWatch.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class cExternalControllerManagerBase;
class cFormBase;
class cFormRows;
class cImageWidget;
class cListboxWidget;
class cSwitchWidget;
struct sFormRowTable;

// The two small panels of the cue-list editor over the saved cue lists ("<name>.cue" in the scenes folder): one
// reports the list to load, the other each list to delete. Neither touches a file: the editor acts on what they
// report. A row shows a file name without its ".cue"; the report gives the row's text with ".cue" again. Each lies
// modal on its form's local layer 2, centred on the screen, until closed; a touch on the shade outside closes it.
// Shown, it is in the rights watch: a change of the logged-in user or of a right closes it. GUI thread.
class cCueListFilesPanel : public QWidget, public cRightsBound
{
    Q_OBJECT

public:
    static constexpr int kWidth = 380;
    static constexpr int kHeight = 347;

    // The saved cue lists' file names in the scenes folder, plain files only.
    static QStringList SavedCueListFiles();
    // A file name as a row shows it: every ".cue" taken out.
    static QString RowText(const QString& fileName);

    virtual void Show();
    void Close();
    void CloseOnRightsChange() override { Close(); }
    bool IsShown() const { return mShown; }
    const QRect& GetRect() const { return mRect; }
    cListboxWidget* GetList() const;
    cSwitchWidget* GetActionButton() const;
    cSwitchWidget* GetCloseButton() const;

public slots:
    virtual void SelectedItemChanged();
    void ExternalCloseRequest(QPoint Point);

protected:
    // Builds the panel's table, whose list (its row binds its rotary driver), action and close rows are named.
    cFormRows* Build(const sFormRowTable& table, const char* list, const char* action, const char* close);
    // Fills the list with the files' rows and updates the buttons.
    void SetFiles(const QStringList& fileNames);
    // The selected row's file name, empty without one.
    QString SelectedFile() const;

    // The encoder's manager (null: none) lets go of the panel's list when the panel closes.
    cCueListFilesPanel(cFormBase* form, cExternalControllerManagerBase* encoder);

    cFormBase* mForm;
    cExternalControllerManagerBase* mEncoder;
    cFormRows* mRows = nullptr;
    QRect mRect;
    bool mShown = false;
    QByteArray mListRow;
    QByteArray mActionRow;
    QByteArray mCloseRow;
};

// Lists the saved cue lists; "Load" reports the selected one and closes.
class cLoadPlaylistForm : public cCueListFilesPanel
{
    Q_OBJECT

public:
    cLoadPlaylistForm(cFormBase* form, cExternalControllerManagerBase* encoder);

    void SetCueLists(const QStringList& fileNames);

signals:
    void RecallPlaylist(QString FileName);

public slots:
    void OkButtonPressed();
    void CancelButtonPressed();
};

// Lists the saved cue lists; "Delete" reports the selected one and stays open for more.
class cManagePlaylistForm : public cCueListFilesPanel
{
    Q_OBJECT

public:
    cManagePlaylistForm(cFormBase* form, cExternalControllerManagerBase* encoder);

    void RefreshCueLists();
    // Lists the files again first and takes the rotary from whatever holds it.
    void Show() override;
    cImageWidget* GetDeleteIcon() const;

signals:
    void DeletePlaylist(QString FileName);

public slots:
    void SelectedItemChanged() override;
    void DeleteButtonPressed();
    void CloseButtonPressed();
};
