/*
 * Latches start-up completion; the atomic exchange lets one caller emit the signal, however many
 * threads arrive together.
 */
#include "Oru-Core/Support/StartupEnquiries.h"

cStartupEnquiries* cStartupEnquiries::Instance()
{
    static cStartupEnquiries* const instance = new cStartupEnquiries;
    return instance;
}

void cStartupEnquiries::SetComplete()
{
    if (mComplete.exchange(true, std::memory_order_acq_rel))
    {
        return;
    }
    emit AllEnquiriesComplete();
}
