#include "Common/Audio/Processing/ParametricEQ.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UBYTE kStatusVersion = 1;
constexpr UWORD kStatusBandLength = 23;

// A default band: type, frequency code and the flat coefficient words c0 to c4 (a gain-0 bell pattern:
// c0 = 1/S, c3 = -c1, c4 = -c2).
struct sDefaultBand
{
    UBYTE mType;
    UWORD mFrequency;
    ULONG mCoefficients[5];
};

constexpr sDefaultBand kOneBand[] = {
    {PEQ_HIGH_PASS, 21398, {0x400000, 0xFF835BA1, 0x3CA696, 0x7CA45F, 0xFFC3596A}},
};
constexpr sDefaultBand kTwoBands[] = {
    {PEQ_HIGH_PASS, 16791, {0x400000, 0xFF81631D, 0x3E9D95, 0x7E9CE3, 0xFFC1626B}},
    {PEQ_LOW_PASS, 56622, {0x400000, 0x000064, 0xFFE8EEBA, 0xFFFFFF9C, 0x171146}},
};
constexpr sDefaultBand kFourBands[] = {
    {PEQ_BELL, 18327, {0x100000, 0xFFE02D41, 0x0FD30A, 0x1FD2BF, 0xFFF02CF6}},
    {PEQ_BELL, 26007, {0x100000, 0xFFE08FCA, 0x0F72F7, 0x1F7036, 0xFFF08D09}},
    {PEQ_BELL, 42798, {0x100000, 0xFFE71A22, 0x0A4B12, 0x18E5DE, 0xFFF5B4EE}},
    {PEQ_BELL, 52014, {0x100000, 0xFFF39A85, 0x045D07, 0x0C657B, 0xFFFBA2F9}},
};
constexpr sDefaultBand kEightBands[] = {
    {PEQ_LOW_SHELF, 18327, {0x100000, 0xFFE02D41, 0x0FD30A, 0x1FD2BF, 0xFFF02CF6}},
    {PEQ_BELL, 26007, {0x100000, 0xFFE08FCA, 0x0F72F7, 0x1F7036, 0xFFF08D09}},
    {PEQ_BELL, 42798, {0x100000, 0xFFE71A22, 0x0A4B12, 0x18E5DE, 0xFFF5B4EE}},
    {PEQ_BELL, 42798, {0x100000, 0xFFE71A22, 0x0A4B12, 0x18E5DE, 0xFFF5B4EE}},
    {PEQ_BELL, 42798, {0x100000, 0xFFE71A22, 0x0A4B12, 0x18E5DE, 0xFFF5B4EE}},
    {PEQ_BELL, 42798, {0x100000, 0xFFE71A22, 0x0A4B12, 0x18E5DE, 0xFFF5B4EE}},
    {PEQ_BELL, 42798, {0x100000, 0xFFE71A22, 0x0A4B12, 0x18E5DE, 0xFFF5B4EE}},
    {PEQ_HIGH_SHELF, 49643, {0x100000, 0xFFF39A85, 0x045D07, 0x0C657B, 0xFFFBA2F9}},
};

// The default table of a band count, or null (logged) for a count that has none.
const sDefaultBand* DefaultBands(UBYTE numberOfBands)
{
    switch (numberOfBands)
    {
    case 1:
        return kOneBand;
    case 2:
        return kTwoBands;
    case 4:
        return kFourBands;
    case 8:
        return kEightBands;
    default:
        LOG_ERROR("Unknown number of bands");
        return nullptr;
    }
}
} // namespace

void sPEQBand::WriteMessage(cKivNetMessage* message, UBYTE band) const
{
    message->SetLength(kMessageLength);
    message->SetUBYTE(band, 0);
    for (int i = 0; i < 5; ++i)
    {
        message->SetSLONG(mCoefficients[i], 1 + 4 * i);
    }
    message->SetSWORD(mGain, 21);
    message->SetUWORD(mFrequency, 23);
    message->SetUWORD(mWidth, 25);
    message->SetUBYTE(mType, 27);
    message->SetUBYTE(mBellForm, 28);
    message->SetUBYTE(0, 29);
}

void sPEQBand::ReadMessage(const cKivNetMessage* message)
{
    for (int i = 0; i < 5; ++i)
    {
        mCoefficients[i] = message->GetSLONG(1 + 4 * i);
    }
    mGain = message->GetSWORD(21);
    mFrequency = message->GetUWORD(23);
    mWidth = message->GetUWORD(25);
    mType = message->GetUBYTE(27);
    mBellForm = message->GetUBYTE(28);
}

void sPEQBand::WriteRecord(cKivNetMessage* message, SLONG offset) const
{
    for (int i = 0; i < 5; ++i)
    {
        message->SetSLONG(mCoefficients[i], offset + 4 * i);
    }
    message->SetSWORD(mGain, offset + 20);
    message->SetUWORD(mFrequency, offset + 22);
    message->SetUWORD(mWidth, offset + 24);
    message->SetUBYTE(mType, offset + 26);
    message->SetUBYTE(mBellForm, offset + 27);
}

void sPEQBand::ReadRecord(const cKivNetMessage* message, SLONG offset)
{
    for (int i = 0; i < 5; ++i)
    {
        mCoefficients[i] = message->GetSLONG(offset + 4 * i);
    }
    mGain = message->GetSWORD(offset + 20);
    mFrequency = message->GetUWORD(offset + 22);
    mWidth = message->GetUWORD(offset + 24);
    mType = message->GetUBYTE(offset + 26);
    mBellForm = message->GetUBYTE(offset + 27);
}

bool sPEQBand::SameUserValues(const sPEQBand& other) const
{
    return mGain == other.mGain && mFrequency == other.mFrequency && mWidth == other.mWidth &&
           mType == other.mType && mBellForm == other.mBellForm;
}

cParametricEQ::cParametricEQ(const char* name, UBYTE numberOfBands, cParametricEQDriver* driver,
                             cBatteryBackedSRAMManager* sram)
    : cProcessingBlock(name, kNumberOfParameters, false, sram, kFirstValidityWord, kSecondValidityWord)
    , mDriver(driver)
    , mNumberOfBands(numberOfBands)
{
    UseParameterTable(kParameters);
    mValidity.TakeFirst(mRegions);
    mCoefficients.Take(mRegions, 5u * numberOfBands);
    mGains.Take(mRegions, numberOfBands);
    mFrequencies.Take(mRegions, numberOfBands);
    mWidths.Take(mRegions, numberOfBands);
    mTypes.Take(mRegions, numberOfBands);
    mBellForms.Take(mRegions, numberOfBands);
    mBypass.Take(mRegions);
    if (mValidity.TakeSecondOrReset(mRegions, [&] { DriverLoadDefaults(); }))
    {
        for (UBYTE band = 0; band < mNumberOfBands; ++band)
        {
            LoadBand(band);
        }
    }
}

cParametricEQ::~cParametricEQ()
{
    Unregister();
}

sPEQBand cParametricEQ::GetBand(UBYTE band) const
{
    sPEQBand values;
    if (band >= mNumberOfBands)
    {
        return values;
    }
    for (int i = 0; i < 5; ++i)
    {
        values.mCoefficients[i] = mCoefficients.Get(5u * band + i);
    }
    values.mGain = mGains.Get(band);
    values.mFrequency = mFrequencies.Get(band);
    values.mWidth = mWidths.Get(band);
    values.mType = mTypes.Get(band);
    values.mBellForm = mBellForms.Get(band);
    return values;
}

void cParametricEQ::StoreBand(UBYTE band, const sPEQBand& values)
{
    for (int i = 0; i < 5; ++i)
    {
        mCoefficients.Set(5u * band + i, values.mCoefficients[i]);
    }
    mGains.Set(band, values.mGain);
    mFrequencies.Set(band, values.mFrequency);
    mWidths.Set(band, values.mWidth);
    mTypes.Set(band, values.mType);
    mBellForms.Set(band, values.mBellForm);
}

void cParametricEQ::LoadBand(UBYTE band) const
{
    SLONG coefficients[5];
    for (int i = 0; i < 5; ++i)
    {
        coefficients[i] = mCoefficients.Get(5u * band + i);
    }
    mDriver->LoadBand(band, coefficients);
}

void cParametricEQ::LoadDefaults()
{
    const sDefaultBand* defaults = DefaultBands(mNumberOfBands);
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        sPEQBand values;
        values.mWidth = kDefaultWidth;
        if (defaults)
        {
            values.mType = defaults[band].mType;
            values.mFrequency = defaults[band].mFrequency;
            for (int i = 0; i < 5; ++i)
            {
                values.mCoefficients[i] = static_cast<SLONG>(defaults[band].mCoefficients[i]);
            }
        }
        StoreBand(band, values);
        LoadBand(band);
    }
    mBypass = mNumberOfBands <= 2 ? 1 : 0;
    NotifyParameter(M_EQ_BYPASS);
    NotifyParameter(M_EQ_ALL_BANDS);
}

// A band message is taken, never told; all bands and the bypass are told and taken as they come (nothing of the
// bypass reaches the DSP: the intermediate sends flat coefficients for a bypassed EQ). Each is passed on.
const cParametricEQ::tRow cParametricEQ::kParameterRows[] = {
    tRow::Bytes(kBandSet, PARAMETER_PASSED_ON,
                [](cParametricEQ& eq, UWORD, const cKivNetMessage& message) { return eq.TakeBand(message); }),
    tRow::Bytes(
        kAllBands, PARAMETER_PASSED_ON,
        [](cParametricEQ& eq, UWORD, const cKivNetMessage& message) { return eq.TakeAllBands(message); },
        [](const cParametricEQ& eq, UWORD, cKivNetMessage& message) {
            message.SetLength(eq.AllBandsLength());
            for (UBYTE band = 0; band < eq.mNumberOfBands; ++band)
            {
                eq.GetBand(band).WriteRecord(&message, sPEQBand::kRecordLength * band);
            }
            message.SetUBYTE(eq.mBypass, sPEQBand::kRecordLength * eq.mNumberOfBands);
        }),
    tRow::Kept<&cParametricEQ::mBypass>(kBypass, PARAMETER_PASSED_ON),
};
const cParameterTable<cParametricEQ> cParametricEQ::kParameters(cParametricEQ::kParameterRows);

bool cParametricEQ::TakeBand(const cKivNetMessage& message)
{
    const UBYTE band = message.GetUBYTE(0);
    if (band >= mNumberOfBands)
    {
        LOG_ERROR("Parametric EQ Band number out-of-range = %d", band);
        return false;
    }
    sPEQBand values;
    values.ReadMessage(&message);
    StoreBand(band, values);
    LoadBand(band);
    return true;
}

bool cParametricEQ::TakeAllBands(const cKivNetMessage& message)
{
    if (!RequireLength(&message, AllBandsLength()))
    {
        return false;
    }
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        sPEQBand values;
        values.ReadRecord(&message, sPEQBand::kRecordLength * band);
        StoreBand(band, values);
        LoadBand(band);
    }
    mBypass = message.GetUBYTE(sPEQBand::kRecordLength * mNumberOfBands);
    return true;
}

void cParametricEQ::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, StatusLength()}}, "PEQ - Mismatch version numbers") < 0)
    {
        return;
    }
    bool changed = false;
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        const SLONG offset = 1 + kStatusBandLength * band;
        const sPEQBand stored = GetBand(band);
        sPEQBand received = stored;
        for (int i = 0; i < 5; ++i)
        {
            received.mCoefficients[i] = GetWord24(message, offset + 3 * i);
        }
        received.mGain = message->GetSWORD(offset + 15);
        received.mFrequency = message->GetUWORD(offset + 17);
        received.mWidth = message->GetUWORD(offset + 19);
        received.mType = message->GetUBYTE(offset + 21);
        received.mBellForm = message->GetUBYTE(offset + 22);
        bool coefficientsDiffer = false;
        for (int i = 0; i < 5; ++i)
        {
            coefficientsDiffer = coefficientsDiffer || received.mCoefficients[i] != stored.mCoefficients[i];
        }
        if (coefficientsDiffer || !received.SameUserValues(stored))
        {
            StoreBand(band, received);
            changed = true;
        }
        if (coefficientsDiffer)
        {
            LoadBand(band);
        }
    }
    const UBYTE bypass = message->GetUBYTE(1 + kStatusBandLength * mNumberOfBands);
    if (bypass != mBypass)
    {
        mBypass = bypass;
        changed = true;
    }
    if (changed)
    {
        NotifyParameter(M_EQ_BYPASS);
        NotifyParameter(M_EQ_ALL_BANDS);
    }
}

UWORD cParametricEQ::WriteStatus(cKivNetMessage* message)
{
    message->SetLength(StatusLength());
    message->SetUBYTE(kStatusVersion, 0);
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        const SLONG offset = 1 + kStatusBandLength * band;
        const sPEQBand values = GetBand(band);
        for (int i = 0; i < 5; ++i)
        {
            SetWord24(message, values.mCoefficients[i], offset + 3 * i);
        }
        message->SetSWORD(values.mGain, offset + 15);
        message->SetUWORD(values.mFrequency, offset + 17);
        message->SetUWORD(values.mWidth, offset + 19);
        message->SetUBYTE(values.mType, offset + 21);
        message->SetUBYTE(values.mBellForm, offset + 22);
    }
    message->SetUBYTE(mBypass, 1 + kStatusBandLength * mNumberOfBands);
    return StatusLength();
}

void cParametricEQ::UnknownParameterRequest(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter == M_EQ_BAND_SET)
    {
        LOG_ERROR("M_EQ_BAND_SET - Cannot by read");
        return;
    }
    cProcessingBlock::UnknownParameterRequest(connectionId, handle, method, parameter);
}

cParametricEQDriver::cParametricEQDriver(const char* name, UBYTE numberOfBands, cDSPM5637x* dsp, ULONG mailbox,
                                         ULONG blockBase, cBatteryBackedSRAMManager* sram)
    : cProcessingDriver(dsp)
    , mMailbox(mailbox)
    , mBlockBase(blockBase)
{
    mEQ = new cParametricEQ(name, numberOfBands, this, sram);
    Adopt(mEQ);
}

void cParametricEQDriver::LoadBand(UBYTE band, const SLONG coefficients[5]) const
{
    LoadBiquad(mMailbox, mBlockBase + 5u * band, coefficients);
}

cPEQAttributesNetObject::cPEQAttributesNetObject(const char* name, cBatteryBackedSRAMManager* sram,
                                                 bool defaultValue)
    : cProcessingBlock(name, kParameters.NumberOfParameters(), false, sram, kFirstValidityWord, kSecondValidityWord)
    , mDefault(defaultValue)
{
    UseParameterTable(kParameters);
    mValidity.TakeFirst(mRegions);
    mAllowFullRange.Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] { mAllowFullRange = BoolToUBYTE(mDefault); });
}

cPEQAttributesNetObject::~cPEQAttributesNetObject()
{
    Unregister();
}

void cPEQAttributesNetObject::LoadDefaults()
{
    mAllowFullRange = BoolToUBYTE(mDefault);
    NotifyParameter(P_ALLOW_FULL_RANGE);
}

const cPEQAttributesNetObject::tRow cPEQAttributesNetObject::kParameterRows[] = {
    tRow::Kept<&cPEQAttributesNetObject::mAllowFullRange>(kAllowFullRange, PARAMETER_PASSED_ON),
};
const cParameterTable<cPEQAttributesNetObject> cPEQAttributesNetObject::kParameters(
    cPEQAttributesNetObject::kParameterRows);

void cPEQAttributesNetObject::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{1, 2}}, "PEQ - Mismatch version numbers") < 0)
    {
        return;
    }
    cStatusReader reader(*message);
    reader.Skip(1);
    kParameters.ReadStatus(*this, reader);
}

UWORD cPEQAttributesNetObject::WriteStatus(cKivNetMessage* message)
{
    cStatusWriter writer(*message, 2);
    writer.Byte(1);
    kParameters.WriteStatus(*this, writer);
    return 2;
}
