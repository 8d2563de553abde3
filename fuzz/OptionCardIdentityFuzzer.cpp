// Fuzz target: the identity the card in the option-card slot answers, scripted into the simulated board, read
// by the option-card manager as the engine core does at its start (only when port pin 16 reads 1), which then
// creates the card's driver (configuring the card's FPGA where it has one) and its objects; the clock source
// selector and the option card's identity object take the identity as the engine hands it on.
//
// The input: the identity byte, the number of reads that answer 0 first (low 3 bits), the number of reads the
// manager makes at most (low 3 bits, plus 1), a flag byte (bit 0: the slot is empty; bit 1: the clock runs
// from the card).
//
// Besides the sanitizers, the run checks that the manager reads no more often than allowed, that it keeps the
// identity of the first read that is not 0 (0 when none is), that no read follows once it has one or gave up,
// and that the identity object publishes what the manager read.

#include "EngineFuzzRig.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/ClockSourceSelector.h"
#include "Common/Audio/IO/OptionCardManager.h"
#include "Common/Audio/IO/OptionCardNetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <cstdint>
#include <memory>

const FuzzTarget::tStart FuzzTarget::kStart = &EngineFuzz::Start;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    cEngineRig& rig = EngineFuzz::Rig();
    rig.OpenSRAM(true);
    const UBYTE identity = input.Byte();
    const int zeroReads = input.Byte() & 0x07;
    const int attempts = (input.Byte() & 0x07) + 1;
    const UBYTE flags = input.Byte();
    const bool fitted = (flags & 0x01) == 0;
    if (fitted)
    {
        rig.mBoard.SetOptionCard(identity, zeroReads);
    }
    else
    {
        rig.mBoard.RemoveOptionCard();
    }
    cOptionCardManager::SetIdentityAttempts(attempts);

    std::unique_ptr<cOptionCardManager> cards;
    if (rig.mManager->USBGetPortPin(cBoardSimulator::kPinOptionCardPresent))
    {
        if (!fitted)
        {
            FuzzSupport::Fail("an empty slot reads as fitted");
        }
        cards = std::make_unique<cOptionCardManager>(rig.mManager.get(), *rig.mSRAM);
        const bool answers = identity != 0 && zeroReads < attempts;
        if (cards->GetOptionCardId() != (answers ? identity : 0))
        {
            FuzzSupport::Fail("the manager kept another identity than the card answered");
        }
        const int expectedReads = answers ? zeroReads + 1 : attempts;
        if (rig.mBoard.OptionCardIdentityReads() != expectedReads)
        {
            FuzzSupport::Fail("the manager read the identity a wrong number of times");
        }
        cards->CreateCardObjects();
        rig.FlushDSP();
        if (rig.mBoard.OptionCardIdentityReads() != expectedReads)
        {
            FuzzSupport::Fail("the manager read the identity again after it had it or gave up");
        }
    }
    const UBYTE cardType = cards ? cards->GetOptionCardId() : 0;

    auto clock = std::make_unique<cClockSourceSelectorDriver>(rig.mManager.get(), rig.mSRAM.get(), cardType);
    clock->SetClockSource((flags & 0x02) ? CLOCK_SOURCE_OPTION_CARD : CLOCK_SOURCE_INTERNAL);
    rig.FlushDSP();
    auto card = std::make_unique<cOptionCardNetObject>(cardType);
    auto screen = std::make_unique<cRecordingListener>("Fuzz Screen", 16);
    AddParameterLink(ObjectName(OBJECT_OPTION_CARD_NET_OBJECT), sOptionCardParameters::P_IDENTITY, "Fuzz Screen",
                     PARAMETER_BASE, false, false, true);
    for (int tick = 0; tick < 3 && GetSystemBuilder()->IsLinking(); ++tick)
    {
        PostActionTick();
        FuzzSupport::Drain();
    }
    FuzzSupport::Drain();
    const std::vector<cKivNetMessage> published = screen->WithMethod(PARAMETER_BASE);
    if (published.size() != 1 || published[0].GetLength() != 1 || published[0].GetUBYTE(0) != cardType)
    {
        FuzzSupport::Fail("the identity object did not publish the identity read");
    }

    screen.reset();
    card.reset();
    clock.reset();
    cards.reset();
    FuzzSupport::Drain();
    rig.FlushDSP();
    FuzzSupport::ForgetRun();
    rig.mBoard.RemoveOptionCard();
}
