/*
 * Lays out the channel tiles and turns touches on them into an edited member list. FillFrame
 * builds the tiles of one frame and enters them in tables by strip type and channel number, where
 * SetMembers finds the tile of a stored member. The first member picked fixes the gang's strip
 * type, which hides the tiles of other types; removing the last one frees it again. The lists and
 * tables hold plain pointers to tiles that FillFrame deletes, so a configuration change empties
 * the lists, rebuilds the frame and then loads the gang again from the owner.
 */
#include "Oru-Core/TouchScreen/Forms/Ganging/GangMemberAssignmentForm.h"

#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Support/WidgetUtility.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangingForm.h"
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QHBoxLayout>

namespace
{
// The values index mTabGroups, so they have to stay within its three entries.
enum eTabGroup
{
    GROUP_BOTH = 0,
    GROUP_INPUTS = 1,
    GROUP_MIX = 2,
};

// GangingForm.cpp defines the same two values to block the attribute editor; the two files have to
// agree, or tiles and attributes would follow different permissions.
constexpr auto kInputGanging = static_cast<eUserPermissions>(15);
constexpr auto kMixGanging = static_cast<eUserPermissions>(22);
} // namespace

cGangMemberAssignmentForm::cGangMemberAssignmentForm(cOruUIManagerHolder* holder, QWidget* parent)
    : QWidget(parent)
    , mHolder(holder)
    , mInputsFrame(new QWidget)
    , mMixFrame(new QWidget)
    , mTabWidget(new cTabWidget(this))
{
    // The tables need their size before FillFrame runs, as it enters only tiles whose number fits.
    // A type not listed here keeps an empty table, so GetStrip gives null for it.
    for (eChannelStripType type : {STRIP_INPUT, STRIP_MONO_GROUP, STRIP_STEREO_GROUP, STRIP_MONO_AUX, STRIP_STEREO_AUX,
                                   STRIP_MONO_MATRIX, STRIP_STEREO_MATRIX})
    {
        mStripCounts[type] = cOruUIUtility::GetMaximumNumberOfChannelStripType(type);
        mStrips[type] = QVector<cChannelStripWidget*>(mStripCounts[type], nullptr);
    }
    mInputsFrame->setObjectName(QStringLiteral("Inputs Frame"));
    mMixFrame->setObjectName(QStringLiteral("Mix Monitor Frame"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mTabWidget);
    mTabWidget->Setup(35, 5, StripSourceTabStyle());

    if (cChannelManager* channels = mHolder->GetChannelManager())
    {
        FillFrame(mInputsFrame, channels->GetActiveInputChannels());
        FillFrame(mMixFrame, channels->GetActiveMixChannels());
    }

    auto* inputs = new cTab(cUICommonTr::tr("Inputs", "Tab label"), mInputsFrame);
    inputs->setObjectName(inputs->GetLabel() + QStringLiteral(" Tab"));
    auto* mix = new cTab(cUICommonTr::tr("Mix", "Tab label"), mMixFrame);
    mix->setObjectName(mix->GetLabel() + QStringLiteral(" Tab"));
    for (int group = 0; group < static_cast<int>(mTabGroups.size()); ++group)
    {
        mTabGroups[group] = new cTabGroup;
    }
    // The same two tabs serve all three groups, so changing the group only changes which tabs are
    // offered; the frames and their tiles stay.
    mTabGroups[GROUP_BOTH]->AddTab(inputs);
    mTabGroups[GROUP_BOTH]->AddTab(mix);
    mTabGroups[GROUP_INPUTS]->AddTab(inputs);
    mTabGroups[GROUP_MIX]->AddTab(mix);
    for (cTabGroup* group : mTabGroups)
    {
        mTabWidget->AddTabGroup(group);
    }
    mTabWidget->ShowTabGroup(mTabGroups[GROUP_BOTH]);

    connect(mHolder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
            &cGangMemberAssignmentForm::MixerConfigurationChanged);
    connect(mHolder, &cOruUIManagerHolder::InputConfigurationChanged, this,
            &cGangMemberAssignmentForm::InputConfigurationChanged);
}

cGangMemberAssignmentForm::~cGangMemberAssignmentForm() = default;

cTabGroup* cGangMemberAssignmentForm::GetShownTabGroup() const
{
    return mTabWidget->GetShownTabGroup();
}

cChannelStripWidget* cGangMemberAssignmentForm::GetStrip(eChannelStripType type, UBYTE number) const
{
    // A type beyond the tables, a number beyond its table and a channel without a tile all end in
    // null, so callers need one check only.
    if (type >= kStripTypes || number >= mStrips[type].size())
    {
        return nullptr;
    }
    return mStrips[type].at(number);
}

void cGangMemberAssignmentForm::ClearTable(eChannelStripType type)
{
    mStrips[type] = QVector<cChannelStripWidget*>(mStripCounts[type], nullptr);
}

void cGangMemberAssignmentForm::FillFrame(QWidget* frame, const QList<cChannel*>& channels)
{
    // Deletes the old tiles, so their table entries are cleared right after, and callers must
    // already have emptied the edited and applied lists.
    cWidgetUtility::DeleteChildren(frame);
    if (frame == mInputsFrame)
    {
        ClearTable(STRIP_INPUT);
    }
    else
    {
        for (eChannelStripType type : {STRIP_MONO_GROUP, STRIP_STEREO_GROUP, STRIP_MONO_AUX, STRIP_STEREO_AUX,
                                       STRIP_MONO_MATRIX, STRIP_STEREO_MATRIX})
        {
            ClearTable(type);
        }
    }
    // Counts the tiles made, not the channels seen, so a skipped main strip leaves no gap in the
    // grid.
    int made = 0;
    for (cChannel* channel : channels)
    {
        const eChannelStripType type = channel->GetChannelStripType();
        if (type == STRIP_MONO_MAIN || type == STRIP_STEREO_MAIN)
        {
            continue;
        }
        auto* strip = new cChannelStripWidget(channel, true, true, true, cChannelStripWidget::kNarrowStyle, frame);
        // Sixteen tiles a row, with a wider gap after every fourth. The 21st tile has made = 20,
        // so row 1 and column 4, and x = 4 * (width + 4) + 1 * 8.
        const int row = made / kColumns;
        const int column = made % kColumns;
        strip->move(column * (strip->width() + kGap) + (column / 4) * kGroupGap, row * (strip->height() + kGap));
        connect(strip, &cChannelStripWidget::Touched, this,
                [this](cChannelStripWidget* touched) { SourceObjectTouched(touched); });
        strip->show();
        // A channel outside its table still gets a tile that can be touched, but GetStrip will not
        // find it.
        if (type < kStripTypes && channel->GetNumber() < mStrips[type].size())
        {
            mStrips[type][channel->GetNumber()] = strip;
        }
        AddBlocker(strip);
        ++made;
    }
}

void cGangMemberAssignmentForm::AddBlocker(cChannelStripWidget* strip)
{
    const eChannelStripType type = strip->GetKey().mType;
    // NUMBER_OF_USER_PERMISSIONS stands for no permission: a tile whose type matches neither
    // branch gets no blocker. Mono and stereo groups go by the input permission although their
    // tiles are on the Mix tab.
    eUserPermissions permission = NUMBER_OF_USER_PERMISSIONS;
    if (type == STRIP_MONO_AUX || type == STRIP_STEREO_AUX || type == STRIP_MONO_MATRIX || type == STRIP_STEREO_MATRIX)
    {
        permission = kMixGanging;
    }
    else if (type == STRIP_INPUT || type == STRIP_MONO_GROUP || type == STRIP_STEREO_GROUP)
    {
        permission = kInputGanging;
    }
    if (permission == NUMBER_OF_USER_PERMISSIONS)
    {
        return;
    }
    auto* blocker = new cPermissionBlockingWidget(strip, mOwner, permission);
    // The tiles made in the constructor come before SetOwnerForm, so their blockers wait in this
    // list for their owner. Tiles made after that get it at once.
    if (!mOwner)
    {
        mPendingBlockers.append(blocker);
    }
}

void cGangMemberAssignmentForm::SetOwnerForm(cGangingForm* owner)
{
    mOwner = owner;
    for (const QPointer<cPermissionBlockingWidget>& blocker : mPendingBlockers)
    {
        // The QPointer is null if the blocker was deleted before the owner came.
        if (blocker)
        {
            blocker->SetParentForm(owner);
        }
    }
    mPendingBlockers.clear();
}

void cGangMemberAssignmentForm::SetGangStripType(eChannelStripType type)
{
    mGangStripType = type;
    // No type offers both tabs, inputs only theirs, and every other type the Mix tab.
    const int group = type == STRIP_NONE ? GROUP_BOTH : type == STRIP_INPUT ? GROUP_INPUTS : GROUP_MIX;
    if (mTabWidget->GetShownTabGroup() != mTabGroups[group])
    {
        mTabWidget->ShowTabGroup(mTabGroups[group]);
    }
    for (const QVector<cChannelStripWidget*>& table : mStrips)
    {
        for (cChannelStripWidget* strip : table)
        {
            if (strip)
            {
                // Runs over all the tables, so going back to STRIP_NONE shows every tile again.
                strip->setVisible(type == STRIP_NONE || strip->GetKey().mType == type);
            }
        }
    }
    // Sent even when the type is the same as before; the page passes it on to the attribute
    // editor, which shows its switches by it.
    emit GangChannelStripTypeChanged(type);
}

void cGangMemberAssignmentForm::SourceObjectTouched(cChannelStripWidget* strip)
{
    if (!strip)
    {
        return;
    }
    if (strip->IsSelected())
    {
        mEditedStrips.removeOne(strip);
        // Taking a member out leaves at least one place free, so the notice can go whatever the
        // count was.
        emit InformGangIsFull(false);
        if (mEditedStrips.isEmpty())
        {
            SetGangStripType(STRIP_NONE);
        }
    }
    else
    {
        // Asked before anything changes, so a refused touch leaves the edit and the selection
        // alone. The owner shows the popup itself.
        if (mOwner && mOwner->IsChannelInOtherGang(strip->GetKey()))
        {
            return;
        }
        // Has to run while the list is still empty: it hides the tiles of other types, which keeps
        // later touches to the type of the first member.
        if (mEditedStrips.isEmpty())
        {
            SetGangStripType(strip->GetKey().mType);
        }
        // With eight members picked, a ninth touch only shows the notice and leaves the tile
        // unselected.
        if (mEditedStrips.size() >= kMaximumMembers)
        {
            emit InformGangIsFull(true);
            return;
        }
        // At the index of the strip's number, or at the end of a shorter list: the list keeps no order.
        mEditedStrips.insert(std::min<int>(strip->GetKey().mNumber, mEditedStrips.size()), strip);
        // Measured after the insert, so the notice already appears with the eighth member, not
        // just when a ninth is refused.
        emit InformGangIsFull(mEditedStrips.size() > kMaximumMembers - 1);
    }
    // Toggled last, because the branch above is chosen by the old state.
    strip->SetSelected(!strip->IsSelected());
    emit StateChanged();
}

void cGangMemberAssignmentForm::ClearEdited()
{
    for (cChannelStripWidget* strip : mEditedStrips)
    {
        strip->SetSelected(false);
    }
    mEditedStrips.clear();
}

void cGangMemberAssignmentForm::SetMembers(const QList<sChannelStripKey>& keys)
{
    ClearEdited();
    mHiddenMembers = false;
    if (keys.isEmpty())
    {
        SetGangStripType(STRIP_NONE);
    }
    else
    {
        // Set before the loop, which looks the tiles up by mGangStripType.
        SetGangStripType(keys.first().mType);
        const sMixerConfigurationSettings configuration = cChannelModelConfiguration::Current()->MixerConfiguration();
        for (const sChannelStripKey& key : keys)
        {
            // Only mix strips are checked against the mixer configuration. One that is missing
            // there is left out of the edit and remembered as hidden, which lets the page offer
            // Apply without any edit.
            if (cChannel::IsMixStrip(key.mType) && !configuration.DoesMixChannelExist(key.mType, key.mNumber))
            {
                mHiddenMembers = true;
                continue;
            }
            // A member without a tile (the second input of a stereo pair, which the engine takes out of input
            // gangs itself) is left alone.
            cChannelStripWidget* strip = GetStrip(mGangStripType, key.mNumber);
            // A number that came twice would otherwise be listed twice, and a touch would take out
            // only one of the two.
            if (!strip || mEditedStrips.contains(strip))
            {
                continue;
            }
            strip->SetSelected(true);
            mEditedStrips.append(strip);
        }
    }
    emit InformGangIsFull(mEditedStrips.size() > kMaximumMembers - 1);
    emit InformGangHasHiddenMembers(mHiddenMembers);
    // Edited and applied start out equal, so a gang just loaded does not count as changed.
    mAppliedStrips = mEditedStrips;
}

// Called after an apply with the keys of the edited list. The applied list takes their order, so
// the page's comparison by position finds no change left. The edited list is not touched.
void cGangMemberAssignmentForm::SetAppliedMembers(const QList<sChannelStripKey>& keys)
{
    mAppliedStrips.clear();
    mHiddenMembers = false;
    if (keys.isEmpty())
    {
        SetGangStripType(STRIP_NONE);
        return;
    }
    for (const sChannelStripKey& key : keys)
    {
        if (cChannelStripWidget* strip = GetStrip(key.mType, key.mNumber))
        {
            strip->SetSelected(true);
            mAppliedStrips.append(strip);
        }
    }
}

// Hidden members have no entry in the edited list, so they are missing from these keys, and
// applying the keys removes them from the gang.
QList<sChannelStripKey> cGangMemberAssignmentForm::GetEditedMemberKeys() const
{
    QList<sChannelStripKey> keys;
    for (const cChannelStripWidget* strip : mEditedStrips)
    {
        keys.append(strip->GetKey());
    }
    return keys;
}

void cGangMemberAssignmentForm::ReloadFromOwner()
{
    if (!mOwner)
    {
        return;
    }
    // Reads the members the driver holds, so edits not yet applied are lost when the configuration
    // changes.
    SetMembers(mOwner->GetGangMembers(mOwner->GetCurrentGang()));
    // SetMembers does not emit StateChanged, so the buttons have to be updated from here.
    mOwner->UpdateApplyResetButtons();
}

void cGangMemberAssignmentForm::MixerConfigurationChanged()
{
    // Deselects through the tile pointers, so it has to come before FillFrame deletes the tiles.
    ClearEdited();
    mAppliedStrips.clear();
    if (cChannelManager* channels = mHolder->GetChannelManager())
    {
        FillFrame(mMixFrame, channels->GetActiveMixChannels());
    }
    ReloadFromOwner();
}

void cGangMemberAssignmentForm::InputConfigurationChanged()
{
    ClearEdited();
    mAppliedStrips.clear();
    if (cChannelManager* channels = mHolder->GetChannelManager())
    {
        FillFrame(mInputsFrame, channels->GetActiveInputChannels());
    }
    // Also gives the new tiles their visibility, since SetMembers applies the gang's strip type
    // again.
    ReloadFromOwner();
}
