// "Dimension Chorus" (program 37, routine 30): a chorus with a mode selector and an insert/send-return switch.

#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
const sFXInitWord kInitialisation[] = {
    FX_POINTER_TABLE_START,
    FXAddressX(FX_AREA_PT, 1, FX_AREA_T),
    FXAddressX(FX_AREA_PT, 2, FX_AREA_M7),
    FXAddressX(FX_AREA_PT, 3, FX_AREA_M2),
    FXAddressX(FX_AREA_PT, 4, FX_AREA_M3),
    FXAddressX(FX_AREA_PT, 5, FX_AREA_M4),
    FXAddressX(FX_AREA_PT, 6, FX_AREA_M5),
    FXAddressX(FX_AREA_PT, 7, FX_AREA_M6),
    FXWordX(FX_AREA_PT, 8, 0),
    FXWordX(FX_AREA_PT, 9, 0),
    FXWordX(FX_AREA_PT, 10, 0),
    FXWordX(FX_AREA_PT, 11, 0),
    FXWordX(FX_AREA_PT, 12, 0),
};
constexpr SLONG kFirstArea[] = {279,      0,        279,      0x800000, 279,      384, 17,
                                384,      17,       0x259DB2, -8,       8,        static_cast<SLONG>(0xFFD730E8u),
                                0x100000, 0x071C71, 0x2CE147, -8,       8,        0x3D1062};
// Q+3 starts at 0x7FFFFF, which is the insert setting of the switch; Q+4 and Q+5 start at about
// -0.45 and +0.45 of full scale (0xFFC66667 is -0x399999).
constexpr SLONG kSecondArea[] = {240, 0x299999, 0x299999, 0x7FFFFF, static_cast<SLONG>(0xFFC66667u), 0x399999, 0, 0};

// The words of each mode, in the order Y:Q+0, Y:P+0, Y:P+5, Y:P+7, Y:Q+4, Y:Q+5; mode 0 leaves P+5 and P+7.
struct sMode
{
    SLONG mDepth;
    SLONG mDelay;
    // One value serves both P+5 and P+7, so six words need just five fields.
    SLONG mSpread;
    SLONG mMix;
    SLONG mFeedback;
};
// The row index is the mode itself. Negative words are sign-extended: 0xFFC00001 is -0x3FFFFF,
// about -0.5 of the 24-bit full scale, against 0x399999, about 0.45.
constexpr sMode kModes[6] = {
    {163, 104, 0, 0, 0},
    {1200, 122, 320, static_cast<SLONG>(0xFFC00001u), 0x399999},
    {1680, 157, 181, static_cast<SLONG>(0xFFC00001u), 0x399999},
    {1440, 244, 181, static_cast<SLONG>(0xFFC00001u), 0x399999},
    {960, 279, 197, static_cast<SLONG>(0xFFB33334u), 0x4CCCCC},
    {1440, 286, 320, static_cast<SLONG>(0xFF99999Bu), 0x666665},
};

// Declares no data of its own: results go to the driver passed in, so one instance can serve
// several units. The mode and the switch write separate words, so their changes can arrive in
// either order.
class cDimensionChorusConversions : public cFXEffectConversions
{
public:
    void Initialise(cFXManagerNetObject&, cFXManagerDriver& driver, ULONG) const override
    {
        WriteFXInitWords(driver, kInitialisation);
        WriteFXRunY(driver, FX_AREA_P, 0, kFirstArea);
        WriteFXRunY(driver, FX_AREA_Q, 0, kSecondArea);
    }

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        const ULONG type = parameter.mParameterType;
        cFXValues values(unit);
        if (type == IFX_PARAM_DIMENSION_MODE)
        {
            const int mode = values.Step(IFX_PARAM_DIMENSION_MODE);
            // Consumed before the checks, so a rejected value is taken too and the words keep
            // their earlier contents.
            values.ConsumeAll();
            // Step is called without limits, so the range of kModes has to be enforced here; mode
            // 6 is consumed but writes nothing.
            if (values.Valid() && mode >= 0 && mode <= 5)
            {
                const sMode& row = kModes[mode];
                driver.WriteY(FX_AREA_Q, 0, row.mDepth);
                driver.WriteY(FX_AREA_P, 0, row.mDelay);
                // Mode 0 keeps whatever P+5 and P+7 hold: 384 straight after Initialise, or 320
                // when mode 1 came before.
                if (mode != 0)
                {
                    driver.WriteY(FX_AREA_P, 5, row.mSpread);
                    driver.WriteY(FX_AREA_P, 7, row.mSpread);
                }
                driver.WriteY(FX_AREA_Q, 4, row.mMix);
                driver.WriteY(FX_AREA_Q, 5, row.mFeedback);
            }
        }
        else if (type == IFX_PARAM_DIMENSION_INSERT_SEND_RETURN)
        {
            const int sendReturn = values.Step(IFX_PARAM_DIMENSION_INSERT_SEND_RETURN);
            values.ConsumeAll();
            if (values.Valid())
            {
                driver.WriteY(FX_AREA_Q, 3, sendReturn != 0 ? 0 : cFXManagerDriver::kUnityWord);
            }
        }
        else
        {
            LOG_ERROR("No Dimension parameters handled: param type 0x%X", static_cast<unsigned>(type));
            // An unknown type is logged and still consumed, with the sub-type it came with.
            unit.ConsumeParameter(type, parameter.mParameterSubType);
        }
    }
};
} // namespace

const cFXEffectConversions& FXDimensionChorusConversions()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const cDimensionChorusConversions conversions;
    return conversions;
}
