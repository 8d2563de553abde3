#pragma once

#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/TouchScreen/Forms/LibraryPanelParts.h"
#include "Oru-Core/UIModel/Storage/LibraryRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class cFormBase;
class cFormRows;
class cListboxWidget;
class cOruUIManagerHolder;
class cPopupMessage;
class cSwitchWidget;

// The library panel of a processing page (230 x 160): lists every entry of one library type from the factory,
// the console and the USB stick, stores the status of the page's network objects as a new console entry under a
// typed name, overwrites a console or stick entry after asking, and recalls any entry onto the objects. The page
// gives it its owner form (which hosts its popups and keyboard), the type, and the object names of the channel
// it shows. Covered for users without "Libraries". GUI thread.
class cLibraryForm : public QWidget, public cLibraryPanelParts
{
    Q_OBJECT

public:
    cLibraryForm(cOruUIManagerHolder* holder, QWidget* parent);
    ~cLibraryForm() override;

    void SetOwnerForm(cFormBase* form);
    void SetLibraryType(const QString& type, const QString& displayName);
    void SetLibraryObjectNames(const QStringList& names);

    void RefreshLibraryList();
    void UpdateButtons();
    void StoreLibrary(const QString& name);
    void OverwriteSelectedLibrary();
    void RecallSelectedLibrary();
    void SelectLibrary(const sLibraryKey& key);

    const QString& GetLibraryType() const { return mLibraryType; }
    const QStringList& GetObjectNames() const { return mObjectNames; }
    cListboxWidget* GetList() const;
    cSwitchWidget* GetButton(const char* row) const;

private slots:
    void RecallButtonClicked();
    void StoreNewButtonClicked();
    void OverwriteButtonClicked();
    void LibrariesChanged();
    void SelectedLibraryChanged();
    void PopupResult(cPopupMessage* Source, eMessageResult Result);

private:
    void InitialiseWidgets();
    void ConnectSignals();
    void CreateOverwritePopup(const QString& name);
    void AskBeforeOverwriting(const QString& name);

    cFormBase* mOwnerForm = nullptr;
    QString mLibraryType;
    QString mDisplayName;
    QStringList mObjectNames;
    cFormRows* mRows = nullptr;
};
