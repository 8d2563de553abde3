#include "Oru-Core/TouchScreen/Processing/InsertOverviewForm.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Processing/OverviewTileParts.h"
#include "Oru-Core/UIModel/Channels/ChannelSelectorBlocks.h"


namespace
{
// The "Channel Selector"'s insert of the selected channel.
constexpr UWORD kInsertAssigned = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_INSERT_ASSIGNED);
constexpr UWORD kInsertBypassed = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_INSERT_BYPASSED);
// The tile's driver ("%s" the tile's prefix) follows the insert's assignment and bypass.
const sFormRow kLinkRows[] = {
    LinkRow("mAssignedLink", nullptr, "%s Insert Overview Form", cInsertOverviewFormDriver::kAssigned,
            ObjectNameFormat(OBJECT_CHANNEL_SELECTOR), kInsertAssigned, FORM_LINK_FROM_TARGET, true),
    LinkRow("mBypassedLink", nullptr, "%s Insert Overview Form", cInsertOverviewFormDriver::kBypassed,
            ObjectNameFormat(OBJECT_CHANNEL_SELECTOR), kInsertBypassed, FORM_LINK_FROM_TARGET, true),
};
const sFormRowTable kLinkTable = {"Insert Overview Links", "cInsertOverviewForm", kLinkRows, 2};
} // namespace

cInsertOverviewFormDriver::cInsertOverviewFormDriver(const char* name, cInsertOverviewForm* tile)
    : cNetObject(name, 0)
    , mTile(tile)
{
}

cInsertOverviewFormDriver::~cInsertOverviewFormDriver()
{
    Unregister();
}

void cInsertOverviewFormDriver::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case kAssigned:
        if (RequireLength(message, 1))
        {
            emit mTile->SignalInsertAssigned(message->GetUBYTE(0) != 0);
        }
        return;
    case kBypassed:
        if (RequireLength(message, 1))
        {
            emit mTile->SignalInsertBypassed(message->GetUBYTE(0) != 0);
        }
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

cInsertOverviewForm::cInsertOverviewForm(cOruUIManagerHolder* holder, QWidget* parent)
    : QWidget(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cInsertOverviewForm"));
    resize(400, 300);
    mPanel = OverviewTile::MakeOuterPanel(this);
    connect(this, &cInsertOverviewForm::SignalInsertAssigned, this, &cInsertOverviewForm::InsertSignaledAssigned,
            Qt::QueuedConnection);
    connect(this, &cInsertOverviewForm::SignalInsertBypassed, this, &cInsertOverviewForm::InsertSignaledBypassed,
            Qt::QueuedConnection);
}

cInsertOverviewForm::~cInsertOverviewForm()
{
    cRegistryLocker lock;
    delete mDriver;
    mDriver = nullptr;
}

void cInsertOverviewForm::Setup(const QString& prefix)
{
    OverviewTile::ShowTitle(mPanel, cUICommonTr::tr("Insert"));
    mAssignedText = new cTextDisplay(QString(), TileTextStyle(TILE_TEXT_WHITE), mPanel);
    mAssignedText->setObjectName(QStringLiteral("mAssignedText"));
    mAssignedText->setGeometry(6, 105, 140, 22);
    mBypassedText = new cTextDisplay(QString(), TileTextStyle(TILE_TEXT_RED), mPanel);
    mBypassedText->setObjectName(QStringLiteral("mBypassedText"));
    mBypassedText->setGeometry(6, 155, 140, 22);
    // Made after the tile may have been shown: the assigned text shows, the bypassed one only while assigned.
    mAssignedText->show();
    mBypassedText->hide();
    const QByteArray name = OverviewTile::Filled("%s Insert Overview Form", prefix);
    {
        cRegistryLocker lock;
        mDriver = new cInsertOverviewFormDriver(name.constData(), this);
    }
    new cFormRows(kLinkTable, this, FormRow::OnScreen(mHolder, OverviewTile::EnginePrefix(), prefix.toLatin1()));
}

void cInsertOverviewForm::InsertSignaledAssigned(bool assigned)
{
    mAssignedText->SetStyle(TileTextStyle(assigned ? TILE_TEXT_YELLOW : TILE_TEXT_WHITE));
    mAssignedText->SetText(assigned ? cUICommonTr::tr("Assigned", "Audio source/destination")
                                    : cUICommonTr::tr("Unassigned", "Audio source/destination"));
    mBypassedText->setVisible(assigned);
}

void cInsertOverviewForm::InsertSignaledBypassed(bool bypassed)
{
    mBypassedText->SetText(bypassed ? cUICommonTr::tr("Bypassed", "Processing control") : QString());
}
