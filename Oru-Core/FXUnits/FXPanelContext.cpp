/*
 * Builds row contexts for a panel and finds the context that governs a widget by climbing its
 * parents until one carries a context.
 */
#include "Oru-Core/FXUnits/FXPanelContext.h"

#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"

#include <QWidget>

sFormRowContext sFXPanelContext::Rows(const QByteArray& prefix, int number) const
{
    sFormRowContext context;
    context.mPrefix = prefix;
    context.mNumber = number;
    context.mManager = mEncoder;
    return context;
}

const sFXPanelContext& sFXPanelContext::Of(const QWidget* widget)
{
    // Static, so the returned reference stays valid when no carrier is found.
    static const sFXPanelContext kNone;
    for (const QWidget* on = widget; on; on = on->parentWidget())
    {
        if (const auto* carrier = dynamic_cast<const cFXPanelContextCarrier*>(on))
        {
            return carrier->GetPanelContext();
        }
    }
    return kNone;
}
