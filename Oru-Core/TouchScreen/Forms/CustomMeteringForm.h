#pragma once

#include "Common/Shared/UserProfile.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/UIModel/Storage/CustomMeteringManager.h"

class cCustomMeteringEditMenu;
class cOruUIManagerHolder;
class cStripLayoutManager;
class QHBoxLayout;

// One of the four custom meter screens: the rows of channel strips with meters that custom metering manager i
// keeps, made again whenever the manager's view changes. The metering screen shows every row and offers the
// editor in its "SETUP" context menu; the home screen shows the first row only. A key that names no channel here
// (an FX send outside the configuration) becomes a gap. GUI thread.
class cCustomMeteringForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr UBYTE kStripsPerRow = 16;
    static constexpr UWORD kGapWidth = 29;

    cCustomMeteringForm(cOruUIManagerHolder* holder, const QString& namePrefix, UBYTE index, bool firstRowOnly,
                        bool fixedMargins, QWidget* parent = nullptr);
    ~cCustomMeteringForm() override;

    // "Custom 2" for index 1.
    static QString GetScreenName(int index);
    QString GetScreenName() const { return GetScreenName(mIndex); }
    // The meter name of the strip at a place: "Metering Screen, Custom 2 x3y0".
    QString MakeStripName(UBYTE position, UBYTE row) const;
    // The "SETUP" context menu with the editor (the metering screen makes it, the home screen does not).
    void CreateSetupMenu();

    UBYTE GetIndex() const { return mIndex; }
    cStripLayoutManager* GetStripLayout() const { return mStripLayout; }
    cCustomMeteringEditMenu* GetEditMenu() const { return mEditMenu; }

public slots:
    void SavedStateHasChanged(tMeteringViewRows Rows);
    void PermissionChanged(bool Granted, eUserPermissions Permission);

    // What the page says while its view holds no strip: where strips are added.
    QString EmptyPageWords() const;

private:
    void BuildRows(const tMeteringViewRows& rows);

    cOruUIManagerHolder* const mHolder;
    UBYTE mIndex;
    QString mNamePrefix;
    cStripLayoutManager* mStripLayout;
    bool mFirstRowOnly;
    bool mFixedMargins;
    QHBoxLayout* mLayout;
    cCustomMeteringEditMenu* mEditMenu = nullptr;
};
