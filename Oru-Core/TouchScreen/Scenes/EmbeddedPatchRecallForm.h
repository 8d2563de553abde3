#pragma once

#include "KivNet/QT/UnitFinder.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Services/RightsWatch.h"
#include "Oru-Core/UIModel/Model/EmbeddedRecallIntermediates.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class cFormBase;
class cFormRows;
class cListSelectionWidget;
class cListboxWidget;
class cOruUIManagerHolder;
class cPopupMessage;
class cSwitchWidget;
class cTextDisplay;
class cValueWidget;

// The pop-up in which the operator sees the embedded recalls of one scene (entries that make a unit on the network
// recall one of its own scenes, after a delay, whenever this scene is recalled), adds one and removes one. Before
// an addition it follows the recalls from unit to unit and refuses one that would lead back to the scene being
// edited, or whose path cannot be followed.
//
// It keeps no settings: the scene comes through the recall intermediate, which also has the local scene manager
// add or remove entries; the name of the chosen remote scene comes through the name intermediate. Both call the
// form from the message-dispatch and action-tick threads (PostNewPatch, PostAddPatchName and the two scene
// readers); everything else runs on the GUI thread, and so does the loop search, which blocks it for at most
// five seconds per unit it waits for.
class cEmbeddedPatchRecallForm : public QWidget, public cEmbeddedRecallForm, public cRightsBound
{
    Q_OBJECT

public:
    static constexpr int kWidth = 618;
    static constexpr int kHeight = 378;
    static constexpr const char* kOwnConsoleEntry = "My Tarvo";
    static constexpr const char* kLocalUnit = "Local Unit";
    // Delays are kept in 1/256 s.
    static constexpr int kDelayStepsPerSecond = 256;

    // holder: the managers' holder whose unit name is this console's own; parent: the owning form (the scene
    // manager page), whose local layer shows this form, its popups and the unit list's drop-down. finder: the units
    // found on the network (null: the one the connection table uses).
    cEmbeddedPatchRecallForm(cOruUIManagerHolder* holder, QWidget* parent, cMultiUnitFinder* finder = nullptr);
    ~cEmbeddedPatchRecallForm() override;

    void SetScene(UWORD scene);
    void Display();
    // Shown, the page is in the rights watch: a change of the logged-in user or of a right closes it.
    void CloseOnRightsChange() override { Close(); }

    // The row a version-1 recall shows: "<unit> - Scene <n> - Delay [<m>m ]<s.s>s".
    static QString RecallRowText(const QString& unit, UWORD scene, UWORD delay);
    // The rows of a scene's embedded recalls, in scene order; a recall of another version is logged and left out.
    // entries (when given) receives, for each row, its index among the scene's recall entries.
    static QStringList RecallRows(const cPatch& patch, QList<UWORD>* entries = nullptr);

    // Readers for the intermediates.
    UWORD GetScene() const { return mScene.load(); }
    UWORD GetSceneNumber() const { return mSceneNumber.load(); }
    QString GetRecallUnitName() const;
    double GetDelaySeconds() const;

    // What the intermediates call (cEmbeddedRecallForm).
    void PostNewPatch(const cPatch& patch) override;
    void PostAddPatchName(const QString& name) override;
    UWORD GetSceneBeingEdited() const override { return GetScene(); }
    UWORD GetRemoteScene() const override { return GetSceneNumber(); }
    ULONG GetDelayTenths() const override;
    QString GetChosenUnitName() const override { return GetRecallUnitName(); }

    // The widgets, for the owning form and the tests.
    cFormRows* GetRows() const { return mRows; }
    cListSelectionWidget* GetUnitList() const { return mUnitList; }
    cListboxWidget* GetRecallList() const;
    cValueWidget* GetSceneNumberEdit() const;
    cValueWidget* GetDelayEdit() const;
    cSwitchWidget* GetAddButton() const;
    cSwitchWidget* GetRemoveButton() const;
    cSwitchWidget* GetCloseButton() const;
    cTextDisplay* GetTitle() const;
    cTextDisplay* GetSceneNameDisplay() const;
    cUserControlDriverWrapper* GetSceneNumberDriver() const { return mSceneNumberDriver; }
    cUserControlDataRepresenter* GetDelayDriver() const { return mDelayDriver; }
    cPopupMessage* GetUnreachablePopup() const { return mUnreachablePopup; }
    cPopupMessage* GetSearchErrorPopup() const { return mSearchErrorPopup; }
    cPopupMessage* GetLoopPopup() const { return mLoopPopup; }
    cPopupMessage* GetNameConflictPopup() const { return mNameConflictPopup; }
    const QString& GetSelectedUnitName() const { return mSelectedUnitName; }
    const QRect& GetDisplayRect() const { return mDisplayRect; }

signals:
    void DisplayingState(bool displayed);
    void GotNewPatchSignal(cPatch* patch);
    void SetAddPatchNameSignal(QString name);
    void EnableAddButtonSignal(bool enable);

public slots:
    void ExternalCloseRequest(QPoint point);
    void UnitChanged(int index);
    void AddButtonPressed();
    void DeleteButtonPressed();
    void PopulateUnitsCombo();
    void SetAddPatchNameSlot(QString name);
    void Close();
    void EnableAddButtonSlot(bool enable);
    void GotNewPatchSlot(cPatch* patch);
    void UnitPopupDisplayStateChanged(bool displayed);

private slots:
    void SceneNumberChanged();

private:
    cPopupMessage* MakePopup(const QString& title, const QString& message, int icon);
    // The loop search for one addition: 0 none, 1 a unit not reached, 2 a loop, 3 an unknown type or version.
    int SearchForLoops(const QString& own, UWORD scene, const QString& target, ULONG type, UWORD targetScene);
    void ReleaseTouchAndTurn();
    // The name intermediate for a unit, made while the registry is locked, after the system builder's queue.
    void ReplaceNameIntermediate(const QString& unitName, ULONG type);

    cOruUIManagerHolder* const mHolder;
    cFormBase* mOwner = nullptr;
    cMultiUnitFinder* mFinder = nullptr;
    cFormRows* mRows = nullptr;
    cListSelectionWidget* mUnitList = nullptr;
    cUserControlDriverWrapper* mSceneNumberDriver = nullptr;
    cUserControlDataRepresenter* mDelayDriver = nullptr;
    sLabelTable mDelayLabels{nullptr, nullptr, 0};
    cPopupMessage* mUnreachablePopup = nullptr;
    cPopupMessage* mSearchErrorPopup = nullptr;
    cPopupMessage* mLoopPopup = nullptr;
    cPopupMessage* mNameConflictPopup = nullptr;
    std::atomic<UWORD> mScene{0};
    std::atomic<UWORD> mSceneNumber{1};
    QList<sUnit> mUnits;
    QString mSelectedUnitName;
    bool mDeferredUnitChange = false;
    // For each row of the recall list, its index among the shown scene's recall entries.
    QList<UWORD> mRowEntries;
    // Copies handed to the GUI thread and not yet taken by GotNewPatchSlot.
    std::mutex mPendingMutex;
    std::vector<cPatch*> mPendingPatches;
    std::unique_ptr<cEmbeddedPatchRecallInt> mRecallIntermediate;
    std::unique_ptr<cEmbeddedPatchRecallPatchNameInt> mNameIntermediate;
    QRect mDisplayRect;
};
