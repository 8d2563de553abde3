/*
 * Stores a gain and five filter coefficients for each band of a graphic equaliser and loads the
 * coefficients into the DSP. The coefficients arrive ready-made in messages or a status; nothing
 * here calculates them from the gain, which is kept and reported but not sent to the DSP. Changes
 * are stored first, and the loading methods then read them back from the store. Parameter messages
 * carry a coefficient in four bytes, while the status packs it into three and is compared with the
 * stored values so that only differing bands are reloaded.
 */
#include "Common/Audio/Processing/GraphicEQ.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UBYTE kStatusVersion = 2;
// A two-byte gain and five coefficients of three bytes: 2 + 5 * 3 = 17.
constexpr UWORD kStatusBandLength = 17;
constexpr SLONG kUnityWord = 0x7FFFFF;
} // namespace

// The coefficients LoadDefaults gives to every band. The fourth and fifth words are the negatives
// of the second and third, so the set has to be changed as a whole. The casts are needed because
// the two negative words, written in hex, are unsigned constants too large for SLONG.
const SLONG cGraphicEq::kFlatBand[5] = {0x100000, static_cast<SLONG>(0xFFE9AED0), 0x06827D, 0x165130,
                                        static_cast<SLONG>(0xFFF97D83)};

// The gain takes two bytes at the offset and the coefficients follow at +2, +6, +10, +14 and +18,
// 22 bytes in all. Read must keep to the same layout.
void sGEQBand::Write(cKivNetMessage* message, SLONG offset) const
{
    message->SetUWORD(mGain, offset);
    for (int i = 0; i < 5; ++i)
    {
        message->SetSLONG(mCoefficients[i], offset + 2 + 4 * i);
    }
}

void sGEQBand::Read(const cKivNetMessage* message, SLONG offset)
{
    mGain = message->GetUWORD(offset);
    for (int i = 0; i < 5; ++i)
    {
        mCoefficients[i] = message->GetSLONG(offset + 2 + 4 * i);
    }
}

cGraphicEq::cGraphicEq(const char* name, UBYTE numberOfBands, cGraphicEqDriver* driver,
                       cBatteryBackedSRAMManager* sram)
    : cProcessingBlock(name, static_cast<UWORD>(numberOfBands + 7), false, sram, kFirstValidityWord,
                       kSecondValidityWord)
    , mDriver(driver)
    , mNumberOfBands(numberOfBands)
{
    UseParameterTable(kParameters, numberOfBands);
    mValidity.TakeFirst(mRegions);
    // Five words in a row for a band, so band 3 starts at index 15. The load into the DSP uses the
    // same spacing.
    mCoefficients.Take(mRegions, 5u * numberOfBands);
    mGains.Take(mRegions, numberOfBands);
    mIn.Take(mRegions);
    mType.Take(mRegions);
    TakeSceneSafeRegion();
    // Kept values still have to be loaded; on a reset DriverLoadDefaults does the loading through
    // LoadDefaults.
    if (mValidity.TakeSecondOrReset(mRegions, [&] { DriverLoadDefaults(); }))
    {
        LoadAll();
    }
}

cGraphicEq::~cGraphicEq()
{
    Unregister();
}

sGEQBand cGraphicEq::GetBand(UBYTE band) const
{
    sGEQBand values;
    // A band out of range gives back the values as constructed, without touching the store.
    if (band < mNumberOfBands)
    {
        values.mGain = mGains.Get(band);
        for (int i = 0; i < 5; ++i)
        {
            values.mCoefficients[i] = mCoefficients.Get(5u * band + i);
        }
    }
    return values;
}

// Changes the store alone: the caller must pass a band below mNumberOfBands and load it afterwards
// for the change to be heard.
void cGraphicEq::StoreBand(UBYTE band, const sGEQBand& values)
{
    mGains.Set(band, values.mGain);
    for (int i = 0; i < 5; ++i)
    {
        mCoefficients.Set(5u * band + i, values.mCoefficients[i]);
    }
}

void cGraphicEq::LoadBand(UBYTE band) const
{
    // The temporary band lasts until this call returns, so the driver may use the pointer during
    // the call but must not keep it.
    mDriver->LoadBand(band, GetBand(band).mCoefficients);
}

void cGraphicEq::LoadAll() const
{
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        LoadBand(band);
    }
    mDriver->WriteIn(mIn != 0);
}

void cGraphicEq::LoadDefaults()
{
    sGEQBand flat;
    for (int i = 0; i < 5; ++i)
    {
        flat.mCoefficients[i] = kFlatBand[i];
    }
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        StoreBand(band, flat);
    }
    mIn = 0;
    LoadAll();
    // One message for all bands stands in for a separate one per band.
    NotifyParameter(M_ALL_BANDS);
}

void cGraphicEq::DriverLoadDefaults()
{
    SetSceneSafe(0);
    SetRecallFilter(0);
    // Set before LoadDefaults, whose all-bands notification also covers the type. LoadDefaults
    // called by itself leaves the type unchanged.
    mType = 0;
    LoadDefaults();
}

// Each is passed on as it came; a band is kept and loaded, all bands are kept and loaded with In and the type.
const cGraphicEq::tRow cGraphicEq::kParameterRows[] = {
    tRow::Kept<&cGraphicEq::mIn, &cGraphicEq::WriteIn>(kIn, PARAMETER_PASSED_ON),
    tRow::Bytes(
        kAllBands, PARAMETER_PASSED_ON,
        [](cGraphicEq& eq, UWORD, const cKivNetMessage& message) { return eq.TakeAllBands(message); },
        [](const cGraphicEq& eq, UWORD, cKivNetMessage& message) {
            // Byte 0 is In, byte 1 the type, and the bands follow from byte 2. TakeAllBands reads
            // the same layout, so the two must change together.
            message.SetLength(AllBandsLength(eq.mNumberOfBands));
            message.SetUBYTE(eq.mIn, 0);
            message.SetUBYTE(eq.mType, 1);
            for (UBYTE band = 0; band < eq.mNumberOfBands; ++band)
            {
                eq.GetBand(band).Write(&message, 2 + sGEQBand::kLength * band);
            }
        }),
    tRow::Kept<&cGraphicEq::mType>(kType, PARAMETER_PASSED_ON).Accepting([](const cGraphicEq&, UWORD, SLONG type) {
        // Refuses a type at or above kTypes, so a single type message cannot store one.
        if (type >= kTypes)
        {
            LOG_ERROR("Unhandled GEQType(%d)", static_cast<int>(type));
            return false;
        }
        return true;
    }),
    tRow::Bytes(
        kBand, PARAMETER_PASSED_ON,
        [](cGraphicEq& eq, UWORD band, const cKivNetMessage& message) {
            sGEQBand values;
            values.Read(&message, 0);
            // The band must be stored before LoadBand, which takes its coefficients from the store
            // and not from the message.
            eq.StoreBand(static_cast<UBYTE>(band), values);
            eq.LoadBand(static_cast<UBYTE>(band));
            return true;
        },
        [](const cGraphicEq& eq, UWORD band, cKivNetMessage& message) {
            message.SetLength(sGEQBand::kLength);
            eq.GetBand(static_cast<UBYTE>(band)).Write(&message, 0);
        }),
};
const cParameterTable<cGraphicEq> cGraphicEq::kParameters(cGraphicEq::kParameterRows);

void cGraphicEq::WriteIn() const
{
    mDriver->WriteIn(mIn != 0);
}

bool cGraphicEq::TakeAllBands(const cKivNetMessage& message)
{
    // Checked before anything is stored, so a message of the wrong length leaves all bands as they
    // were.
    if (!RequireLength(&message, AllBandsLength(mNumberOfBands)))
    {
        return false;
    }
    // The trip through bool leaves just two possible stored values for In.
    mIn = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
    mType = message.GetUBYTE(1);
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        sGEQBand values;
        values.Read(&message, 2 + sGEQBand::kLength * band);
        StoreBand(band, values);
    }
    LoadAll();
    return true;
}

void cGraphicEq::SetStatus(const cKivNetMessage* message)
{
    const UWORD bandsLength = static_cast<UWORD>(kStatusBandLength * mNumberOfBands);
    // With 10 bands the band data is 170 bytes, so version 1 has 172 bytes (version, bands, In)
    // and version 2 has 173, with the type at the end.
    const int version = AcceptStatus(
        message, {{1, static_cast<UWORD>(bandsLength + 2)}, {2, static_cast<UWORD>(bandsLength + 3)}},
        "Version number mismatch");
    if (version < 0)
    {
        return;
    }
    bool changed = false;
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        const SLONG offset = 1 + kStatusBandLength * band;
        const UWORD gain = message->GetUWORD(offset);
        // A new gain alone counts as a change to report, but needs no load because the DSP gets
        // only coefficients.
        if (gain != mGains.Get(band))
        {
            mGains.Set(band, gain);
            changed = true;
        }
        bool coefficientsDiffer = false;
        for (int i = 0; i < 5; ++i)
        {
            const SLONG coefficient = GetWord24(message, offset + 2 + 3 * i);
            if (coefficient != mCoefficients.Get(5u * band + i))
            {
                mCoefficients.Set(5u * band + i, coefficient);
                coefficientsDiffer = true;
            }
        }
        // The band is loaded once after its five words are compared, so the DSP is not given a
        // half-updated filter.
        if (coefficientsDiffer)
        {
            LoadBand(band);
            changed = true;
        }
    }
    // Brought to the stored form before the comparison, so another non-zero byte for "in" does not
    // look like a change.
    const UBYTE in = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(1 + bandsLength)));
    if (in != mIn)
    {
        mIn = in;
        mDriver->WriteIn(in != 0);
        changed = true;
    }
    // Version 1 has no type byte, so the type becomes 0 instead of keeping its previous value.
    const UBYTE type = version == 2 ? message->GetUBYTE(2 + bandsLength) : 0;
    if (type != mType)
    {
        mType = type;
        changed = true;
    }
    // However many values differ, one notification follows; a status equal to the stored values
    // sends none.
    if (changed)
    {
        NotifyParameter(M_ALL_BANDS);
    }
}

UWORD cGraphicEq::WriteStatus(cKivNetMessage* message)
{
    // The reply has the version 2 layout. With 10 bands it is 173 bytes, with In at 171 and the
    // type at 172.
    const UWORD length = static_cast<UWORD>(kStatusBandLength * mNumberOfBands + 3);
    message->SetLength(length);
    message->SetUBYTE(kStatusVersion, 0);
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        const SLONG offset = 1 + kStatusBandLength * band;
        const sGEQBand values = GetBand(band);
        message->SetUWORD(values.mGain, offset);
        for (int i = 0; i < 5; ++i)
        {
            SetWord24(message, values.mCoefficients[i], offset + 2 + 3 * i);
        }
    }
    message->SetUBYTE(mIn, length - 2);
    message->SetUBYTE(mType, length - 1);
    return length;
}

cGraphicEqDriver::cGraphicEqDriver(const char* name, UBYTE numberOfBands, cDSPM5637x* dsp, ULONG mailbox,
                                   ULONG blockBase, ULONG inPair, cBatteryBackedSRAMManager* sram)
    : cProcessingDriver(dsp)
    , mMailbox(mailbox)
    , mBlockBase(blockBase)
    , mInPair(inPair)
{
    // The three addresses must be set before this, as the block's constructor may load its bands
    // through the driver.
    mEQ = new cGraphicEq(name, numberOfBands, this, sram);
    Adopt(mEQ);
}

void cGraphicEqDriver::LoadBand(UBYTE band, const SLONG coefficients[5]) const
{
    // A band takes five words of the block: band 2 starts ten words after the base.
    LoadBiquad(mMailbox, mBlockBase + 5u * band, coefficients);
}

void cGraphicEqDriver::WriteIn(bool in) const
{
    // One word of the pair is at full scale and the other is 0. Here the first is the full one
    // when the equaliser is in, the reverse of the gate's pair.
    WriteY(mInPair, in ? kUnityWord : 0);
    WriteY(mInPair + 1, in ? 0 : kUnityWord);
}
