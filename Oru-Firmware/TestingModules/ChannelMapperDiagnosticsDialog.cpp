/*
 * Builds a grid of combo boxes and ties each one to a parameter of the channel mapper; from then
 * on the links carry the values, and no slot here handles a choice. The constructor works in two
 * passes: it first creates each combo box with its driver, then issues one link command per box, 1
 * + 16 + 16 = 33 in all. The drivers therefore exist before a link names them as its destination.
 */
#include "Oru-Firmware/TestingModules/ChannelMapperDiagnosticsDialog.h"

#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Controls/ComboBoxSwitchDriverQObject.h"
#include "Oru-Core/Components/Controls/ComboBoxWidget.h"
#include "Oru-Core/UIModel/Model/Discovery.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
constexpr int kStreams = 32;
constexpr int kSourceStreams = 36;
constexpr int kChannels = 16;
constexpr int kNarrow = 50;
// Used at both ends of a link: it is the mapper's parameter for the chosen output stream, and the
// parameter addressed on each combo box's driver.
constexpr UWORD kStreamParameter = 0x1000;
// One parameter per row: source streams run from 0x1001 to 0x1010 and source channels from 0x1011
// to 0x1020. More than 16 rows would make the two runs overlap.
constexpr UWORD kFirstSourceStream = 0x1001;
constexpr UWORD kFirstSourceChannel = 0x1011;

void CopyPath(char (&field)[sParameterLinkingCommand::kPathSize], const std::string& path)
{
    // A longer path is cut to kPathSize - 1 characters. The terminator is written by hand because
    // std::string::copy adds none.
    const size_t length = std::min(path.size(), sizeof field - 1);
    path.copy(field, length);
    field[length] = '\0';
}

QLabel* NarrowLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setMaximumWidth(kNarrow);
    return label;
}

// The unit's prefix (empty on the console itself) and "Channel Mapper".
std::string MapperPath()
{
    const cUnitStageBoxDiscoveryObject* unit = cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
    return std::string(unit ? unit->GetUnitPathPrefix() : "") + "Channel Mapper";
}
} // namespace

cChannelMapperDiagnosticsDialog::cChannelMapperDiagnosticsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cChannelMapperDiagnosticsDialog"));
    auto* row = new QHBoxLayout;

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("STO")), 0, Qt::AlignTop);
    mStream = Combo(kStreams, false, "STO Combo");
    mStream->setMaximumWidth(kNarrow);
    left->addWidget(mStream, 1, Qt::AlignTop);
    row->addLayout(left);

    auto* right = new QGridLayout;
    right->addWidget(NarrowLabel(QStringLiteral("CHO")), 0, 0);
    right->addWidget(new QLabel(QStringLiteral("STI")), 0, 1);
    right->addWidget(new QLabel(QStringLiteral("CHI")), 0, 2);
    for (int k = 1; k <= kRows; ++k)
    {
        char name[64];
        right->addWidget(NarrowLabel(QString::number(k - 1)), k, 0);
        // The names count from 01 while the row labels count from 0, so "STI Combo Box 01" belongs
        // to output channel 0.
        std::snprintf(name, sizeof name, "STI Combo Box %02d", k);
        mSourceStreams[k - 1] = Combo(kSourceStreams, true, name);
        right->addWidget(mSourceStreams[k - 1], k, 1);
        std::snprintf(name, sizeof name, "CHI Combo Box %02d", k);
        mSourceChannels[k - 1] = Combo(kChannels, false, name);
        right->addWidget(mSourceChannels[k - 1], k, 2);
    }
    row->addLayout(right);
    setLayout(row);
    resize(400, 400);

    // Each combo box takes the mapper's value when its link is made.
    const std::string mapper = MapperPath();
    auto link = [&](UWORD method, cComboBoxWidget* combo) {
        sParameterLinkingCommand command;
        command.Clear();
        CopyPath(command.mSourcePath, mapper);
        CopyPath(command.mDestinationPath, combo->objectName().toStdString());
        command.mSourceMethod = method;
        command.mDestinationMethod = kStreamParameter;
        command.mInformNow = 1;
        GetSystemBuilder()->AddLinkCommandToList(command, true);
    };
    link(kStreamParameter, mStream);
    for (int k = 0; k < kRows; ++k)
    {
        link(static_cast<UWORD>(kFirstSourceStream + k), mSourceStreams[k]);
        link(static_cast<UWORD>(kFirstSourceChannel + k), mSourceChannels[k]);
    }
}

cChannelMapperDiagnosticsDialog::~cChannelMapperDiagnosticsDialog()
{
    // The drivers were given pointers to the combo boxes, so they go first; QDialog deletes its
    // child widgets only after this body has run.
    mDrivers.Clear();
}

cComboBoxWidget* cChannelMapperDiagnosticsDialog::Combo(int items, bool withMute, const char* name)
{
    auto* combo = new cComboBoxWidget;
    for (int i = 0; i < items; ++i)
    {
        combo->addItem(QString::number(i));
    }
    if (withMute)
    {
        // Mute comes after the numbered items, so with 36 source streams it has index 36.
        combo->addItem(QStringLiteral("Mute"));
    }
    cRegistryLocker lock;
    mDrivers.Keep(new cComboBoxSwitchDriverQObject(combo, name, nullptr));
    return combo;
}
