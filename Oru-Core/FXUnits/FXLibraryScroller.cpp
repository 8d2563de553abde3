/*
 * Keeps a sorted list of the libraries of one effect family and turns an incoming position into a
 * recall from that list. A change in the library manager queues a rebuild, which replaces the list
 * and resets the position and the last recalled index together under the lock. StorePosition picks
 * a key under the same lock, then recalls it after release. The text display is fed separately, by
 * the unit's program name.
 */
#include "Oru-Core/FXUnits/FXLibraryScroller.h"

#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXPermissions.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
const QString kLibraryType = QStringLiteral("FX");
} // namespace

cFXLibraryScroller::cFXLibraryScroller(cLibraryManager* libraries, QWidget* parent, cFXUnit* unit, int family,
                                       const sTextStyle* style)
    : cUserControl(parent)
    , mLibraries(libraries)
    , mFamily(family)
{
    if (unit)
    {
        mRecallTargets << QString::fromLatin1(unit->GetFXManagerName());
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mTextDisplay = new cTextDisplay(unit ? unit->GetProgramName() : QString(), style, this);
    mTextDisplay->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    mTextDisplay->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    layout->addWidget(mTextDisplay, 0);
    if (mLibraries)
    {
        // Queued, so the rebuild runs from this object's own event loop, whichever thread
        // announces the change.
        connect(mLibraries, &cLibraryManager::LibraryChangedSignal, this, &cFXLibraryScroller::UpdateLibraryData,
                Qt::QueuedConnection);
    }
    UpdateLibraryData();
    if (unit)
    {
        connect(unit, &cFXUnit::ProgramNameChanged, mTextDisplay, &cTextDisplay::TextChanged);
    }
    connect(this, &cUserControl::ConnectionChanged, mTextDisplay, &cTextDisplay::SetActive, Qt::QueuedConnection);
    new cPermissionBlockingWidget(this, FXPermissions::kLibraries);
}

cFXLibraryScroller::~cFXLibraryScroller()
{
    EmitAboutToBeDeleted();
}

void cFXLibraryScroller::UpdateLibraryData()
{
    QList<sLibraryKey> keys;
    if (mLibraries)
    {
        QList<sLibraryKey> found;
        for (eLibraryLocation location : {LIBRARY_LOCATION_FACTORY, LIBRARY_LOCATION_USER, LIBRARY_LOCATION_USB})
        {
            mLibraries->GetLibraryKeys(found, location, kLibraryType);
        }
        for (const sLibraryKey& key : found)
        {
            // The library type is common to all effect families, so each library's data has to be
            // examined to learn its family.
            if (cFXUnit::GetFXUnitTypeFromLibrary(key, mLibraries->GetCopyOfLibraryDataList(key)).mType == mFamily)
            {
                keys.append(key);
            }
        }
        std::stable_sort(keys.begin(), keys.end(), [](const sLibraryKey& a, const sLibraryKey& b) {
            return a.mName.toLower() < b.mName.toLower();
        });
    }
    std::lock_guard<std::mutex> lock(mLock);
    mLibraryKeys = keys;
    StorePositionValue(0.0f);
    // The old index means nothing in the new list; -1 lets the next position recall even if it
    // lands on the same number.
    mLastRecalledIndex = -1;
}

void cFXLibraryScroller::SetPosition(float)
{
}

void cFXLibraryScroller::StorePosition(float position)
{
    sLibraryKey key;
    bool recall = false;
    {
        std::lock_guard<std::mutex> lock(mLock);
        StorePositionValue(position);
        const int n = mLibraryKeys.size();
        // With 4 libraries, position 0.5 gives 2 - 1 = 1 and position 1.0 gives 3; position 0
        // gives -1, raised to 0. An empty list also ends at 0, which the next test rejects.
        int index = static_cast<int>(position * static_cast<float>(n) - 1.0f);
        index = std::max(0, std::min(index, n - 1));
        if (index < n)
        {
            key = mLibraryKeys[index];
        }
        if (key.IsValid() && index != mLastRecalledIndex)
        {
            mLastRecalledIndex = index;
            recall = true;
        }
    }
    // The recall runs outside the lock, so readers of the list need not wait for it.
    if (recall && mLibraries)
    {
        mLibraries->RecallObjectsFromLibrary(key, mRecallTargets);
    }
}

QList<sLibraryKey> cFXLibraryScroller::GetLibraryKeys() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mLibraryKeys;
}

int cFXLibraryScroller::GetLastRecalledIndex() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mLastRecalledIndex;
}

void cFXLibraryScroller::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        PublicToggleConnection();
    }
}
