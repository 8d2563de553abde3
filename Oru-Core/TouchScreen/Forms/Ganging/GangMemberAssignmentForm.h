#pragma once

#include "Common/Shared/ChannelStripType.h"

#include <QList>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <array>

class cChannel;
class cChannelStripWidget;
class cGangingForm;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cTabGroup;
class cTabWidget;

// The ganging page's editor of a gang's members: one touchable tile per gangable channel on an "Inputs" and a
// "Mix" tab, of which the user picks up to eight of one strip type. It keeps the members as last loaded or applied
// beside the edited ones (every edited member is shown selected) and tells the page when the edit, the gang's
// strip type, its fullness or its hidden members change. The tiles are made again when the mixer or input
// configuration changes; members the configuration lacks are not shown. GUI thread.
class cGangMemberAssignmentForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kColumns = 16;
    static constexpr int kGap = 4;
    static constexpr int kGroupGap = 8;
    static constexpr int kMaximumMembers = 8;
    static constexpr int kStripTypes = STRIP_MIDI_STRIP + 1;

    explicit cGangMemberAssignmentForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cGangMemberAssignmentForm() override;

    void SetOwnerForm(cGangingForm* owner);
    void SetMembers(const QList<sChannelStripKey>& keys);
    void SetAppliedMembers(const QList<sChannelStripKey>& keys);
    QList<sChannelStripKey> GetEditedMemberKeys() const;
    eChannelStripType GetGangChannelStripType() const { return mGangStripType; }
    bool HasHiddenMembers() const { return mHiddenMembers; }
    const QList<cChannelStripWidget*>& GetAppliedStrips() const { return mAppliedStrips; }
    const QList<cChannelStripWidget*>& GetEditedStrips() const { return mEditedStrips; }

    // The tile of a channel shown, null where none is.
    cChannelStripWidget* GetStrip(eChannelStripType type, UBYTE number) const;
    cTabWidget* GetTabWidget() const { return mTabWidget; }
    QWidget* GetInputsFrame() const { return mInputsFrame; }
    QWidget* GetMixFrame() const { return mMixFrame; }
    cTabGroup* GetShownTabGroup() const;
    cTabGroup* GetTabGroup(int index) const { return mTabGroups[index]; }

signals:
    void StateChanged();
    void GangChannelStripTypeChanged(eChannelStripType Type);
    void InformGangIsFull(bool Full);
    void InformGangHasHiddenMembers(bool Hidden);

public slots:
    void MixerConfigurationChanged();
    void InputConfigurationChanged();
    void SourceObjectTouched(cChannelStripWidget* Strip);

private:
    void FillFrame(QWidget* frame, const QList<cChannel*>& channels);
    void ClearTable(eChannelStripType type);
    void AddBlocker(cChannelStripWidget* strip);
    void SetGangStripType(eChannelStripType type);
    void ClearEdited();
    // After a configuration change: the owner's stored members of its current gang.
    void ReloadFromOwner();

    cOruUIManagerHolder* const mHolder;
    cGangingForm* mOwner = nullptr;
    QWidget* mInputsFrame;
    QWidget* mMixFrame;
    QList<cChannelStripWidget*> mAppliedStrips;
    QList<cChannelStripWidget*> mEditedStrips;
    bool mHiddenMembers = false;
    std::array<UBYTE, kStripTypes> mStripCounts{};
    std::array<QVector<cChannelStripWidget*>, kStripTypes> mStrips;
    cTabWidget* mTabWidget;
    std::array<cTabGroup*, 3> mTabGroups{};
    eChannelStripType mGangStripType = STRIP_NONE;
    QList<QPointer<cPermissionBlockingWidget>> mPendingBlockers;
};
