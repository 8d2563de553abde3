/*
 * Builds the input, mix and FX pages of the metering screen from the holder's channel lists. The
 * constructor of an input or mix page calls Build, which creates the meter sources slave first
 * because the strips and the source text draw on it, then BuildStrips and the context menu. The FX
 * page has no slave and builds its strips directly. A configuration signal leads to a deferred
 * rebuild: the strip lists are emptied, the strip layout is deleted and BuildStrips runs again.
 * Slave and source menu are created under the registry lock, and the slave is deleted under it
 * too.
 */
#include "Oru-Core/TouchScreen/Forms/ChannelMeteringForms.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/SystemBuilderWait.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithMeters.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutManager.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FXStripVisibility.h"
#include "Oru-Core/TouchScreen/Forms/MeteringSourceSelectMenu.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"

#include <QCoreApplication>
#include <QHBoxLayout>

namespace
{
// Used for both the context menu and the source menu inside it, so that the inner one fills the
// outer one exactly.
constexpr int kMenuWidth = 260;
constexpr int kMenuHeight = 180;
// Calls the list getter passed as a member pointer. Without a channel manager the result is an
// empty list, so callers need just their empty case; the holder itself must not be null.
QList<cChannel*> ActiveChannels(const cOruUIManagerHolder* holder, QList<cChannel*> (cChannelManager::*list)() const)
{
    cChannelManager* channels = holder->GetChannelManager();
    return channels ? (channels->*list)() : QList<cChannel*>();
}

// Fixes the layout flags that the three pages have in common; only prefill and the strips per row
// differ between them.
cStripLayoutManager* NewMeterLayout(bool prefill, UBYTE perRow, QWidget* parent)
{
    return new cStripLayoutManager(prefill, perRow, 0, true, false, false, false, parent);
}
} // namespace

cChannelStripWidget* NewMeteringSpacer(UWORD width)
{
    // The default-constructed key stands for no channel. The tile has no parent yet, so the caller
    // has to hand it to a layout.
    auto* spacer = new cChannelStripWidget(sChannelStripKey(), false, true, true, cChannelStripWidget::kNarrowStyle);
    spacer->SetStripWidth(width);
    return spacer;
}

// Sets up just the source text line. The strips have to wait for Build, called from the derived
// constructor, because BuildStrips is still pure virtual while this constructor runs. The kind
// pointer is kept, not copied, so it must outlive the page; the derived classes pass string
// literals.
cSourcedMeteringForm::cSourcedMeteringForm(cOruUIManagerHolder* holder,
                                           cMeteringSourcesSlaveQObject::eMeterLocation location, const char* kind,
                                           QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
    , mLocation(location)
    , mKind(kind)
    , mLayout(new QHBoxLayout(this))
{
    auto* label = new cTextDisplay(cUICommonTr::tr("Current Meter Source Point:"),
                                   SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_MID_GREY), this);
    label->setGeometry(14, 10, 150, 15);
    label->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Stays empty until Build reports the current source type.
    mSourceText = new cTextDisplay(QString(), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE), this);
    mSourceText->setGeometry(170, 10, 250, 15);
    mSourceText->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

cSourcedMeteringForm::~cSourcedMeteringForm()
{
    cRegistryLocker lock;
    // The slave is also a Qt child of this page. Deleting it here takes it off the child list, so
    // the QWidget destructor does not get to delete it later without the lock.
    delete mSourcesSlave;
    mSourcesSlave = nullptr;
}

// To be called once, at the end of the derived set-up.
void cSourcedMeteringForm::Build()
{
    {
        // The lock is held for the creation alone and released before the strips are built. For
        // the kind "Input" the name becomes "Input Metering Sources Slave"; the temporary byte
        // array lives until the constructor has returned.
        cRegistryLocker lock;
        mSourcesSlave = new cMeteringSourcesSlaveQObject(QByteArray(mKind).append(" Metering Sources Slave").constData(),
                                                         this);
    }
    // The signal connected below reports later changes only, so the slot is called by hand once to
    // show the present type.
    MeteringSourceTypeChanged(mLocation == cMeteringSourcesSlaveQObject::INPUT_METERS ? mSourcesSlave->GetInputSourceType()
                                                                                      : mSourcesSlave->GetMixSourceType(),
                              mLocation);
    // The slot has two overloads; qOverload picks the one that also receives the location.
    connect(mSourcesSlave, &cMeteringSourcesSlaveQObject::MeteringSourceTypeChanged, this,
            qOverload<eMeterType, cMeteringSourcesSlaveQObject::eMeterLocation>(
                &cSourcedMeteringForm::MeteringSourceTypeChanged));
    BuildStrips();
    BuildSourceMenu();
}

void cSourcedMeteringForm::BuildSourceMenu()
{
    auto* menu = new cSouthToolbarContextMenu(kMenuWidth, kMenuHeight, this);
    SetSouthToolbarContextMenu(menu);
    menu->SetHelpTag(QStringLiteral("MeteringSourceSetup"));
    // The translation context is the class under construction, cInputMeteringForm or
    // cMixMeteringForm, since metaObject is virtual and this runs from the derived constructor's
    // body.
    SetContextMenuLabel(QCoreApplication::translate(metaObject()->className(), "METER SRC", "Context menu label"));
    {
        cRegistryLocker lock;
        mSourceMenu = new cMeteringSourceSelectMenu(mLocation == cMeteringSourcesSlaveQObject::INPUT_METERS
                                                        ? cMeteringSourceSelectMenu::SOURCE_INPUT
                                                        : cMeteringSourceSelectMenu::SOURCE_MIX,
                                                    mHolder ? mHolder->GetExternalControllerManager() : nullptr,
                                                    menu->GetStyledPanel());
    }
    mSourceMenu->setGeometry(0, 0, kMenuWidth, kMenuHeight);
    mSourceMenu->show();
    AddSubForm(mSourceMenu);
}

void cSourcedMeteringForm::MeteringSourceTypeChanged(eMeterType type,
                                                     cMeteringSourcesSlaveQObject::eMeterLocation location)
{
    // The slave serves input and mix meters alike; a change at the other location must not
    // overwrite this page's text.
    if (location == mLocation)
    {
        mSourceText->SetText(cOruUIUtility::GetMeterSourceDescription(type));
    }
}

void cSourcedMeteringForm::MeteringSourceTypeChanged(eMeterType type)
{
    (void)type;
}

void cSourcedMeteringForm::Rebuild()
{
    // The strips go with their drivers once the builder has worked off the links queued so far.
    WhenSystemBuilderIdle(this, [this] {
        // Emptied before the layout goes, so that GetStrips does not hand out pointers to deleted
        // strips.
        mStrips.clear();
        // Deleting the widget also removes it from the box layout, which leaves the place free for
        // the new one.
        delete mStripLayout;
        // Needed because the mix page's BuildStrips may return without creating a layout; the
        // getter then yields null.
        mStripLayout = nullptr;
        BuildStrips();
    });
}

cInputMeteringForm::cInputMeteringForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cSourcedMeteringForm(holder, cMeteringSourcesSlaveQObject::INPUT_METERS, "Input", parent)
{
    SetHelpTag(QStringLiteral("InputMeters"));
    // The top margin of 33 keeps the strips below the source text, which ends at y = 25.
    GetStripsLayout()->setContentsMargins(3, 33, 3, 10);
    Build();
    connect(mHolder, &cOruUIManagerHolder::InputConfigurationChanged, this,
            &cInputMeteringForm::InputConfigurationChanged);
}

void cInputMeteringForm::BuildStrips()
{
    // Created before the count is checked, so a page without inputs still shows its empty layout.
    mStripLayout = NewMeterLayout(true, kStripsPerRow, this);
    GetStripsLayout()->addWidget(mStripLayout);
    const QList<cChannel*> inputs = ActiveChannels(mHolder, &cChannelManager::GetActiveInputChannels);
    const int count = inputs.size();
    if (count == 0)
    {
        return;
    }
    // Four groups: the inputs of a quarter each, with a gap after the first and the third group, so that the rows
    // of 25 slots show two groups each.
    const auto group = static_cast<UBYTE>((count + 3) / 4);
    // Counts the groups completed so far. With 48 inputs a group is 12 strips: the gap after strip
    // 12 gives a first row of 12 + 1 + 12 = 25 tiles, and at strip 24 the count is 2, so the row
    // break itself serves as the separation.
    int groups = 0;
    for (int i = 1; i <= count; ++i)
    {
        auto* strip = new cChannelStripWithMeters(inputs.at(i - 1), QStringLiteral("Input"), false, GetSourcesSlave());
        mStripLayout->AppendStrip(strip);
        mStrips.append(strip);
        // With one to four inputs a group is a single strip, and the test for i stops a gap right
        // after the first one. The test for group guards the modulo against a zero divisor.
        if (i != 1 && group != 0 && i % group == 0)
        {
            ++groups;
            if (groups != 2)
            {
                mStripLayout->AppendStrip(NewMeteringSpacer(kGapWidth));
            }
        }
    }
}

void cInputMeteringForm::InputConfigurationChanged()
{
    Rebuild();
}

cMixMeteringForm::cMixMeteringForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cSourcedMeteringForm(holder, cMeteringSourcesSlaveQObject::MIX_METERS, "Mix", parent)
{
    SetHelpTag(QStringLiteral("MixMeters"));
    GetStripsLayout()->setContentsMargins(3, 70, 3, 70);
    Build();
    connect(mHolder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
            &cMixMeteringForm::MixerConfigurationChanged);
}

void cMixMeteringForm::BuildStrips()
{
    const QList<cChannel*> mixes = ActiveChannels(mHolder, &cChannelManager::GetActiveMixChannels);
    if (mixes.isEmpty())
    {
        // No layout is created here, so mStripLayout stays null while there are no mixes.
        return;
    }
    mStripLayout = NewMeterLayout(false, kStripsPerRow, this);
    GetStripsLayout()->addWidget(mStripLayout);
    // Starting from the first mix's type avoids a gap at the left edge. Two strips of one type
    // followed by one of another give strip, strip, gap, strip.
    eChannelStripType type = mixes.first()->GetChannelStripType();
    for (cChannel* mix : mixes)
    {
        if (mix->GetChannelStripType() != type)
        {
            mStripLayout->AppendStrip(NewMeteringSpacer(kGapWidth));
            type = mix->GetChannelStripType();
        }
        auto* strip = new cChannelStripWithMeters(mix, QStringLiteral("Mix"), true, GetSourcesSlave());
        mStripLayout->AppendStrip(strip);
        mStrips.append(strip);
    }
}

void cMixMeteringForm::MixerConfigurationChanged()
{
    Rebuild();
}

cFXMeteringForm::cFXMeteringForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
    , mLayout(new QHBoxLayout(this))
{
    SetHelpTag(QStringLiteral("FXMeters"));
    mLayout->setContentsMargins(3, 70, 3, 70);
    BuildStrips();
    connect(mHolder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
            &cFXMeteringForm::MixerConfigurationChanged);
}

void cFXMeteringForm::BuildStrips()
{
    // Takes the row length of the mix page, and below its gap width, so that the two pages line up
    // alike.
    mStripLayout = NewMeterLayout(false, cMixMeteringForm::kStripsPerRow, this);
    mLayout->addWidget(mStripLayout);
    // The strip at position p of either list follows FX unit p's short state.
    for (cChannel* send : ActiveChannels(mHolder, &cChannelManager::GetActiveFXSendChannels))
    {
        auto* strip = new cChannelStripWithMeters(send, QStringLiteral("Fx"), true, nullptr);
        mStripLayout->AppendStrip(strip);
        // The list size before the append is the strip's position: 0 for the first send, 1 for the
        // second. Appending first would shift every strip to the next FX unit.
        FXStripVisibility::Follow(mHolder->GetFXRack(), strip, mSendStrips.size(), FXStripVisibility::FX_SEND);
        mSendStrips.append(strip);
    }
    // Without sends the returns start at the left edge, with no gap ahead of them.
    if (!mSendStrips.isEmpty())
    {
        mStripLayout->AppendStrip(NewMeteringSpacer(cMixMeteringForm::kGapWidth));
    }
    for (cChannel* fxReturn : ActiveChannels(mHolder, &cChannelManager::GetActiveFXReturnChannels))
    {
        auto* strip = new cChannelStripWithMeters(fxReturn, QStringLiteral("Fx"), true, nullptr);
        mStripLayout->AppendStrip(strip);
        // Positions start again at 0 for the returns, as they have a list of their own.
        FXStripVisibility::Follow(mHolder->GetFXRack(), strip, mReturnStrips.size(), FXStripVisibility::FX_RETURN);
        mReturnStrips.append(strip);
    }
}

void cFXMeteringForm::MixerConfigurationChanged()
{
    WhenSystemBuilderIdle(this, [this] {
        // Both lists must be empty before BuildStrips, which derives the FX unit from their size:
        // with 4 old entries left, the first new strip would follow position 4 instead of 0.
        mSendStrips.clear();
        mReturnStrips.clear();
        delete mStripLayout;
        mStripLayout = nullptr;
        BuildStrips();
    });
}
