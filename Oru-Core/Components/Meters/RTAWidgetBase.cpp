/*
 * Turns network messages into display calls. EntrypointMessage checks the method and the length,
 * then hands levels to NewMeterValue and peak changes to SetPeakBand or SetPeakBandShown, which
 * keep the state and call ShowPeakBand and HidePeakBand. The display owns its driver, and takes
 * the registry lock both to create and to delete it.
 */
#include "Oru-Core/Components/Meters/RTAWidgetBase.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <algorithm>

// The three fixed methods come before the bands, hence bands + 3: 31 bands make 34 methods, 0x1000
// to 0x1021.
cRTAWidgetDriver::cRTAWidgetDriver(const char* name, UBYTE bands, cRTAWidgetBase* display)
    : cNetObject(name, static_cast<UWORD>(bands + 3), false, false)
    , mBands(bands)
    , mDisplay(display)
{
}

cRTAWidgetDriver::~cRTAWidgetDriver()
{
    Unregister();
    ForgetParameterLinksOf(GetName()); // links still waiting for this driver would hold up the builder
}

void cRTAWidgetDriver::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (!mDisplay || method < M_BLOCK || method >= M_FIRST_BAND + mBands)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    switch (method)
    {
    case M_BLOCK:
        // The block must reach the peak byte as well as the last level: 31 bands fill bytes 0 to
        // 61 and the peak is byte 62, so 63 bytes are needed, and fewer bands need no less.
        if (!RequireLength(message, static_cast<UWORD>(std::max(2 * mBands, kBlockPeakBandOffset + 1))))
        {
            return;
        }
        for (UBYTE band = 0; band < mBands; ++band)
        {
            mDisplay->NewMeterValue(band, message->GetSWORD(2 * band));
        }
        mDisplay->SetPeakBand(message->GetUBYTE(kBlockPeakBandOffset));
        break;
    case M_PEAK_BAND:
        if (RequireLength(message, 1))
        {
            mDisplay->SetPeakBand(message->GetUBYTE(0));
        }
        break;
    case M_SHOW_PEAK_BAND:
        if (RequireLength(message, 1))
        {
            mDisplay->SetPeakBandShown(UBYTEToBool(message->GetUBYTE(0)));
        }
        break;
    // The range test above leaves only band methods here; 0x1005 is band 2.
    default:
        if (RequireLength(message, 2))
        {
            mDisplay->NewMeterValue(static_cast<UBYTE>(method - M_FIRST_BAND), message->GetSWORD(0));
        }
        break;
    }
}

cRTAWidgetBase::cRTAWidgetBase() = default;

cRTAWidgetBase::~cRTAWidgetBase()
{
    cRegistryLocker lock;
    delete mDriver;
    mDriver = nullptr;
}

void cRTAWidgetBase::NewMeterValue(UBYTE band, GAIN level)
{
    (void)band;
    (void)level;
    LOG_ERROR("cRTAWidgetBase::NewMeterValue() not implemented! Override in subclass");
}

void cRTAWidgetBase::ShowPeakBand(UBYTE band)
{
    (void)band;
    LOG_ERROR("cRTAWidgetBase::ShowPeakBand() not implemented! Override in subclass");
}

void cRTAWidgetBase::HidePeakBand(UBYTE band)
{
    (void)band;
    LOG_ERROR("cRTAWidgetBase::HidePeakBand() not implemented! Override in subclass");
}

void cRTAWidgetBase::CreateDriver(const QString& name, UBYTE bands)
{
    cRegistryLocker lock;
    if (mDriver)
    {
        LOG_ERROR("RTA driver of %s created twice; the first one stays", name.toLocal8Bit().constData());
        return;
    }
    const QByteArray driverName = QStringLiteral("%1 RTA Widget Driver").arg(name).toLocal8Bit();
    mDriver = new cRTAWidgetDriver(driverName.constData(), bands, this);
}

void cRTAWidgetBase::SetPeakBandShown(bool show)
{
    if (mPeakBandShown.load() == show)
    {
        return;
    }
    mPeakBandShown.store(show);
    const UBYTE band = mPeakBand.load();
    if (band == kNoBand)
    {
        return;
    }
    if (show)
    {
        ShowPeakBand(band);
    }
    else
    {
        HidePeakBand(band);
        // Forgetting the band makes the same band count as a change in SetPeakBand once the peak
        // is shown again.
        mPeakBand.store(kNoBand);
    }
}

void cRTAWidgetBase::SetPeakBand(UBYTE band)
{
    const UBYTE old = mPeakBand.load();
    // A band that arrives while the peak is hidden is dropped, not remembered.
    if (band == old || !mPeakBandShown.load())
    {
        return;
    }
    // For the first peak the old band is kNoBand, so an override of HidePeakBand is then called
    // with 255.
    HidePeakBand(old);
    mPeakBand.store(band);
    ShowPeakBand(band);
}
