#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Lists/AbstractListItem.h"
#include "Oru-Core/UIModel/Storage/LibraryRecords.h"

#include <QList>
#include <QRect>
#include <QStringList>

#include <array>

class cFormRows;
class cKeyboardForm;
class cLibraryListWidgetPainter;
class cListboxControlDriverWrapper;
class cListboxWidget;
class cOruUIManagerHolder;
class cPolygonPanel;
class cPopupMessage;
class cStyledPanel;
class cSwitchWidget;

// A row of the effect classes' list: the class's name, centred.
class cFXClassTypeListWidgetPainter : public cAbstractListItem
{
    Q_OBJECT

public:
    explicit cFXClassTypeListWidgetPainter(const char* name, QObject* parent = nullptr);
    ~cFXClassTypeListWidgetPainter() override;

    QString GetDescription() const override;
    void Paint(QPainter* painter, const QRect& row) override;

private:
    QByteArray mName;
};

// The library of one effect unit: stores the unit's whole setting (program and parameters) as a named "FX"
// library and recalls one into it. A "Library" switch opens a popup area in factory mode (the 20 effect classes
// and the factory presets of the selected one) or in user mode (the console's and the USB stick's entries); "Store
// New" asks for a name on the keyboard and stores beside the others or over an entry of that name after asking.
// Storing or overwriting also renames the unit's program to the entry's name. Covered for users without
// "Libraries". GUI thread.
class cFXLibraryForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr int kClasses = 20;

    cFXLibraryForm(cOruUIManagerHolder* holder, const char* driverPrefix, int width, int height, QWidget* parent);
    ~cFXLibraryForm() override;

    // Points the form at unit 0 to 7: its FX manager is the object stored and recalled.
    void SetFXUnit(UBYTE unit);
    // Opens (true) or closes the popup area through the library switch.
    void SetLibraryButtonState(bool open);

    void RecallSelectedLibrary();
    void StoreLibrary(const QString& name);
    void OverwriteSelectedLibrary();
    void RefreshUserLibraryList();
    void SelectUserLibrary(const sLibraryKey& key);

    UBYTE GetFXUnit() const { return mUnit; }
    const QStringList& GetObjectNames() const { return mObjectNames; }
    bool IsFactoryMode() const { return mFactoryMode; }
    bool IsPopupShown() const { return mPopupShown; }
    const QRect& GetPopupRect() const { return mPopupRect; }
    cPolygonPanel* GetPopupArea() const { return mPopupArea; }
    cListboxWidget* GetClassList() const { return mClassList; }
    cListboxWidget* GetFactoryList(int type) const;
    cListboxWidget* GetUserList() const { return mUserList; }
    cSwitchWidget* GetButton(const char* row) const;
    cKeyboardForm* GetKeyboard() const { return mKeyboard; }
    const QList<sLibraryKey>& GetFactoryKeys(int type) const { return mFactoryKeys[type]; }
    const QList<sLibraryKey>& GetUserKeys() const { return mUserKeys; }
    cPopupMessage* GetOverwriteQuestion() const { return mOverwriteQuestion; }
    cPopupMessage* GetRecallErrorPopup() const { return mRecallErrorPopup; }
    cPopupMessage* GetOverwriteErrorPopup() const { return mOverwriteErrorPopup; }
    cPopupMessage* GetEmptyNamePopup() const { return mEmptyNamePopup; }
    cPopupMessage* GetMemoryPopup() const { return mMemoryPopup; }

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

signals:
    void LibraryPopupAreaResized();

private slots:
    void LibraryButtonClicked(UBYTE State);
    void RecallButtonClicked();
    void StoreNewButtonClicked();
    void OverwriteButtonClicked();
    void FactoryButtonClicked();
    void UserUSBButtonClicked();
    void LibrariesChanged();
    void SelectedLibraryChanged();
    void SelectedLibraryTypeChanged();
    void KeyboardResult(cKeyboardForm* Source, eMessageResult Result);
    void UserChanged();

private:
    void CreateWidgets(int width, int height);
    void CreatePopups();
    void ConnectSignals();
    void BuildFactoryLists();
    void UpdateButtons();
    void UpdatePopupArea();
    void CreateLibrary(const QString& name);
    void CreateOverwritePopup(const QString& name);
    // The list the buttons act on, and its selected entry (the invalid key when none).
    cListboxWidget* ActiveList() const;
    sLibraryKey SelectedKey() const;
    void DetachFromEncoder(cListboxWidget* list);

    cOruUIManagerHolder* const mHolder;
    QString mLibraryType;
    UBYTE mUnit = 0;
    QStringList mObjectNames;
    const char* mDriverPrefix;
    cKeyboardForm* mKeyboard = nullptr;
    cFormRows* mRows = nullptr;
    cListboxWidget* mClassList = nullptr;
    std::array<cListboxWidget*, kClasses> mFactoryLists{};
    cListboxWidget* mUserList = nullptr;
    std::array<QList<sLibraryKey>, kClasses> mFactoryKeys;
    QList<sLibraryKey> mUserKeys;
    QList<cLibraryListWidgetPainter*> mUserPainters;
    bool mFactoryMode = true;
    bool mPopupShown = false;
    QRect mPopupRect = QRect(0, 0, 0, 0);
    cPolygonPanel* mPopupArea = nullptr;
    cPopupMessage* mRecallErrorPopup = nullptr;
    cPopupMessage* mOverwriteErrorPopup = nullptr;
    cPopupMessage* mEmptyNamePopup = nullptr;
    cPopupMessage* mMemoryPopup = nullptr;
    cPopupMessage* mOverwriteQuestion = nullptr;
};
