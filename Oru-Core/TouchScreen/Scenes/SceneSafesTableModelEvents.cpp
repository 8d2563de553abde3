// The scene safes table's header toggles, its reports of arriving flags and its following of the configurations.

#include "Oru-Core/TouchScreen/Scenes/SceneSafesTableModel.h"

#include "KivNet/Core/RegistryRouter.h"

namespace
{
// These counts bound the column toggles and are independent of the number of rows on screen. The
// FX return count is in channels, two to a row, so 16 covers eight rows.
constexpr UBYTE kInputChannels = 48;
constexpr UBYTE kFXSends = 8;
constexpr UBYTE kFXReturnChannels = 16;
constexpr UBYTE kDCAs = 16;
constexpr UBYTE kMIDIStrips = 32;
constexpr UBYTE kFXUnits = 8;
using tSafes = cSceneSafesNetObject;

// A header touch on a column of flags: the first flag of that kind turned over, and the others of the count with it.
void ToggleColumn(tSafes* object, bool (tSafes::*get)(UBYTE, UBYTE) const, void (tSafes::*set)(UBYTE, UBYTE, bool),
                  UBYTE kind, UBYTE count)
{
    // The new value is fixed before the loop, because the first pass overwrites the flag it was
    // read from. With flags 1, 0, 1 the value is false and all three end up clear; with 0, 1, 1
    // all three end up set.
    const bool value = !(object->*get)(kind, 0);
    for (UBYTE index = 0; index < count; ++index)
    {
        (object->*set)(kind, index, value);
    }
}
} // namespace

// Kinds other than the pre-amp are stored per input channel and go through the plain column
// toggle. Pre-amp flags are stored per pre-amp, so that column has to be walked strip by strip to
// find which pre-amps are in use.
void cSceneSafesTableModel::ToggleInputColumn(int column)
{
    const UBYTE kind = static_cast<UBYTE>(column);
    if (kind != kPreampKind)
    {
        ToggleColumn(mNetObject, &tSafes::GetInputChannelSafe, &tSafes::SetInputChannelSafe, kind, kInputChannels);
        return;
    }
    bool haveReference = false;
    bool value = false;
    for (const sStrip& strip : CurrentInputStrips())
    {
        const int preAmp = InputPreAmp(strip.mNumber);
        // A strip without a pre-amp is passed over before the reference is taken, so it can't
        // decide the new value. If the first strip has none and the second strip's flag is set,
        // the value becomes false for every strip that has one.
        if (preAmp < 0)
        {
            continue;
        }
        if (!haveReference)
        {
            value = !mNetObject->GetRemotePreAmpSafe(static_cast<UBYTE>(preAmp));
            haveReference = true;
        }
        SetPreAmpPair(preAmp, strip.mStereo, value);
        // Both banks are signalled because a pre-amp flag is not tied to one bank: input channels
        // and mix channels each look up their pre-amp in the same set of flags.
        emit InputSafeChanged();
        emit MixSafeChanged();
    }
}

void cSceneSafesTableModel::ToggleMixColumn(int column)
{
    const UBYTE kind = static_cast<UBYTE>(column);
    const std::vector<sStrip> strips = CurrentMixStrips();
    if (kind != kPreampKind)
    {
        const bool value = !mNetObject->GetMixChannelSafe(kind, 0);
        for (int row = 0; row < static_cast<int>(strips.size()); ++row)
        {
            // An invalid cell means the strip has no flag of this kind, so nothing is written for
            // it. Asking Cell keeps the toggle in step with what the table shows.
            if (Cell(MIXES, row, column).isValid())
            {
                mNetObject->SetMixChannelSafe(kind, strips[row].mNumber, value);
            }
        }
        return;
    }
    bool haveReference = false;
    bool value = false;
    for (const sStrip& strip : strips)
    {
        // Each side of a stereo strip looks up its own pre-amp, so one side can have one while the
        // other has none. A stereo strip with number 4 asks for mixes 4 and 5; the first pre-amp
        // found in the whole column sets the value for all.
        for (int side = 0; side < (strip.mStereo ? 2 : 1); ++side)
        {
            const int preAmp = MixPreAmp(static_cast<UBYTE>(strip.mNumber + side));
            if (preAmp < 0)
            {
                continue;
            }
            if (!haveReference)
            {
                value = !mNetObject->GetRemotePreAmpSafe(static_cast<UBYTE>(preAmp));
                haveReference = true;
            }
            mNetObject->SetRemotePreAmpSafe(static_cast<UBYTE>(preAmp), value);
            emit InputSafeChanged();
            emit MixSafeChanged();
        }
    }
}

// Toggles a whole column of the shown bank. The writes go to the net object between the start and
// end of a model reset, so views read the cells again afterwards; a column out of range is ignored
// before the reset begins.
void cSceneSafesTableModel::HorizontalHeaderClicked(int column)
{
    if (column < 0 || column >= columnCount())
    {
        return;
    }
    const UBYTE kind = static_cast<UBYTE>(column);
    beginResetModel();
    switch (mCurrentType)
    {
    case INPUTS:
        ToggleInputColumn(column);
        break;
    case MIXES:
        ToggleMixColumn(column);
        break;
    case FX_SENDS:
        ToggleColumn(mNetObject, &tSafes::GetFXSendSafe, &tSafes::SetFXSendSafe, kind, kFXSends);
        break;
    case FX_RETURNS:
        ToggleColumn(mNetObject, &tSafes::GetFXReturnSafe, &tSafes::SetFXReturnSafe, kind, kFXReturnChannels);
        break;
    case DCAS:
        ToggleColumn(mNetObject, &tSafes::GetDCASafe, &tSafes::SetDCASafe, kind, kDCAs);
        break;
    case MIDI_STRIPS:
        ToggleColumn(mNetObject, &tSafes::GetMIDISafe, &tSafes::SetMIDISafe, kind, kMIDIStrips);
        break;
    case FX_UNITS:
        // The kind is passed as 0 whatever the column, as the row toggle and the arriving reports
        // for this bank also do.
        ToggleColumn(mNetObject, &tSafes::GetFXUnitSafe, &tSafes::SetFXUnitSafe, 0, kFXUnits);
        break;
    case SOFT_KEYS:
    {
        // Soft keys look at every flag instead of only the first: the column is cleared only if
        // all are set. With three of four set, the fourth is set too; a second touch then clears
        // all four. With no keys, neither loop runs.
        bool all = true;
        for (UBYTE key = 0; key < mSoftKeys; ++key)
        {
            all = all && mNetObject->GetSoftkeySafe(key);
        }
        for (UBYTE key = 0; key < mSoftKeys; ++key)
        {
            mNetObject->SetSoftkeySafe(key, !all);
        }
        break;
    }
    default:
        break;
    }
    endResetModel();
    EmitBankSignal(mCurrentType);
    const int rows = rowCount();
    // An empty bank has no last row to point at, since rows - 1 would be -1.
    if (rows > 0)
    {
        emit dataChanged(index(0, column), index(rows - 1, column));
    }
}

// Toggles every flag of one row. One reference flag is read first and its opposite is written
// across the row, so a mixed row becomes uniform instead of each cell flipping by itself.
void cSceneSafesTableModel::VerticalHeaderClicked(int row)
{
    if (row < 0 || row >= rowCount())
    {
        return;
    }
    const UBYTE number = static_cast<UBYTE>(row);
    beginResetModel();
    switch (mCurrentType)
    {
    case INPUTS:
    {
        const sStrip strip = CurrentInputStrips()[row];
        const int preAmp = InputPreAmp(strip.mNumber);
        // The pre-amp flag is the reference when the strip has one, otherwise the trim flag is. A
        // strip with its pre-amp flag set and trim clear therefore has its flags cleared, not set.
        const bool reference = preAmp >= 0 ? mNetObject->GetRemotePreAmpSafe(static_cast<UBYTE>(preAmp))
                                           : mNetObject->GetInputChannelSafe(kTrimKind, strip.mNumber);
        WriteInputStrip(strip, !reference);
        emit InputSafeChanged();
        emit MixSafeChanged();
        break;
    }
    case MIXES:
    {
        const sStrip strip = CurrentMixStrips()[row];
        const int preAmp = MixPreAmp(strip.mNumber);
        const bool value = !(preAmp >= 0 ? mNetObject->GetRemotePreAmpSafe(static_cast<UBYTE>(preAmp))
                                         : mNetObject->GetMixChannelSafe(kTrimKind, strip.mNumber));
        for (int column = 0; column < columnCount(); ++column)
        {
            // Kinds that this strip lacks are skipped, which also keeps a pre-amp number of -1
            // from being used where the pre-amp cell is invalid.
            if (!Cell(MIXES, row, column).isValid())
            {
                continue;
            }
            if (column == kPreampKind)
            {
                SetPreAmpPair(preAmp, false, value);
            }
            else
            {
                mNetObject->SetMixChannelSafe(static_cast<UBYTE>(column), strip.mNumber, value);
            }
        }
        emit MixSafeChanged();
        emit InputSafeChanged();
        break;
    }
    case FX_SENDS:
    {
        const bool value = !mNetObject->GetFXSendSafe(0, number);
        for (UBYTE kind = 0; kind < columnCount(); ++kind)
        {
            mNetObject->SetFXSendSafe(kind, number, value);
        }
        break;
    }
    case FX_RETURNS:
    {
        // A row stands for a pair of channels: row 3 covers channels 6 and 7. The even channel's
        // first flag decides, and both channels get the same value so that the pair stays equal.
        const UBYTE channel = static_cast<UBYTE>(2 * row);
        const bool value = !mNetObject->GetFXReturnSafe(0, channel);
        for (UBYTE kind = 0; kind < columnCount(); ++kind)
        {
            mNetObject->SetFXReturnSafe(kind, channel, value);
            mNetObject->SetFXReturnSafe(kind, static_cast<UBYTE>(channel + 1), value);
        }
        break;
    }
    case DCAS:
    {
        const bool value = !mNetObject->GetDCASafe(0, number);
        for (UBYTE kind = 0; kind < columnCount(); ++kind)
        {
            mNetObject->SetDCASafe(kind, number, value);
        }
        break;
    }
    case MIDI_STRIPS:
    {
        const bool value = !mNetObject->GetMIDISafe(0, number);
        mNetObject->SetMIDISafe(0, number, value);
        mNetObject->SetMIDISafe(1, number, value);
        break;
    }
    case SOFT_KEYS:
        mNetObject->SetSoftkeySafe(number, !mNetObject->GetSoftkeySafe(number));
        break;
    case FX_UNITS:
        mNetObject->SetFXUnitSafe(0, number, !mNetObject->GetFXUnitSafe(0, number));
        break;
    default:
        break;
    }
    endResetModel();
    // The Inputs and Mixes cases have already emitted their signals above, both of them because of
    // the shared pre-amps.
    if (mCurrentType != INPUTS && mCurrentType != MIXES)
    {
        EmitBankSignal(mCurrentType);
    }
    const int columns = columnCount();
    if (columns > 0)
    {
        emit dataChanged(index(row, 0), index(row, columns - 1));
    }
}

void cSceneSafesTableModel::InputConfigurationChanged()
{
    if (mCurrentType == INPUTS)
    {
        // No strip list is kept in the model, so there is nothing to update between the two calls;
        // the reset alone makes views ask for rows and cells again.
        beginResetModel();
        endResetModel();
    }
}

void cSceneSafesTableModel::MixerConfigurationChanged()
{
    {
        // The old net object is deleted and its pointer cleared under the registry lock, and the
        // inner scope releases the lock before CreateNetObject runs.
        cRegistryLocker lock;
        delete mNetObject;
        mNetObject = nullptr;
    }
    CreateNetObject();
    // The new net object starts without a link, so the stored manager name is used to link it
    // again. The name is empty until a manager has been linked, and then there is nothing to
    // restore.
    if (mManagerName[0] != '\0')
    {
        cRegistryLocker lock;
        mNetObject->AddLinkCommands(mManagerName);
    }
    if (mCurrentType == FX_SENDS || mCurrentType == MIXES)
    {
        beginResetModel();
        endResetModel();
    }
}

void cSceneSafesTableModel::Post(std::function<void()> call)
{
    mPostedCalls->Post(std::move(call));
}

// Reports that run before the first full set of safes has arrived are dropped. Otherwise the
// bank's signal is emitted even when the bank is not shown or the row is -1, so callers may pass
// -1 for a flag without a cell.
void cSceneSafesTableModel::Refresh(eSafeType type, int row, int column)
{
    if (!mReady)
    {
        return;
    }
    if (mCurrentType == type && row >= 0 && row < rowCount() && column >= 0 && column < columnCount())
    {
        emit dataChanged(index(row, column), index(row, column));
        emit headerDataChanged(Qt::Horizontal, column, column);
        emit headerDataChanged(Qt::Vertical, row, row);
    }
    EmitBankSignal(type);
}

void cSceneSafesTableModel::AllSafesReceived()
{
    Post([this] {
        // Set inside the posted call, so the flag changes on the same thread that reads it in
        // Refresh. Every bank is then signalled, as the whole set arrived at once.
        mReady = true;
        emit InputSafeChanged();
        emit FXSafeChanged();
        emit FXReturnSafeChanged();
        emit FXSendSafeChanged();
        emit MixSafeChanged();
        emit DCASafeChanged();
        emit OtherSafeChanged();
        emit SoftkeySafeChanged();
        emit MIDIStripSafeChanged();
    });
}

void cSceneSafesTableModel::InputChannelSafeUpdated(UBYTE kind, UBYTE channel, UBYTE)
{
    // The flag's value is not passed on, because cells are read from the net object. The strips
    // are looked up when the call runs, so the row fits the configuration of that moment; it stays
    // -1 if no strip has this channel number.
    Post([this, kind, channel] {
        int row = -1;
        const std::vector<sStrip> strips = CurrentInputStrips();
        for (int r = 0; r < static_cast<int>(strips.size()); ++r)
        {
            row = strips[r].mNumber == channel ? r : row;
        }
        Refresh(INPUTS, row, kind);
    });
}

void cSceneSafesTableModel::FXUnitSafeUpdated(UBYTE, UBYTE unit, UBYTE)
{
    Post([this, unit] { Refresh(FX_UNITS, unit, 0); });
}

void cSceneSafesTableModel::FXReturnSafeUpdated(UBYTE kind, UBYTE fxReturn, UBYTE)
{
    Post([this, kind, fxReturn] {
        // Both channels of a pair share a row, and while this bank is shown only the even one
        // refreshes it: channel 6 gives row 3, channel 7 is ignored. With another bank shown,
        // either one leads just to the signal.
        if (mCurrentType == FX_RETURNS && fxReturn % 2 == 1)
        {
            return;
        }
        Refresh(FX_RETURNS, fxReturn / 2, kind);
    });
}

void cSceneSafesTableModel::FXSendSafeUpdated(UBYTE kind, UBYTE send, UBYTE)
{
    Post([this, kind, send] { Refresh(FX_SENDS, send, kind); });
}

void cSceneSafesTableModel::MixChannelSafeUpdated(UBYTE kind, UBYTE mix, UBYTE)
{
    Post([this, kind, mix] {
        int row = -1;
        const std::vector<sStrip> strips = CurrentMixStrips();
        for (int r = 0; r < static_cast<int>(strips.size()); ++r)
        {
            const sStrip& strip = strips[r];
            // Either number of a stereo strip leads to its row: with number 4, reports for mixes 4
            // and 5 both refresh the same cell.
            row = strip.mNumber == mix || (strip.mStereo && strip.mNumber + 1 == mix) ? r : row;
        }
        Refresh(MIXES, row, kind);
    });
}

void cSceneSafesTableModel::DCASafeUpdated(UBYTE kind, UBYTE dca, UBYTE)
{
    Post([this, kind, dca] { Refresh(DCAS, dca, kind); });
}

void cSceneSafesTableModel::OtherSafeUpdated(UBYTE, UBYTE)
{
    // This bank's flags have no cell here, so the row and column of -1 leave only the bank's
    // signal.
    Post([this] { Refresh(OTHERS, -1, -1); });
}

void cSceneSafesTableModel::SoftkeySafeUpdated(UBYTE key, UBYTE)
{
    Post([this, key] { Refresh(SOFT_KEYS, key, 0); });
}

void cSceneSafesTableModel::MIDISafeUpdated(UBYTE kind, UBYTE strip, UBYTE)
{
    Post([this, kind, strip] { Refresh(MIDI_STRIPS, strip, kind == 1 ? 1 : 0); });
}

void cSceneSafesTableModel::RemotePreAmpSafeUpdated(UBYTE, UBYTE)
{
    // The report names a pre-amp, not a strip, so the whole pre-amp column is refreshed instead of
    // searching for the rows that use it. Both bank signals follow whichever bank is shown.
    Post([this] {
        if (!mReady)
        {
            return;
        }
        const int rows = rowCount();
        if ((mCurrentType == INPUTS || mCurrentType == MIXES) && rows > 0)
        {
            emit dataChanged(index(0, kPreampKind), index(rows - 1, kPreampKind));
            emit headerDataChanged(Qt::Horizontal, kPreampKind, kPreampKind);
        }
        emit InputSafeChanged();
        emit MixSafeChanged();
    });
}
