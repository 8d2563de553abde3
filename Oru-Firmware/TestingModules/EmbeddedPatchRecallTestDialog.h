#pragma once

#include "KivNet/QT/UnitFinder.h"
#include "Platform/PostedCalls.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <atomic>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class cEmbeddedPatchRecallTestInt;
class cPatch;

// The factory test of embedded scene recall: choose a unit ("Local Unit" or one found on the network), the scene
// to recall there and the delay, store that recall into a scene of this console, see the embedded recalls the
// scene holds, and delete one. The network work is its messenger's (cEmbeddedPatchRecallTestInt); the unit
// list comes from a unit finder of its own.
class cEmbeddedPatchRecallTestDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* kLocalUnit = "Local Unit";

    // enginePrefix: where the engine's objects are reached (empty: this unit).
    explicit cEmbeddedPatchRecallTestDialog(QWidget* parent, const char* enginePrefix = "");
    ~cEmbeddedPatchRecallTestDialog() override;

    // What the messenger reads: on the GUI thread, and the store scene from the dialog's copy on any thread.
    QString GetUnitName() const;
    int GetPatchNumber() const;
    double GetDelayTime() const;
    int GetStorePatchNumber() const { return mStorePatchNumber.load(); }

    // Any thread: a copy of the scene reaches GotNewPatch on the GUI thread.
    void PostNewPatch(const cPatch& patch);
    void GotNewPatch(const cPatch& patch);

    // The rows of a scene's embedded recalls, in scene order: "<unit> Patch Number: <n>" and " Delay: <s>" with
    // one decimal when the delay is not 0. Entries of other objects, and recalls of another status version
    // (logged), are skipped.
    static QStringList EmbeddedRecallRows(const cPatch& patch);

    cEmbeddedPatchRecallTestInt* GetIntermediate() const { return mIntermediate.get(); }
    cMultiUnitFinder* GetUnitFinder() const { return mFinder; }

public slots:
    void PopulateUnitsCombo();

private slots:
    void on_mUnitsFoundCB_currentIndexChanged(int index);
    void on_mStoreButton_pressed();
    void on_mDeleteButton_released();

private:
    QComboBox* mUnitsFoundCB = nullptr;
    QSpinBox* mPatchNumberSpin = nullptr;
    QDoubleSpinBox* mDelayTimeSpin = nullptr;
    QSpinBox* mStorePatchNumberSB = nullptr;
    QPushButton* mStoreButton = nullptr;
    QListWidget* mEmbeddedPRList = nullptr;
    QPushButton* mDeleteButton = nullptr;
    cMultiUnitFinder* mFinder = nullptr;
    std::unique_ptr<cEmbeddedPatchRecallTestInt> mIntermediate;
    QList<sUnit> mUnits;
    std::atomic<int> mStorePatchNumber{0};

private:
    // Calls from the network's threads, run on this object's thread.
    cPostedCalls* mPostedCalls = new cPostedCalls(this);
};
