#pragma once

#include "Oru-Core/Components/Binding/UserControl.h"
#include "Oru-Core/UIModel/Storage/LibraryRecords.h"

#include <QList>
#include <QStringList>

#include <mutex>

class cFXUnit;
class cLibraryManager;
class cTextDisplay;
struct sTextStyle;

// The one-line preset browser of an effect panel: it shows the program loaded in its unit and, attached to the
// surface's touch-and-turn encoder, steps through the stored "FX" libraries of its effect family in the order of
// their names, recalling each new position into the unit's engine object at once. Touching it attaches or
// detaches it; dragging does nothing. The libraries are those of the manager it is handed (none: an empty list);
// the list is rebuilt whenever they change. The position comes from its driver on the dispatch thread; the lock
// keeps it and the list apart from the rebuild on the GUI thread.
class cFXLibraryScroller : public cUserControl
{
    Q_OBJECT

public:
    cFXLibraryScroller(cLibraryManager* libraries, QWidget* parent, cFXUnit* unit, int family,
                       const sTextStyle* style);
    ~cFXLibraryScroller() override;

    // Touch positions change nothing.
    void SetPosition(float position) override;
    // The driver's position (its value / 256): selects a library and recalls it when the selection moved.
    void StorePosition(float position) override;
    cTextDisplay* GetTextDisplay() override { return mTextDisplay; }

    int GetFamily() const { return mFamily; }
    QList<sLibraryKey> GetLibraryKeys() const;
    int GetLastRecalledIndex() const;
    const QStringList& GetRecallTargets() const { return mRecallTargets; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void UpdateLibraryData();

private:
    cLibraryManager* const mLibraries;
    const int mFamily;
    mutable std::mutex mLock;
    QList<sLibraryKey> mLibraryKeys;
    int mLastRecalledIndex = -1;
    QStringList mRecallTargets;
    cTextDisplay* mTextDisplay = nullptr;
};
