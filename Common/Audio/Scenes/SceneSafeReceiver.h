#pragma once

#include "Common/Audio/Scenes/SceneSafeRecords.h"
#include "KivNet/Core/KivNetTypes.h"

// Where the flags of "Scene safe manager" (as scene-safe flags) and of "Recall Filter manager" (as
// recall-filter flags) go when they change: the engine's device manager hands each record on to the objects it
// protects. The device manager implements this and gives itself to both managers (SetEngineReceiver); each
// call carries the channel's whole record after the change. Called on the dispatch thread under the registry
// lock. The five channel records are the mixers' own (field orders in SceneSafeRecords.h).
class cSceneSafeReceiver
{
public:
    virtual ~cSceneSafeReceiver() = default;

    virtual void InputSceneSafeChanged(UBYTE channel, const sInputSafeRecord& record) = 0;
    virtual void InputRecallFilterChanged(UBYTE channel, const sInputSafeRecord& record) = 0;
    virtual void FXSceneSafeChanged(UBYTE unit, UBYTE flag) = 0;
    virtual void FXRecallFilterChanged(UBYTE unit, UBYTE flag) = 0;
    // FX return channel (half) 0 to 15.
    virtual void FXReturnSceneSafeChanged(UBYTE half, const sFXReturnSafeRecord& record) = 0;
    virtual void FXReturnRecallFilterChanged(UBYTE half, const sFXReturnSafeRecord& record) = 0;
    // FX send 0 to 7, the mono sends first.
    virtual void FXSendSceneSafeChanged(UBYTE fxSend, const sFXSendSafeRecord& record) = 0;
    virtual void FXSendRecallFilterChanged(UBYTE fxSend, const sFXSendSafeRecord& record) = 0;
    virtual void MixSceneSafeChanged(UBYTE mixChannel, const sMixSafeRecord& record) = 0;
    virtual void MixRecallFilterChanged(UBYTE mixChannel, const sMixSafeRecord& record) = 0;
    virtual void DCASceneSafeChanged(UBYTE dca, const sDCASafeRecord& record) = 0;
    virtual void DCARecallFilterChanged(UBYTE dca, const sDCASafeRecord& record) = 0;
    // Preamp 0 to 51.
    virtual void PreampSceneSafeChanged(UBYTE preamp, bool flag) = 0;
    virtual void PreampRecallFilterChanged(UBYTE preamp, bool flag) = 0;
    // The whole record, when one of its engine flags (0 to 3, 7 to 11) changed.
    virtual void OtherSceneSafeChanged(const sOtherSafes& record) = 0;
    virtual void OtherRecallFilterChanged(const sOtherSafes& record) = 0;
};

// The same for the control surface: its user soft keys, its MIDI strips and its three strip-assignment bank
// switchers (flags 4 to 6 of the other safes). The surface lies above the engine, so the console program
// implements this for it and gives it to both managers through the engine root (SetSurfaceReceiver).
class cSceneSafeSurfaceReceiver
{
public:
    virtual ~cSceneSafeSurfaceReceiver() = default;

    // Soft key 0 to 13.
    virtual void SetUserKeySceneSafe(UBYTE key, bool flag) = 0;
    virtual void SetUserKeyRecallFilter(UBYTE key, bool flag) = 0;
    virtual void SetStripAssignsSceneSafe(const sOtherSafes& record) = 0;
    virtual void SetStripAssignsRecallFilter(const sOtherSafes& record) = 0;
    // MIDI strip 0 to 31.
    virtual void SetMIDIStripSceneSafe(UBYTE strip, const sMIDIStripSafes& record) = 0;
    virtual void SetMIDIStripRecallFilter(UBYTE strip, const sMIDIStripSafes& record) = 0;
    // The surface's number of user soft keys: 10 on the compact console, 14 on the wide one.
    virtual UBYTE GetNumberOfUserSwitches() const = 0;
};

// The scene manager, as the scenes page's recall-filter manager reaches it: it writes that manager's file
// image into the filter file of the scene selected on the scenes page.
class cFilterPageCommitter
{
public:
    virtual ~cFilterPageCommitter() = default;
    virtual void CommitFilterPageFilter() = 0;
};
