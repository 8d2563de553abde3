/*
 * Serves the flags of one bank at a time as a flat table: a row is a strip or unit, a column a
 * kind of safe, and a cell a yes or no held in the net object. SetSafeType picks the bank, and the
 * counts, labels, reads and single edits then follow it. Input and mix rows are not stored but
 * rebuilt from the current channel configuration when needed, so a row number holds only as long
 * as that configuration does. Inputs and mixes share one set of pre-amp flags, so a pre-amp write
 * is announced for both banks. Writes run inside a model reset and end in a signal for the bank.
 */
#include "Oru-Core/TouchScreen/Scenes/SceneSafesTableModel.h"

#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QCoreApplication>

#include <cstring>

namespace
{
// Must stay identical to the literal inside the QT_TRANSLATE_NOOP marks below: a heading is looked
// up by context and text together, and a mismatch would leave it untranslated.
const char* const kHeaderContext = "Scene Safes Table Header Labels";

// Number of kinds per bank, indexed by eSafeType. Each entry has to match the length of that
// bank's heading array, because ColumnText indexes the array with any column below this number.
// The last entry, 0, belongs to OTHERS, which has no table.
constexpr int kColumns[] = {14, 5, 7, 13, 4, 1, 2, 1, 0};

// The position of a heading is also the kind number handed to the net object, so reordering the
// texts alone would put a heading over another kind's flags.
const char* const kInputColumns[] = {
    QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "Preamp"),
    QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "Trim"),
    QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "HPF"),
    QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "Ins Attr"),
    QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "PEQ"),
    QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "Dynamics"),
    QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "Level"),
    QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "Mute"),
    QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "Pan"),
    QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "Routing"),
    QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "Delay"),
    QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "Direct Out"),
    QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "DCA"),
    QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "Name & Colour")};
// Only headings that are new to the context carry the translation mark. The plain ones are already
// marked in kInputColumns and share those translations.
const char* const kMixColumns[] = {
    "Preamp", "Trim", "Ins Attr", "PEQ", "Dynamics", QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "GEQ"),
    "Level", "Mute", "Pan", "Routing", "DCA", "Delay", "Name & Colour"};
const char* const kFXReturnColumns[] = {"PEQ", "Level", "Mute", "Pan", "Routing", "DCA", "Name & Colour"};
const char* const kFXSendColumns[] = {"Level", "Mute", "Routing", "DCA", "Name & Colour"};
const char* const kDCAColumns[] = {QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "Assigns"), "Level", "Mute",
                                   "Name & Colour"};
const char* const kMIDIColumns[] = {QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "MIDI"), "Name & Colour"};
const char* const kFXUnitColumns[] = {QT_TRANSLATE_NOOP("Scene Safes Table Header Labels", "Unit")};

// The full ranges of the net object, shown or not.
constexpr UBYTE kInputChannels = 48;
constexpr UBYTE kFXSends = 8;
constexpr UBYTE kFXReturnChannels = 16;
constexpr UBYTE kFXReturns = 8;
constexpr UBYTE kMixChannels = 20;
constexpr UBYTE kDCAs = 16;
constexpr UBYTE kMIDIStrips = 32;
constexpr UBYTE kFXUnits = 8;
// Pre-amp numbers form two runs, 0 to 47 and 48 to 51, and PartnerPreAmp keeps a stereo pair
// within one of them.
constexpr UBYTE kStageBoxPreAmps = 48;
constexpr UBYTE kPreAmps = 52;
// Position of "Pan" in kMixColumns. The two have to move together, since Cell leaves this column
// empty for a mix without pan.
constexpr UBYTE kPanKind = 8;

// The user soft keys of the console model (10 or 14).
UBYTE SoftKeyCount(const cOruUIManagerHolder* holder)
{
    // Without a holder the soft key bank simply has no rows.
    return holder ? holder->GetSurfaceHardwareDiscovery().GetNumberOfUserSwitches() : 0;
}

// Every flag of a bank set to the value: channel by channel, each of its kinds.
void SetEveryFlag(cSceneSafesNetObject* object, void (cSceneSafesNetObject::*set)(UBYTE, UBYTE, bool), int count,
                  int kinds, bool value)
{
    for (int index = 0; index < count; ++index)
    {
        // The setters take the kind first and the index second, the reverse of the loop order
        // here.
        for (int kind = 0; kind < kinds; ++kind)
        {
            (object->*set)(static_cast<UBYTE>(kind), static_cast<UBYTE>(index), value);
        }
    }
}
} // namespace

// The soft key count is taken once here and sizes both the net object and the soft key rows for
// the model's whole life. A null holder is accepted: the count is then 0 and no configuration
// signal is connected.
cSceneSafesTableModel::cSceneSafesTableModel(cOruUIManagerHolder* holder, const char* netObjectName,
                                             cChannelMapperBase* channelMapper, QObject* parent)
    : QAbstractTableModel(parent)
    , mChannelMapper(channelMapper)
    , mSoftKeys(SoftKeyCount(holder))
{
    std::strncpy(mNetObjectName, netObjectName ? netObjectName : "", sizeof(mNetObjectName) - 1);
    CreateNetObject();
    if (holder)
    {
        // Connected after CreateNetObject, so no configuration change can reach the model before
        // it has a net object.
        connect(holder, &cOruUIManagerHolder::InputConfigurationChanged, this,
                &cSceneSafesTableModel::InputConfigurationChanged);
        connect(holder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
                &cSceneSafesTableModel::MixerConfigurationChanged);
    }
}

cSceneSafesTableModel::~cSceneSafesTableModel()
{
    // Declared before the delete so that the registry stays locked until the net object is gone.
    cRegistryLocker lock;
    delete mNetObject;
}

// Overwrites mNetObject without deleting an earlier object, so it may run only while the model has
// none. mNetObjectName and mSoftKeys must be set beforehand.
void cSceneSafesTableModel::CreateNetObject()
{
    cRegistryLocker lock;
    mNetObject = new cSceneSafesNetObject(mNetObjectName, this, mChannelMapper,
                                          cChannelModelConfiguration::Current()->MixerConfiguration(), mSoftKeys);
}

void cSceneSafesTableModel::LinkToSceneSafeManager(const char* managerName)
{
    // For a name that fills the buffer strncpy writes no terminator; the cleared last byte
    // provides it. A null name becomes an empty one.
    std::memset(mManagerName, 0, sizeof(mManagerName));
    std::strncpy(mManagerName, managerName ? managerName : "", sizeof(mManagerName) - 1);
    cRegistryLocker lock;
    mNetObject->AddLinkCommands(mManagerName);
}

// A full reset is needed because a new bank changes the row count, the column count and all
// headings at once. The type changes between begin and end, so views never see the new counts
// without being told.
void cSceneSafesTableModel::SetSafeType(eSafeType type)
{
    beginResetModel();
    mCurrentType = type;
    endResetModel();
}

// Turns the 48 channels into table rows, one for each mono channel or linked pair. With only
// channels 2 and 3 linked, the strips start at 0, 1, 2 and 4, so row 3 is channel 4 and is
// labelled 5.
std::vector<cSceneSafesTableModel::sStrip> cSceneSafesTableModel::InputStrips(const sInputConfigurationSettings& inputs)
{
    std::vector<sStrip> strips;
    for (int channel = 0; channel < kInputChannels;)
    {
        // A pair can begin only on an even channel, and link flag n covers channels 2n and 2n + 1.
        // The loop header has no step because the width of the strip decides it.
        const bool stereo = channel % 2 == 0 && inputs.mStereoLinked[channel / 2];
        strips.push_back({static_cast<UBYTE>(channel), STRIP_INPUT, channel + 1, stereo});
        channel += stereo ? 2 : 1;
    }
    return strips;
}

// Lays the mixes out in the net object's numbering: groups, auxes, mains, then matrices, mono
// before stereo except in the mains. The order fixes each strip's number, so changing it would
// point rows at other mixes' flags.
std::vector<cSceneSafesTableModel::sStrip> cSceneSafesTableModel::MixStrips(
    const sMixerConfigurationSettings& configuration)
{
    std::vector<sStrip> strips;
    int number = 0;
    // Labels restart at 1 for each type while the number runs on, by two for a stereo strip. Two
    // mono groups and one stereo group take numbers 0, 1 and 2, and the first aux then gets 4.
    auto add = [&](eChannelStripType type, int count, bool stereo) {
        for (int k = 0; k < count; ++k)
        {
            strips.push_back({static_cast<UBYTE>(number), type, k + 1, stereo});
            number += stereo ? 2 : 1;
        }
    };
    add(STRIP_MONO_GROUP, configuration.mMonoGroups, false);
    add(STRIP_STEREO_GROUP, configuration.mStereoGroups, true);
    add(STRIP_MONO_AUX, configuration.mMonoAuxes, false);
    add(STRIP_STEREO_AUX, configuration.mStereoAuxes, true);
    const int mains = configuration.GetNumberOfMainMixChannels();
    const int base = number;
    if (mains > 0)
    {
        strips.push_back({static_cast<UBYTE>(base), STRIP_STEREO_MAIN, 1, true});
    }
    // The stereo main fills the first two main channels, so a mono main exists only from the third
    // on. It sits at base + 2 and carries the label number 3.
    if (mains > 2)
    {
        strips.push_back({static_cast<UBYTE>(base + 2), STRIP_MONO_MAIN, 3, false});
    }
    // Advances by the configured number of main channels rather than by the strips added, so the
    // matrices start right after the mains: with base 10 and three mains, at 13.
    number = base + mains;
    add(STRIP_MONO_MATRIX, configuration.mMonoMatrices, false);
    add(STRIP_STEREO_MATRIX, configuration.mStereoMatrices, true);
    return strips;
}

std::vector<cSceneSafesTableModel::sStrip> cSceneSafesTableModel::CurrentInputStrips() const
{
    return InputStrips(cChannelModelConfiguration::Current()->InputConfiguration());
}

std::vector<cSceneSafesTableModel::sStrip> cSceneSafesTableModel::CurrentMixStrips() const
{
    return MixStrips(cChannelModelConfiguration::Current()->MixerConfiguration());
}

int cSceneSafesTableModel::FXSendRows() const
{
    const sMixerConfigurationSettings configuration = cChannelModelConfiguration::Current()->MixerConfiguration();
    return configuration.mMonoFXSends + configuration.mStereoFXSends;
}

// A negative result means the channel has no pre-amp: Cell then shows an empty cell and
// SetPreAmpPair writes nothing.
int cSceneSafesTableModel::InputPreAmp(UBYTE channel) const { return mNetObject->InputPreAmp(channel); }

int cSceneSafesTableModel::MixPreAmp(UBYTE mix) const { return mNetObject->MixPreAmp(mix); }

int cSceneSafesTableModel::PartnerPreAmp(int preAmp)
{
    // A stereo strip's second side takes the next pre-amp of the same kind of socket; none past the last one.
    const int partner = preAmp + 1;
    // Pre-amp 46 pairs with 47 and 48 with 49, while 47 and 51 end their runs and give -1.
    const bool sameKind = preAmp < kStageBoxPreAmps ? partner < kStageBoxPreAmps : partner < kPreAmps;
    return sameKind ? partner : -1;
}

// Flags belong to the pre-amp, not to the channel patched to it, so every strip fed by that
// pre-amp shows the change. Callers must therefore signal both the input and the mix bank.
void cSceneSafesTableModel::SetPreAmpPair(int preAmp, bool stereo, bool value)
{
    if (preAmp < 0)
    {
        return;
    }
    mNetObject->SetRemotePreAmpSafe(static_cast<UBYTE>(preAmp), value);
    const int partner = stereo ? PartnerPreAmp(preAmp) : -1;
    if (partner >= 0)
    {
        mNetObject->SetRemotePreAmpSafe(static_cast<UBYTE>(partner), value);
    }
}

// The table is flat, so a valid parent has no children. Inputs, mixes and FX sends follow the
// configuration; the other banks have a fixed number of rows.
int cSceneSafesTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
    {
        return 0;
    }
    switch (mCurrentType)
    {
    case INPUTS:
        return static_cast<int>(CurrentInputStrips().size());
    case FX_SENDS:
        return FXSendRows();
    case FX_RETURNS:
        return kFXReturns;
    case MIXES:
        return static_cast<int>(CurrentMixStrips().size());
    case DCAS:
        return kDCAs;
    case SOFT_KEYS:
        return mSoftKeys;
    case MIDI_STRIPS:
        return kMIDIStrips;
    case FX_UNITS:
        return kFXUnits;
    default:
        return 0;
    }
}

int cSceneSafesTableModel::columnCount(const QModelIndex& parent) const
{
    // The range check also protects the index into kColumns. OTHERS passes it and gets 0 columns.
    if (parent.isValid() || mCurrentType < INPUTS || mCurrentType > OTHERS)
    {
        return 0;
    }
    return kColumns[mCurrentType];
}

// An invalid QVariant means that the cell does not exist, which is different from false: no
// pre-amp behind the strip, a mix without pan, or a position out of range. setData relies on this
// difference to refuse edits of empty mix cells.
QVariant cSceneSafesTableModel::Cell(eSafeType type, int row, int column) const
{
    if (row < 0 || column < 0 || type < INPUTS || type >= OTHERS || column >= kColumns[type])
    {
        return QVariant();
    }
    const UBYTE kind = static_cast<UBYTE>(column);
    const UBYTE number = static_cast<UBYTE>(row);
    switch (type)
    {
    case INPUTS:
    {
        const std::vector<sStrip> strips = CurrentInputStrips();
        if (row >= static_cast<int>(strips.size()))
        {
            return QVariant();
        }
        // From here on the strip's own number counts, not the row: linked pairs above it make the
        // two differ.
        const UBYTE channel = strips[row].mNumber;
        if (kind == kPreampKind)
        {
            const int preAmp = InputPreAmp(channel);
            return preAmp < 0 ? QVariant() : QVariant(mNetObject->GetRemotePreAmpSafe(static_cast<UBYTE>(preAmp)));
        }
        return mNetObject->GetInputChannelSafe(kind, channel);
    }
    case MIXES:
    {
        const std::vector<sStrip> strips = CurrentMixStrips();
        if (row >= static_cast<int>(strips.size()))
        {
            return QVariant();
        }
        const UBYTE mix = strips[row].mNumber;
        if (kind == kPreampKind)
        {
            const int preAmp = MixPreAmp(mix);
            return preAmp < 0 ? QVariant() : QVariant(mNetObject->GetRemotePreAmpSafe(static_cast<UBYTE>(preAmp)));
        }
        if (kind == kPanKind && mNetObject->IsPanless(mix))
        {
            return QVariant();
        }
        return mNetObject->GetMixChannelSafe(kind, mix);
    }
    case FX_SENDS:
        return mNetObject->GetFXSendSafe(kind, number);
    case FX_RETURNS:
        // One row stands for a stereo return of two channels, so row 3 reads channel 6. setData
        // writes both 6 and 7, which lets the first side speak for the pair.
        return mNetObject->GetFXReturnSafe(kind, static_cast<UBYTE>(2 * row));
    case DCAS:
        return mNetObject->GetDCASafe(kind, number);
    case SOFT_KEYS:
        return mNetObject->GetSoftkeySafe(number);
    case MIDI_STRIPS:
        return mNetObject->GetMIDISafe(kind, number);
    case FX_UNITS:
        return mNetObject->GetFXUnitSafe(0, number);
    default:
        return QVariant();
    }
}

// The role is ignored, so a request for any role gets the bare flag; the delegate or view has to
// decide how it looks.
QVariant cSceneSafesTableModel::data(const QModelIndex& index, int) const
{
    if (!index.isValid() || index.row() >= rowCount())
    {
        return QVariant();
    }
    return Cell(mCurrentType, index.row(), index.column());
}

// Writes one cell and returns false, with nothing changed or signalled, when the index is out of
// range or the mix cell is empty. The rows and columns are checked first because the strip lists
// below are indexed without a check of their own.
bool cSceneSafesTableModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
    {
        return false;
    }
    const bool flag = value.toBool();
    const int row = index.row();
    const UBYTE kind = static_cast<UBYTE>(index.column());
    const UBYTE number = static_cast<UBYTE>(row);
    switch (mCurrentType)
    {
    case INPUTS:
    {
        const sStrip strip = CurrentInputStrips()[row];
        beginResetModel();
        if (kind == kPreampKind)
        {
            SetPreAmpPair(InputPreAmp(strip.mNumber), strip.mStereo, flag);
        }
        else
        {
            mNetObject->SetInputChannelSafe(kind, strip.mNumber, flag);
            if (strip.mStereo)
            {
                // A linked pair has a single row, so the second channel must be kept equal to the
                // first.
                mNetObject->SetInputChannelSafe(kind, static_cast<UBYTE>(strip.mNumber + 1), flag);
            }
        }
        endResetModel();
        emit InputSafeChanged();
        // The same pre-amp may also feed a mix, whose bank has to hear of the change too.
        if (kind == kPreampKind)
        {
            emit MixSafeChanged();
        }
        break;
    }
    case MIXES:
    {
        // Refuses before beginResetModel, since a return between begin and end would leave the
        // reset open.
        if (!data(index).isValid())
        {
            return false;
        }
        const sStrip strip = CurrentMixStrips()[row];
        beginResetModel();
        if (kind == kPreampKind)
        {
            SetPreAmpPair(MixPreAmp(strip.mNumber), strip.mStereo, flag);
        }
        else
        {
            mNetObject->SetMixChannelSafe(kind, strip.mNumber, flag);
        }
        endResetModel();
        emit MixSafeChanged();
        if (kind == kPreampKind)
        {
            emit InputSafeChanged();
        }
        break;
    }
    case FX_SENDS:
        beginResetModel();
        mNetObject->SetFXSendSafe(kind, number, flag);
        endResetModel();
        break;
    case FX_RETURNS:
        beginResetModel();
        mNetObject->SetFXReturnSafe(kind, static_cast<UBYTE>(2 * row), flag);
        mNetObject->SetFXReturnSafe(kind, static_cast<UBYTE>(2 * row + 1), flag);
        endResetModel();
        break;
    case DCAS:
        beginResetModel();
        mNetObject->SetDCASafe(kind, number, flag);
        endResetModel();
        break;
    case SOFT_KEYS:
        beginResetModel();
        mNetObject->SetSoftkeySafe(number, flag);
        endResetModel();
        break;
    case MIDI_STRIPS:
        beginResetModel();
        mNetObject->SetMIDISafe(kind, number, flag);
        endResetModel();
        break;
    case FX_UNITS:
        beginResetModel();
        mNetObject->SetFXUnitSafe(0, number, flag);
        endResetModel();
        break;
    default:
        return false;
    }
    // Inputs and mixes have already signalled above, with the second bank added for a pre-amp
    // edit.
    if (mCurrentType != INPUTS && mCurrentType != MIXES)
    {
        EmitBankSignal(mCurrentType);
    }
    emit dataChanged(index, index);
    return true;
}

// The column must be below columnCount(), which headerData checks before it calls; the lookup at
// the end has no check.
QString cSceneSafesTableModel::ColumnText(int column) const
{
    const char* const* texts = nullptr;
    switch (mCurrentType)
    {
    case INPUTS:
        texts = kInputColumns;
        break;
    case FX_SENDS:
        texts = kFXSendColumns;
        break;
    case FX_RETURNS:
        texts = kFXReturnColumns;
        break;
    case MIXES:
        texts = kMixColumns;
        break;
    case DCAS:
        texts = kDCAColumns;
        break;
    case SOFT_KEYS:
        return QCoreApplication::translate(kHeaderContext, "Softkey", "Table header label");
    case MIDI_STRIPS:
        texts = kMIDIColumns;
        break;
    case FX_UNITS:
        texts = kFXUnitColumns;
        break;
    default:
        return QString();
    }
    return QCoreApplication::translate(kHeaderContext, texts[column]);
}

// Expects a row below rowCount(), as headerData ensures. The default number, row + 1, serves the
// banks whose rows are numbered straight through.
QString cSceneSafesTableModel::RowLabel(int row) const
{
    eChannelStripType type = STRIP_NONE;
    int number = row + 1;
    switch (mCurrentType)
    {
    case INPUTS:
    {
        const sStrip strip = CurrentInputStrips()[row];
        type = strip.mType;
        number = strip.mLabelNumber;
        break;
    }
    case FX_SENDS:
    {
        const int mono = cChannelModelConfiguration::Current()->MixerConfiguration().mMonoFXSends;
        type = row < mono ? STRIP_MONO_FX_SEND : STRIP_STEREO_FX_SEND;
        // Mono sends come first and the numbering restarts for the stereo ones: with four mono
        // sends, row 3 is mono 4 and row 5 is stereo 2.
        number = row < mono ? row + 1 : row - mono + 1;
        break;
    }
    case FX_RETURNS:
        type = STRIP_FX_RETURN;
        break;
    case MIXES:
    {
        const sStrip strip = CurrentMixStrips()[row];
        type = strip.mType;
        number = strip.mLabelNumber;
        break;
    }
    case DCAS:
        type = STRIP_DCA;
        break;
    case MIDI_STRIPS:
        type = STRIP_MIDI_STRIP;
        break;
    case FX_UNITS:
        return tr("%1 %2", "Table row label - %1:Channel type, %2:Channel number")
            .arg(cUICommonTr::tr("FX"))
            .arg(number);
    case SOFT_KEYS:
        return tr("Soft %1", "Table row label").arg(number);
    default:
        return QString();
    }
    return tr("%1 %2", "Table row label - %1:Channel type, %2:Channel number")
        .arg(cOruUIUtility::GetChannelTypeName(type, true, false))
        .arg(number);
}

// Scans the bank's full range rather than its rows, so the second side of a pair and a channel
// without a row count as well.
bool cSceneSafesTableModel::IsColumnSet(int column) const
{
    const UBYTE kind = static_cast<UBYTE>(column);
    auto any = [](int count, const std::function<bool(UBYTE)>& flag) {
        for (int i = 0; i < count; ++i)
        {
            if (flag(static_cast<UBYTE>(i)))
            {
                return true;
            }
        }
        return false;
    };
    const cSceneSafesNetObject* safes = mNetObject;
    switch (mCurrentType)
    {
    case INPUTS:
        return any(kInputChannels, [&](UBYTE c) { return safes->GetInputChannelSafe(kind, c); });
    case FX_SENDS:
        return any(kFXSends, [&](UBYTE s) { return safes->GetFXSendSafe(kind, s); });
    case FX_RETURNS:
        return any(kFXReturnChannels, [&](UBYTE c) { return safes->GetFXReturnSafe(kind, c); });
    case MIXES:
        return any(kMixChannels, [&](UBYTE m) { return safes->GetMixChannelSafe(kind, m); });
    case DCAS:
        return any(kDCAs, [&](UBYTE d) { return safes->GetDCASafe(kind, d); });
    case SOFT_KEYS:
        return any(mSoftKeys, [&](UBYTE k) { return safes->GetSoftkeySafe(k); });
    case MIDI_STRIPS:
        return any(kMIDIStrips, [&](UBYTE s) { return safes->GetMIDISafe(kind, s); });
    case FX_UNITS:
        return any(kFXUnits, [&](UBYTE u) { return safes->GetFXUnitSafe(0, u); });
    default:
        return false;
    }
}

bool cSceneSafesTableModel::IsRowSet(int row) const
{
    const int columns = columnCount();
    if (mCurrentType == INPUTS || mCurrentType == FX_RETURNS || mCurrentType == MIXES)
    {
        // Every kind of the row's number, whatever the cell's rule for an empty cell.
        for (int column = 0; column < columns; ++column)
        {
            const UBYTE kind = static_cast<UBYTE>(column);
            bool set = false;
            if (mCurrentType == INPUTS)
            {
                set = mNetObject->GetInputChannelSafe(kind, CurrentInputStrips()[row].mNumber);
            }
            else if (mCurrentType == MIXES)
            {
                set = mNetObject->GetMixChannelSafe(kind, CurrentMixStrips()[row].mNumber);
            }
            else
            {
                // Same doubling as in Cell: the even channel of the pair answers for the row.
                set = mNetObject->GetFXReturnSafe(kind, static_cast<UBYTE>(2 * row));
            }
            if (set)
            {
                return true;
            }
        }
        return false;
    }
    for (int column = 0; column < columns; ++column)
    {
        if (Cell(mCurrentType, row, column).toBool())
        {
            return true;
        }
    }
    return false;
}

// Packs two things into one display value: the heading text and "1" or "0" for whether any flag in
// that column or row is set. The header view has to take the list apart, so the order and the two
// marks are a contract with it.
QVariant cSceneSafesTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
    {
        return QVariant();
    }
    if (orientation == Qt::Horizontal)
    {
        if (section >= columnCount())
        {
            return QVariant();
        }
        return QStringList{ColumnText(section), IsColumnSet(section) ? "1" : "0"};
    }
    if (section >= rowCount())
    {
        return QVariant();
    }
    return QStringList{RowLabel(section), IsRowSet(section) ? "1" : "0"};
}

void cSceneSafesTableModel::EmitBankSignal(eSafeType type)
{
    switch (type)
    {
    case INPUTS:
        emit InputSafeChanged();
        break;
    case FX_SENDS:
        emit FXSendSafeChanged();
        break;
    case FX_RETURNS:
        emit FXReturnSafeChanged();
        break;
    case MIXES:
        emit MixSafeChanged();
        break;
    case DCAS:
        emit DCASafeChanged();
        break;
    case SOFT_KEYS:
        emit SoftkeySafeChanged();
        break;
    case MIDI_STRIPS:
        emit MIDIStripSafeChanged();
        break;
    case FX_UNITS:
        emit FXSafeChanged();
        break;
    case OTHERS:
        emit OtherSafeChanged();
        break;
    }
}

// Writes the strip's sides one by one. Kind 0 is left out of the loop because the pre-amp flag is
// kept under the pre-amp's number, not the channel's.
void cSceneSafesTableModel::WriteInputStrip(const sStrip& strip, bool value)
{
    for (int side = 0; side < (strip.mStereo ? 2 : 1); ++side)
    {
        const UBYTE channel = static_cast<UBYTE>(strip.mNumber + side);
        for (UBYTE kind = 1; kind < kColumns[INPUTS]; ++kind)
        {
            mNetObject->SetInputChannelSafe(kind, channel, value);
        }
        // Passes false for stereo because the loop visits each side and looks up that side's own
        // pre-amp; no partner has to be derived.
        SetPreAmpPair(InputPreAmp(channel), false, value);
    }
}

void cSceneSafesTableModel::WriteMixStrip(const sStrip& strip, bool value)
{
    for (int side = 0; side < (strip.mStereo ? 2 : 1); ++side)
    {
        const UBYTE mix = static_cast<UBYTE>(strip.mNumber + side);
        for (UBYTE kind = 1; kind < kColumns[MIXES]; ++kind)
        {
            mNetObject->SetMixChannelSafe(kind, mix, value);
        }
        SetPreAmpPair(MixPreAmp(mix), false, value);
    }
}

// Sets or clears a whole bank, whichever bank the table shows, inside a single reset. An unknown
// type is logged and dropped before the reset begins.
void cSceneSafesTableModel::SetAllOfSafeType(eSafeType type, bool value)
{
    if (type < INPUTS || type > OTHERS)
    {
        LOG_ERROR("Unknown Safe Type %d", static_cast<int>(type));
        return;
    }
    beginResetModel();
    switch (type)
    {
    case INPUTS:
        for (const sStrip& strip : CurrentInputStrips())
        {
            WriteInputStrip(strip, value);
            // Both signals go out because the strip's pre-amp flags are shared between the two
            // banks; the common signal at the end names only one.
            emit InputSafeChanged();
            emit MixSafeChanged();
        }
        break;
    case FX_SENDS:
        // Sends are written only as far as the configuration has them, returns and the fixed banks
        // over their full range.
        SetEveryFlag(mNetObject, &cSceneSafesNetObject::SetFXSendSafe, FXSendRows(), kColumns[FX_SENDS], value);
        break;
    case FX_RETURNS:
        SetEveryFlag(mNetObject, &cSceneSafesNetObject::SetFXReturnSafe, kFXReturnChannels, kColumns[FX_RETURNS],
                     value);
        break;
    case MIXES:
        for (const sStrip& strip : CurrentMixStrips())
        {
            WriteMixStrip(strip, value);
            emit MixSafeChanged();
            emit InputSafeChanged();
        }
        break;
    case DCAS:
        SetEveryFlag(mNetObject, &cSceneSafesNetObject::SetDCASafe, kDCAs, kColumns[DCAS], value);
        break;
    case SOFT_KEYS:
        for (UBYTE key = 0; key < mSoftKeys; ++key)
        {
            mNetObject->SetSoftkeySafe(key, value);
        }
        break;
    case MIDI_STRIPS:
        SetEveryFlag(mNetObject, &cSceneSafesNetObject::SetMIDISafe, kMIDIStrips, kColumns[MIDI_STRIPS], value);
        break;
    case FX_UNITS:
        SetEveryFlag(mNetObject, &cSceneSafesNetObject::SetFXUnitSafe, kFXUnits, kColumns[FX_UNITS], value);
        break;
    case OTHERS:
        for (int other = 0; other < cSceneSafesNetObject::OTHER_SAFE_TYPES; ++other)
        {
            mNetObject->SetOtherSafe(other, value);
        }
        break;
    }
    // Sent before the reset closes, so a directly connected slot already reads the new flags from
    // the net object while the views have yet to reload.
    EmitBankSignal(type);
    endResetModel();
}

// Goes through SetAllOfSafeType bank by bank, so each bank brings its own reset and its own
// signals. The loop needs the enum values to run without a gap from INPUTS to OTHERS.
void cSceneSafesTableModel::SetAllSafes(bool value)
{
    for (int type = INPUTS; type <= OTHERS; ++type)
    {
        SetAllOfSafeType(static_cast<eSafeType>(type), value);
    }
}

// Takes one flag as a sample for the bank: the first kind of the first item, or the trim of
// channel 0 for inputs and mixes, whose first column is the pre-amp. OTHERS gives false.
bool cSceneSafesTableModel::GetFirstSafeOfCurrentType() const
{
    switch (mCurrentType)
    {
    case INPUTS:
        return mNetObject->GetInputChannelSafe(kTrimKind, 0);
    case MIXES:
        return mNetObject->GetMixChannelSafe(kTrimKind, 0);
    case SOFT_KEYS:
        return mNetObject->GetSoftkeySafe(0);
    case FX_SENDS:
        return mNetObject->GetFXSendSafe(0, 0);
    case FX_RETURNS:
        return mNetObject->GetFXReturnSafe(0, 0);
    case DCAS:
        return mNetObject->GetDCASafe(0, 0);
    case MIDI_STRIPS:
        return mNetObject->GetMIDISafe(0, 0);
    case FX_UNITS:
        return mNetObject->GetFXUnitSafe(0, 0);
    default:
        return false;
    }
}

// Works for any bank, not just the shown one, and stops at the first flag found. Like IsColumnSet
// it covers the full ranges, so flags of channels without a row count too.
bool cSceneSafesTableModel::IsAnySafeOfTypeSet(eSafeType type) const
{
    auto any = [](int kinds, int count, const std::function<bool(UBYTE, UBYTE)>& flag) {
        for (int kind = 0; kind < kinds; ++kind)
        {
            for (int i = 0; i < count; ++i)
            {
                if (flag(static_cast<UBYTE>(kind), static_cast<UBYTE>(i)))
                {
                    return true;
                }
            }
        }
        return false;
    };
    const cSceneSafesNetObject* safes = mNetObject;
    switch (type)
    {
    case INPUTS:
        return any(kColumns[INPUTS], kInputChannels, [&](UBYTE k, UBYTE c) { return safes->GetInputChannelSafe(k, c); });
    case FX_SENDS:
        return any(kColumns[FX_SENDS], kFXSends, [&](UBYTE k, UBYTE s) { return safes->GetFXSendSafe(k, s); });
    case FX_RETURNS:
        return any(kColumns[FX_RETURNS], kFXReturnChannels,
                   [&](UBYTE k, UBYTE c) { return safes->GetFXReturnSafe(k, c); });
    case MIXES:
        return any(kColumns[MIXES], kMixChannels, [&](UBYTE k, UBYTE m) { return safes->GetMixChannelSafe(k, m); });
    case DCAS:
        return any(kColumns[DCAS], kDCAs, [&](UBYTE k, UBYTE d) { return safes->GetDCASafe(k, d); });
    case SOFT_KEYS:
        return any(1, mSoftKeys, [&](UBYTE, UBYTE key) { return safes->GetSoftkeySafe(key); });
    case MIDI_STRIPS:
        return any(2, kMIDIStrips, [&](UBYTE k, UBYTE s) { return safes->GetMIDISafe(k, s); });
    case FX_UNITS:
        return any(1, kFXUnits, [&](UBYTE, UBYTE u) { return safes->GetFXUnitSafe(0, u); });
    case OTHERS:
        // The kind count is a literal 1 because kColumns holds 0 for OTHERS, and with 0 the outer
        // loop would never run and the answer would always be false.
        return any(1, cSceneSafesNetObject::OTHER_SAFE_TYPES, [&](UBYTE, UBYTE o) { return safes->GetOtherSafe(o); });
    default:
        return false;
    }
}
