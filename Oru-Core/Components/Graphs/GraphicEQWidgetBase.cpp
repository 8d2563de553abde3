/*
 * Connects a graphic-EQ display to the network through a driver that the display's base creates
 * and owns. The driver checks a message's length, unpacks it and calls the matching virtual on its
 * display, where the defaults here only log an error. It holds a plain pointer back to the
 * display, so the base deletes it in its own destructor.
 */
#include "Oru-Core/Components/Graphs/GraphicEQWidgetBase.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

cGraphicEQWidgetBase::~cGraphicEQWidgetBase()
{
    // Held across the delete, because the driver's destructor unregisters it and drops its
    // parameter links.
    cRegistryLocker lock;
    delete mDriver;
    mDriver = nullptr;
}

void cGraphicEQWidgetBase::SetBypassed(bool)
{
    LOG_ERROR("cGraphicEQWidgetBase::SetBypassed() not implemented! Override in subclass");
}

void cGraphicEQWidgetBase::SetGraphData(int, SLONG, SLONG, SLONG, SLONG, SLONG)
{
    LOG_ERROR("cGraphicEQWidgetBase::SetGraphData() not implemented! Override in subclass");
}

void cGraphicEQWidgetBase::RequestInvalidateGraph()
{
    LOG_ERROR("cGraphicEQWidgetBase::RequestGraphRedraw() not implemented! Override in subclass");
}

void cGraphicEQWidgetBase::CreateGraphicEQDriver(const char* name, UBYTE bands)
{
    // A second call keeps the first driver, even if the name or band count differs.
    if (mDriver)
    {
        return;
    }
    cRegistryLocker lock;
    // The constructor calls SetWidgetName before mDriver is assigned, so GetGraphicEQDriver still
    // returns null inside that call.
    mDriver = new cGraphicEQWidgetDriver(name, bands, this);
}

// For example, 31 bands give 31 x 4 + 7 = 131 parameters.
cGraphicEQWidgetDriver::cGraphicEQWidgetDriver(const char* name, UBYTE bands, cGraphicEQWidgetBase* widget)
    : cNetObject(name, static_cast<UWORD>(bands * 4 + 7), false, false)
    , mWidget(widget)
    , mBands(bands)
{
    mWidget->SetWidgetName(name);
}

cGraphicEQWidgetDriver::~cGraphicEQWidgetDriver()
{
    Unregister();
    ForgetParameterLinksOf(GetName());
}

void cGraphicEQWidgetDriver::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case M_BYPASS:
        // The byte is the EQ's in switch, as the channel selector sends it: an EQ switched out is bypassed.
        if (RequireLength(message, 1))
        {
            mWidget->SetBypassed(message->GetUBYTE(0) == 0);
        }
        break;
    case M_FLAT_SWITCH:
        LOG_ERROR("Graphic EQ Widget M_GEQ_FLAT_SWITCH NOT IMPLEMENTED");
        break;
    case M_GRAPHIC_SET:
        LOG_ERROR("Graphic EQ Widget M_GEQ_GRAPHIC_SET NOT IMPLEMENTED");
        break;
    case M_BAND_DATA:
        if (RequireLength(message, kBandRecordLength))
        {
            // The coefficients start at bytes 1, 5, 9, 13 and 17, so the last ends at byte 21, the
            // length checked above.
            mWidget->SetGraphData(message->GetUBYTE(0), message->GetSLONG(1), message->GetSLONG(5),
                                  message->GetSLONG(9), message->GetSLONG(13), message->GetSLONG(17));
        }
        break;
    case M_INVALIDATE:
        mWidget->RequestInvalidateGraph();
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}
