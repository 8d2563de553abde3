#pragma once

// An effects engine on the simulated DSP board: a settable clock, "Monitor Manager" (a recording listener, where
// the units send their listen requests), "FX Global Tap Tempo" on DSP 11 and the drivers of the units a test
// asks for, created in unit order as the device manager creates them; a screen that sends messages and hears
// what it is linked to.

#include "Common/Audio/Effects/FXClock.h"
#include "Common/Audio/Effects/FXGlobalTapTempo.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EngineFixture.h"
#include "kit/FXStatusBytes.h"
#include "kit/RecordingListener.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class cFXFixture : public cEngineFixture
{
protected:
    static constexpr int kTickMs = 40;

    void SetUp() override
    {
        cEngineFixture::SetUp();
        mMonitorManager = std::make_unique<cRecordingListener>(ObjectName(OBJECT_MONITOR_MANAGER));
        mScreen = std::make_unique<cRecordingListener>("FX Screen", 128);
        mTapTempo = std::make_unique<cFXGlobalTapTempo>(DSP(11), mSRAM.get());
    }

    void TearDown() override
    {
        for (auto& driver : mDrivers)
        {
            driver.reset();
        }
        mTapTempo.reset();
        mScreen.reset();
        mMonitorManager.reset();
        cEngineFixture::TearDown();
    }

    // Creates the drivers of units first to last (those already made stay), links the listen requests and
    // sends what they wrote to the board.
    void CreateUnits(UBYTE first = 0, UBYTE last = 7)
    {
        for (UBYTE unit = first; unit <= last; ++unit)
        {
            if (!mDrivers[unit])
            {
                mDrivers[unit] = std::make_unique<cFXManagerDriver>(DSP(cFXSlotAddresses::DSPOfUnit(unit)), unit,
                                                                    mTapTempo.get(), mSRAM.get());
            }
        }
        LinkAll();
        FlushDSP();
    }

    cFXManagerDriver& Driver(UBYTE unit) { return *mDrivers[unit]; }
    cFXManagerNetObject& Unit(UBYTE unit) { return *mDrivers[unit]->GetUnit(); }

    // One action tick 40 ms after the last, with its DSP words sent to the board.
    void TickOnce()
    {
        mClock.Advance(kTickMs);
        Tick();
        FlushDSP();
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            TickOnce();
        }
    }

    // A message from the screen to a unit (or another object), with everything it sets off.
    void Send(const cNetObject& object, UWORD method, const std::vector<UBYTE>& data)
    {
        mScreen->Send(object.GetHandle(), method, data);
        Drain();
        FlushDSP();
    }
    void SendWord(const cNetObject& object, UWORD method, UWORD value)
    {
        Send(object, method, {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)});
    }

    // Links the screen to parameters of an object (it then hears their changes).
    void Listen(const cNetObject& object, std::initializer_list<UWORD> methods, bool informNow = false)
    {
        for (UWORD method : methods)
        {
            AddParameterLink(object.GetName(), method, "FX Screen", method, false, false, informNow);
        }
        LinkAll();
        mScreen->Clear();
    }

    // Creates units and lets them finish their first load (the empty rack, which every unit makes after its
    // construction).
    void MakeUnits(UBYTE first, UBYTE last)
    {
        CreateUnits(first, last);
        TickUntilIdle(first, last);
    }

    bool AllIdle(UBYTE first, UBYTE last)
    {
        for (UBYTE unit = first; unit <= last; ++unit)
        {
            if (Unit(unit).GetUnitState() != cFXManagerNetObject::UNIT_IDLE || Unit(unit).IsProgramChangePending())
            {
                return false;
            }
        }
        return true;
    }

    void TickUntilIdle(UBYTE first, UBYTE last)
    {
        for (int tick = 0; tick < 20 && !AllIdle(first, last); ++tick)
        {
            TickOnce();
        }
        EXPECT_TRUE(AllIdle(first, last));
    }

    // A status message: version, program, name, the values the version carries (missing ones 0), wet/dry.
    static std::vector<UBYTE> StatusBytes(UBYTE version, UWORD program, const char* name,
                                          const std::vector<UWORD>& values, UWORD wetDry = 22)
    {
        return FXStatus::Bytes(version, program, name, values, wetDry);
    }

    // Loads a program into a unit through a status (version 3, the given values) and waits for the load.
    void LoadProgram(UBYTE unit, UWORD program, const std::vector<UWORD>& values = {})
    {
        Send(Unit(unit), M_ALL_SET_CURRENT_STORE, StatusBytes(3, program, "Test", values));
        TickUntilIdle(unit, unit);
    }

    // A unit's slot address of an area letter plus an offset, on its DSP.
    ULONG Y(UBYTE unit, eFXArea area, ULONG offset = 0)
    {
        return DSPY(cFXSlotAddresses::DSPOfUnit(unit), Driver(unit).Address(area) + offset);
    }
    ULONG X(UBYTE unit, eFXArea area, ULONG offset = 0)
    {
        return DSPX(cFXSlotAddresses::DSPOfUnit(unit), Driver(unit).Address(area) + offset);
    }
    ULONG P(UBYTE unit, eFXArea area, ULONG offset = 0)
    {
        return DSPP(cFXSlotAddresses::DSPOfUnit(unit), Driver(unit).Address(area) + offset);
    }

    cSettableFXClock mClock;
    cInstalledFXClock mInstalledClock{mClock};
    std::unique_ptr<cRecordingListener> mMonitorManager;
    std::unique_ptr<cRecordingListener> mScreen;
    std::unique_ptr<cFXGlobalTapTempo> mTapTempo;
    std::array<std::unique_ptr<cFXManagerDriver>, 8> mDrivers;
};
