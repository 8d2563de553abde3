/*
 * Offers the units found on the network, lets the user store or delete embedded patch recalls, and
 * lists those a patch contains. The finder's signals refill the unit list, and the chosen unit
 * sets the range of the patch number. Store and Delete go to the messenger. A patch arriving
 * through PostNewPatch is copied and posted, and GotNewPatch then decodes its entries into the
 * rows of the list.
 */
#include "Oru-Firmware/TestingModules/EmbeddedPatchRecallTestDialog.h"

#include "Common/Audio/Scenes/Patch.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Firmware/TestingModules/EmbeddedPatchRecallTestInt.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <cstring>

namespace
{
constexpr const char* kRecallObject = "Embedded Scene Recall";
constexpr int kUnitNameBytes = 17;
// These texts are compared again when a unit is chosen, to pick its patch range. A search added
// here without a branch there would leave the previous range in force.
const char* const kSearches[] = {"Mardo Stagebox Find", "Tarvo Find", "Lomax Find"};

// Returns the widget in its own type, so one expression can create it, place it and assign it to
// its member.
template <class tWidget>
tWidget* Place(tWidget* widget, const char* name, int x, int y, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

void Caption(QWidget* parent, const char* name, const char* text, int x, int y, int width, int height)
{
    Place(new QLabel(QLatin1String(text), parent), name, x, y, width, height);
}
} // namespace

cEmbeddedPatchRecallTestDialog::cEmbeddedPatchRecallTestDialog(QWidget* parent, const char* enginePrefix)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cEmbeddedPatchRecallTestDialog"));
    resize(400, 447);
    setWindowTitle(QStringLiteral("Dialog"));
    // The form's fixed places hold its texts in a small font.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    mUnitsFoundCB = Place(new QComboBox(this), "mUnitsFoundCB", 20, 30, 191, 24);
    Caption(this, "label", "Units", 20, 10, 45, 12);
    mPatchNumberSpin = Place(new QSpinBox(this), "mPatchNumberSpin", 270, 30, 61, 22);
    Caption(this, "label_2", "Patch Number", 270, 10, 71, 16);
    mDelayTimeSpin = Place(new QDoubleSpinBox(this), "mDelayTimeSpin", 270, 80, 62, 22);
    Caption(this, "label_3", "Delay Time", 270, 60, 71, 16);
    mStorePatchNumberSB = Place(new QSpinBox(this), "mStorePatchNumberSB", 20, 180, 47, 22);
    Caption(this, "label_4", "Store in...", 20, 130, 71, 16);
    Caption(this, "label_5", "Patch Number", 20, 160, 81, 16);
    mStoreButton = Place(new QPushButton(QStringLiteral("Store"), this), "mStoreButton", 120, 180, 80, 24);
    mEmbeddedPRList = Place(new QListWidget(this), "mEmbeddedPRList", 20, 220, 351, 192);
    mDeleteButton = Place(new QPushButton(QStringLiteral("Delete"), this), "mDeleteButton", 240, 180, 80, 24);
    // Needs the child widgets and their object names in place, since it finds the slots by names
    // such as on_mStoreButton_pressed.
    QMetaObject::connectSlotsByName(this);

    {
        cRegistryLocker lock;
        mIntermediate = std::make_unique<cEmbeddedPatchRecallTestInt>(this, enginePrefix);
    }
    mFinder = new cMultiUnitFinder(this);
    connect(mFinder, &cMultiUnitFinder::UnitFound, this, &cEmbeddedPatchRecallTestDialog::PopulateUnitsCombo);
    connect(mFinder, &cMultiUnitFinder::UnitLost, this, &cEmbeddedPatchRecallTestDialog::PopulateUnitsCombo);
    for (const char* search : kSearches)
    {
        mFinder->AddSearch(QLatin1String(search));
    }
    mDelayTimeSpin->setDecimals(1);
    mDelayTimeSpin->setRange(0.0, 60.0);
    // The messenger's tick reads the store scene from a copy kept here.
    connect(mStorePatchNumberSB, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int value) { mStorePatchNumber.store(value); });
    // Raises the spin box from its initial 0 to 1. The store that follows puts the starting value
    // into the copy without depending on the change signal.
    mStorePatchNumberSB->setRange(1, 500);
    mStorePatchNumber.store(mStorePatchNumberSB->value());
}

cEmbeddedPatchRecallTestDialog::~cEmbeddedPatchRecallTestDialog()
{
    // The messenger was given a pointer to this dialog, so it is destroyed under the lock while
    // the dialog's widgets still exist.
    cRegistryLocker lock;
    mIntermediate.reset();
}

QString cEmbeddedPatchRecallTestDialog::GetUnitName() const
{
    return mUnitsFoundCB->currentText();
}

int cEmbeddedPatchRecallTestDialog::GetPatchNumber() const
{
    return mPatchNumberSpin->value();
}

double cEmbeddedPatchRecallTestDialog::GetDelayTime() const
{
    return mDelayTimeSpin->value();
}

void cEmbeddedPatchRecallTestDialog::PopulateUnitsCombo()
{
    // The unit list is replaced before the combo box is touched, because refilling the box fires
    // its index slot, which reads mUnits. Clearing gives index -1, which the slot ignores;
    // inserting then selects entry 0, so each refill returns the choice to the local unit.
    mUnits = mFinder->GetFoundUnits();
    QStringList texts{QLatin1String(kLocalUnit)};
    for (const sUnit& unit : mUnits)
    {
        texts.append(unit.mName);
    }
    mUnitsFoundCB->clear();
    mUnitsFoundCB->insertItems(0, texts);
}

void cEmbeddedPatchRecallTestDialog::on_mUnitsFoundCB_currentIndexChanged(int index)
{
    if (index == 0)
    {
        mPatchNumberSpin->setRange(1, 500);
        return;
    }
    // Entry 0 is the local unit, so entry n stands for mUnits[n - 1]. This test also turns away
    // the -1 of an empty combo box.
    if (index < 1 || index > mUnits.size())
    {
        return;
    }
    const QString& search = mUnits[index - 1].mSearchText;
    if (search == QLatin1String("Mardo Stagebox Find") || search == QLatin1String("Lomax Find"))
    {
        mPatchNumberSpin->setRange(1, 250);
    }
    else if (search == QLatin1String("Tarvo Find"))
    {
        mPatchNumberSpin->setRange(1, 500);
    }
}

void cEmbeddedPatchRecallTestDialog::on_mStoreButton_pressed()
{
    mIntermediate->StoreEmbeddedPatchRecall();
}

void cEmbeddedPatchRecallTestDialog::on_mDeleteButton_released()
{
    const int row = mEmbeddedPRList->currentRow();
    // currentRow is -1 when no row is current, and then there is nothing to delete.
    if (row != -1)
    {
        mIntermediate->DeleteEmbeddedPatchRecall(row);
    }
}

void cEmbeddedPatchRecallTestDialog::PostNewPatch(const cPatch& patch)
{
    // The posted call may run after the caller's patch is gone, so it shares ownership of a copy.
    auto copy = std::make_shared<cPatch>(patch);
    mPostedCalls->Post([this, copy] { GotNewPatch(*copy); });
}

void cEmbeddedPatchRecallTestDialog::GotNewPatch(const cPatch& patch)
{
    mEmbeddedPRList->clear();
    mEmbeddedPRList->addItems(EmbeddedRecallRows(patch));
}

QStringList cEmbeddedPatchRecallTestDialog::EmbeddedRecallRows(const cPatch& patch)
{
    QStringList rows;
    sPatchEntry entry;
    // The step to mNext belongs to the loop header, so the entries skipped by continue still move
    // the walk forward.
    for (ULONG position = 0; patch.ReadEntry(position, entry); position = entry.mNext)
    {
        if (entry.mName != kRecallObject)
        {
            continue;
        }
        // Byte 0 is the layout version, and only version 1 is decoded: the scene in bytes 1 and 2,
        // the delay in 3 and 4, and the unit name from 5 to at most 21.
        if (entry.mStatusLength < 1 || entry.mStatus[0] != 1)
        {
            LOG_ERROR("Version of embedded patch recall unexpected - need to fix this");
            continue;
        }
        // Reads two bytes, high byte first: 0x01 0x2C gives 300. A record too short for both
        // yields 0 instead of reading past its end.
        const auto word = [&entry](ULONG at) {
            return at + 1 < entry.mStatusLength ? static_cast<UWORD>(entry.mStatus[at] << 8 | entry.mStatus[at + 1])
                                                : static_cast<UWORD>(0);
        };
        const UWORD scene = word(1);
        const UWORD delay = word(3);
        // One byte more than the longest name and filled with zeros, so even a name of 17 bytes is
        // terminated.
        char unit[kUnitNameBytes + 1] = {};
        for (ULONG i = 0; i < kUnitNameBytes && 5 + i < entry.mStatusLength && entry.mStatus[5 + i] != 0; ++i)
        {
            unit[i] = static_cast<char>(entry.mStatus[5 + i]);
        }
        QString row = QString::fromLocal8Bit(unit) + QStringLiteral(" Patch Number: ") + QString::number(scene);
        if (delay != 0)
        {
            // The delay counts in 1/256 steps: 0x0180 is 384, and 384 / 256 shows as 1.5. A delay
            // of 0 is left out of the row.
            row += QStringLiteral(" Delay: ") + QStringLiteral("%1").arg(delay / 256.0, 0, 'f', 1);
        }
        rows.append(row);
    }
    return rows;
}
