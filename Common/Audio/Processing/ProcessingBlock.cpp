/*
 * Sends an incoming message through up to four stages: the shared status methods, load defaults,
 * the block's own parameters and finally the network object's handler. The driver below passes
 * whole-block requests on to its parameter object and turns signed words into DSP memory writes.
 * Those requests use the block unchecked, so Adopt has to come first; without a DSP the writes
 * simply do nothing.
 */
#include "Common/Audio/Processing/ProcessingBlock.h"

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/StatusMethods.h"

cProcessingBlock::cProcessingBlock(const char* name, UWORD numberOfParameters, bool tick,
                                   cBatteryBackedSRAMManager* sram, UWORD firstValidityWord,
                                   UWORD secondValidityWord)
    : cProcessingNetObject(name, numberOfParameters, tick)
    , mRegions(sram, name)
    , mValidity(firstValidityWord, secondValidityWord)
{
}

void cProcessingBlock::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMethods(
            message, [this] { return IsRecallBlocked(); }, [this, message] { SetStatus(message); },
            [this, message] {
                // The reply is built in the object's own control message, so its length is known
                // only after WriteStatus has run.
                const UWORD length = WriteStatus(&mControlMessage);
                SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, length);
            }))
    {
        return;
    }
    switch (message->mMethod)
    {
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        if (AnswersLoadDefaults())
        {
            LoadDefaults();
            return;
        }
        break;
    default:
        // Methods below PARAMETER_BASE never reach HandleParameter; a parameter it refuses falls
        // through to the base handler.
        if (message->mMethod >= PARAMETER_BASE && HandleParameter(message))
        {
            return;
        }
        break;
    }
    cNetObject::EntrypointMessage(message);
}

void cProcessingBlock::SetSceneSafe(UBYTE flag)
{
    // Only the copy in use is written: a flag set before TakeSceneSafeRegion stays in mSceneSafe
    // and is not read afterwards.
    if (mSceneSafeInMemory)
    {
        mStoredSceneSafe = flag != 0 ? 1 : 0;
    }
    else
    {
        mSceneSafe = flag != 0;
    }
}

void cProcessingBlock::SetRecallFilter(UBYTE flag)
{
    mRecallFilter = flag != 0;
}

bool cProcessingBlock::IsSceneSafe() const
{
    return mSceneSafeInMemory ? mStoredSceneSafe.Get() != 0 : mSceneSafe;
}

void cProcessingBlock::DriverLoadDefaults()
{
    SetSceneSafe(0);
    SetRecallFilter(0);
    LoadDefaults();
}

void cProcessingBlock::TakeSceneSafeRegion()
{
    // The region is taken before the switch, so no access goes to the stored flag until it has its
    // place.
    mStoredSceneSafe.Take(mRegions);
    mSceneSafeInMemory = true;
}

cProcessingDriver::cProcessingDriver(cDSPM5637x* dsp)
    : mDSP(dsp)
{
    if (!dsp)
    {
        LOG_ERROR("Processing driver without a DSP: its words will not be written");
    }
}

cProcessingDriver::~cProcessingDriver()
{
    DeleteNetObject();
}

void cProcessingDriver::Adopt(cProcessingBlock* block)
{
    // One object under two types: mBlock serves the calls here, mNetObject the base driver.
    mBlock = block;
    mNetObject = block;
}

void cProcessingDriver::LoadDefaults()
{
    mBlock->DriverLoadDefaults();
}

void cProcessingDriver::SetSceneSafe(UBYTE flag)
{
    mBlock->SetSceneSafe(flag);
}

void cProcessingDriver::SetRecallFilter(UBYTE flag)
{
    mBlock->SetRecallFilter(flag);
}

void cProcessingDriver::WriteX(ULONG address, SLONG value) const
{
    if (mDSP)
    {
        mDSP->WriteULONGXMem(address, static_cast<ULONG>(value));
    }
}

void cProcessingDriver::WriteY(ULONG address, SLONG value) const
{
    if (mDSP)
    {
        mDSP->WriteULONGYMem(address, static_cast<ULONG>(value));
    }
}

void cProcessingDriver::LoadMailbox(ULONG mailbox, ULONG target, const SLONG words[5]) const
{
    if (mDSP)
    {
        ULONG unsignedWords[cDSPM5637x::kMailboxWords];
        for (int i = 0; i < cDSPM5637x::kMailboxWords; ++i)
        {
            // The cast keeps the bit pattern, so -2 goes out as 0xFFFFFFFE.
            unsignedWords[i] = static_cast<ULONG>(words[i]);
        }
        mDSP->LoadXMemMailbox(mailbox, unsignedWords, target);
    }
}

void cProcessingDriver::LoadBiquad(ULONG mailbox, ULONG target, const SLONG coefficients[5]) const
{
    // Reverses the order: 10, 20, 30, 40, 50 is loaded as 50, 40, 30, 20, 10.
    const SLONG words[5] = {coefficients[4], coefficients[3], coefficients[2], coefficients[1], coefficients[0]};
    LoadMailbox(mailbox, target, words);
}
