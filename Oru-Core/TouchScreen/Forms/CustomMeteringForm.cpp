/*
 * Shows the strips of one custom metering screen with their meters, laid out from the rows its
 * manager has saved. New rows reach SavedStateHasChanged, which puts off the work until the system
 * builder is idle; BuildRows then discards the old strips and builds the page again.
 * CreateSetupMenu adds the editor in a context menu, and the two meet only through the manager: a
 * saved edit comes back here as a signal. One user permission decides whether the menu can be
 * used.
 */
#include "Oru-Core/TouchScreen/Forms/CustomMeteringForm.h"

#include "Oru-Core/Components/Binding/SystemBuilderWait.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithMeters.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutManager.h"
#include "Oru-Core/Components/Frames/PanelStateWords.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/ChannelMeteringForms.h"
#include "Oru-Core/TouchScreen/Forms/CustomMeteringEditMenu.h"
#include "Oru-Core/TouchScreen/Forms/FXStripVisibility.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QHBoxLayout>

namespace
{
constexpr auto kControlSetup = static_cast<eUserPermissions>(1);
constexpr int kMenuWidth = 780;
constexpr int kMenuHeight = 503;

// An FX send strip follows the unit fed by that send (the mono sends' units come first), an FX return strip the
// unit of that return; other strips are always shown.
void FollowFXUnit(cFXRack* rack, QWidget* strip, const sChannelStripKey& key,
                  const sMixerConfigurationSettings& configuration)
{
    switch (key.mType)
    {
    // A mono send's number is already its unit's number.
    case STRIP_MONO_FX_SEND:
        FXStripVisibility::Follow(rack, strip, key.mNumber, FXStripVisibility::FX_SEND);
        break;
    case STRIP_STEREO_FX_SEND:
        // Stereo sends are numbered from 0 on their own, so the mono count is added: with 4 mono
        // sends, stereo send 1 belongs to unit 5.
        FXStripVisibility::Follow(rack, strip, configuration.mMonoFXSends + key.mNumber, FXStripVisibility::FX_SEND);
        break;
    case STRIP_FX_RETURN:
        FXStripVisibility::Follow(rack, strip, key.mNumber, FXStripVisibility::FX_RETURN);
        break;
    default:
        break;
    }
}
} // namespace

cCustomMeteringForm::cCustomMeteringForm(cOruUIManagerHolder* holder, const QString& namePrefix, UBYTE index,
                                         bool firstRowOnly, bool fixedMargins, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
    , mIndex(index)
    , mNamePrefix(namePrefix)
    , mFirstRowOnly(firstRowOnly)
    , mFixedMargins(fixedMargins)
    , mLayout(new QHBoxLayout(this))
{
    SetHelpTag(QStringLiteral("CustomMeters"));
    mStripLayout = new cStripLayoutManager(false, kStripsPerRow, 0, true, false, false, false, this);
    mLayout->addWidget(mStripLayout);
    if (cCustomMeteringManager* manager = mHolder->GetCustomMeteringManager(index))
    {
        // Shows the rows already saved, as the signal connected next brings only later changes.
        SavedStateHasChanged(manager->GetRows());
        // Queued, so the slot runs from the event loop and not in the middle of the manager's own
        // emit.
        connect(manager, &cCustomMeteringManager::SavedStateHasChanged, this, &cCustomMeteringForm::SavedStateHasChanged,
                Qt::QueuedConnection);
    }
}

cCustomMeteringForm::~cCustomMeteringForm() = default;

QString cCustomMeteringForm::GetScreenName(int index)
{
    // Indexes count from 0 and the shown names from 1: index 0 is "Custom 1" before translation.
    return tr("Custom %1", "%1:Custom meter screen number").arg(index + 1);
}

QString cCustomMeteringForm::MakeStripName(UBYTE position, UBYTE row) const
{
    // Position and row stay zero-based. Prefix "Home" on the first screen, position 3, row 1,
    // gives "Home, Custom 1 x3y1".
    return QStringLiteral("%1, %2 x%3y%4").arg(mNamePrefix, GetScreenName()).arg(position).arg(row);
}

void cCustomMeteringForm::SavedStateHasChanged(tMeteringViewRows rows)
{
    // The strips of the old rows go with their drivers once the builder has worked off the links queued so far.
    WhenSystemBuilderIdle(this, [this, rows] { BuildRows(rows); });
}

// Builds the page from nothing each time, so it can follow any earlier layout. The margins start
// at the narrow setting again, which undoes the wide ones a single row may have left.
void cCustomMeteringForm::BuildRows(const tMeteringViewRows& rows)
{
    setContentsMargins(3, 10, 3, 10);
    mStripLayout->ClearRows();
    int build = rows.size();
    // Two saved rows become one here; the saved view itself is not changed.
    if (mFirstRowOnly && build > 1)
    {
        build = 1;
    }
    const sMixerConfigurationSettings configuration = cChannelModelConfiguration::Current()->MixerConfiguration();
    bool anyStrip = false;
    for (int r = 0; r < build; ++r)
    {
        const QList<sChannelStripKey>& keys = rows.at(r);
        for (int p = 0; p < keys.size(); ++p)
        {
            const sChannelStripKey& key = keys.at(p);
            // Send numbers start at 0, so with 4 mono sends number 3 exists and number 4 does not.
            // A saved view can name such a send after the mixer configuration has shrunk.
            const bool missingSend = (key.mType == STRIP_STEREO_FX_SEND && key.mNumber >= configuration.mStereoFXSends) ||
                                     (key.mType == STRIP_MONO_FX_SEND && key.mNumber >= configuration.mMonoFXSends);
            cChannelStripWidget* strip = nullptr;
            const bool real = key.mType != STRIP_NONE && !missingSend;
            if (!real)
            {
                // A spacer takes the place of an empty or missing strip, so the strips after it
                // keep their saved positions.
                strip = NewMeteringSpacer(kGapWidth);
            }
            else
            {
                anyStrip = true;
                strip = new cChannelStripWithMeters(key, MakeStripName(static_cast<UBYTE>(p), static_cast<UBYTE>(r)),
                                                    true, nullptr);
            }
            mStripLayout->PlaceStrip(strip, static_cast<UBYTE>(r), static_cast<UBYTE>(p));
            if (real)
            {
                FollowFXUnit(mHolder->GetFXRack(), strip, key, configuration);
            }
        }
        // As the first row needs no call, a row is added only when another one follows.
        if (r < build - 1)
        {
            mStripLayout->AddNextRow();
        }
    }
    // A single row gets 70 pixels above and below in place of 10, unless the margins are fixed.
    // This also applies when there are no rows.
    if (build <= 1 && !mFixedMargins)
    {
        setContentsMargins(3, 70, 3, 70);
    }
    // Spacers do not count: a page made up of gaps alone still shows the hint, and one real strip
    // is enough to pass an empty text.
    PanelStateWords::Show(this, anyStrip ? QString() : EmptyPageWords());
}

QString cCustomMeteringForm::EmptyPageWords() const
{
    // The home screen's pages have no editor: they say where the strips are chosen.
    if (mFirstRowOnly)
    {
        return tr("No meters on this page yet.\nChoose its strips on the Meters screen: %1, SETUP.",
                  "%1:Custom meter screen name")
            .arg(GetScreenName());
    }
    return tr("No meters on this page yet.\nAdd strips with SETUP below.");
}

void cCustomMeteringForm::CreateSetupMenu()
{
    // Makes the menu once; a second call would otherwise build another editor and connect the
    // permission signal again.
    if (mEditMenu)
    {
        return;
    }
    auto* menu = new cSouthToolbarContextMenu(kMenuWidth, kMenuHeight, this);
    SetSouthToolbarContextMenu(menu);
    SetContextMenuLabel(cUICommonTr::tr("SETUP", "Context menu label"));
    mEditMenu = new cCustomMeteringEditMenu(mHolder, mIndex, menu->GetStyledPanel());
    mEditMenu->setGeometry(0, 0, kMenuWidth, kMenuHeight);
    mEditMenu->show();
    // The menu's signal tells only of changes, so the closed state is set by hand; until the first
    // opening the editor must not take drags.
    mEditMenu->IsOpenHasChanged(false);
    connect(mEditMenu, &cCustomMeteringEditMenu::RequestClose, menu, [menu] { menu->Close(); });
    connect(menu, &cSouthToolbarContextMenu::IsOpenHasChanged, mEditMenu, &cCustomMeteringEditMenu::IsOpenHasChanged);
    if (cUIUserProfileManager* profiles = mHolder->GetUserProfileManager())
    {
        connect(profiles, &cUIUserProfileManager::PermissionChanged, this, &cCustomMeteringForm::PermissionChanged);
        // PermissionChanged is signalled only on a change, so the current rights are passed
        // through the same slot once. The slot ignores all but the one it needs.
        for (int permission = 0; permission < NUMBER_OF_USER_PERMISSIONS; ++permission)
        {
            const auto which = static_cast<eUserPermissions>(permission);
            PermissionChanged(profiles->CurrentUserHasPermission(which), which);
        }
    }
}

void cCustomMeteringForm::PermissionChanged(bool granted, eUserPermissions permission)
{
    // Other rights do not touch the menu, and without a menu there is nothing to switch.
    if (permission != kControlSetup || !GetSouthToolbarContextMenu())
    {
        return;
    }
    GetSouthToolbarContextMenu()->GetMenuWidget()->setEnabled(granted);
}
