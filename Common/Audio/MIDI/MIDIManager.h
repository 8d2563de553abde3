#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/MIDI/AbstractMIDISendReceiver.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <atomic>
#include <vector>

// Stands between one MIDI transport and the rest of the system. It parses the bytes the transport receives
// into MIDI messages, offers each message on its own MIDI channel to a handler, and passes every message no
// handler takes on to other objects as raw MIDI (parameter 2). Raw MIDI from other objects (parameters 2
// and 3) goes to the same handlers, and what they do not take is written to the transport. A scene number
// becomes bank select and program change, and a received bank select and program change a scene number.
// Its parameters walk a table: a scene received goes out, raw MIDI received is parsed and passed on as it came,
// and a new listener of the channel hears it. Runs on the message-dispatch thread; the transport locks its own
// buffers.
class cMIDIManager : public cNetObject, public sMIDIManagerParameters
{
public:
    static constexpr UWORD kMessageSize = 1024;
    static constexpr UWORD kMaximumUnhandled = 14999;
    static constexpr int kScenes = 500;
    static constexpr int kBanks = (kScenes + 127) / 128;

    // The manager counts its own parameters and the extra ones given, which take no message.
    cMIDIManager(const char* name, cAbstractMIDISendReceiver* transport, UWORD extraParameters);
    ~cMIDIManager() override;

    void ActionTick() override;

    // One byte received from the transport.
    virtual void ParseMIDIByte(UBYTE byte);

    // Offered a message on the manager's channel; true when they took it.
    virtual bool HandleNoteOff(UBYTE note, UBYTE value);
    virtual bool HandleNoteOn(UBYTE note, UBYTE value);
    virtual bool HandlePolyPressure(UBYTE note, UBYTE value);
    // fromOtherObject: the message came as raw MIDI from another object.
    virtual bool HandleControlChange(UBYTE controller, UBYTE value, bool fromOtherObject);
    virtual bool HandleProgramChange(UBYTE program);
    virtual bool HandleChannelPressure(UBYTE value);
    virtual bool HandlePitchBend(UBYTE first, UBYTE second);
    virtual bool HandleMTCQuarterFrame(UBYTE value);
    virtual bool HandleSongPosition(UBYTE first, UBYTE second);
    virtual bool HandleSongSelect(UBYTE song);
    virtual bool HandleTuneRequest();
    virtual bool HandleRealTime(UBYTE byte);
    virtual bool HandleSysEx(const UBYTE* bytes, UWORD length);
    virtual bool HandleSystemCommon(const UBYTE* bytes, UWORD length);

    // Writes the bytes to the transport.
    virtual void SendMIDIBytes(const UBYTE* bytes, UWORD count);
    // Writes one message carrying a setting's value, known by its key (cAbstractMIDISendReceiver::WriteMIDIValue).
    void SendMIDIValue(ULONG key, const UBYTE* bytes, UWORD count);
    // Raw MIDI from another object, parsed with a running status of its own.
    virtual void OffNodeMessage(const cKivNetMessage* message);

    // The length of a system-common message, status byte included; 0 (logged) for any other byte.
    static UWORD GetExpectedSysCommonLength(UBYTE status);
    // Links parameter 0 of the named object with this manager's parameter 0, both ways, with inform-now.
    void LinkSceneParameter(const char* objectName);

    // A disabled manager neither reads nor parses; it is never enabled again.
    void SetDisabled() { mDisabled = true; }
    bool IsDisabled() const { return mDisabled; }
    UBYTE GetMIDIChannel() const { return mChannel; }
    UBYTE GetBank() const { return mBank; }

protected:
    // A manager of a class with a table of its own, which has the rows below beside the class's; with tock, the
    // manager is on the tock list too (for the class's work at the end of each action tick).
    cMIDIManager(const char* name, cAbstractMIDISendReceiver* transport, const cParameterTableBase& parameters,
                 UWORD numberOfParameters, bool tock);

    // The rows of the scene and of raw MIDI in the table of a manager's class: a scene received goes out as bank
    // select and program change; raw MIDI goes to the parse given (OffNodeMessage for raw MIDI from other objects,
    // ParseRawMIDI for the strips') and is passed on as it came.
    template <class tManager>
    static constexpr sParameterRow<tManager> SceneRow()
    {
        return sParameterRow<tManager>::Of(kScene, 0, [](tManager& manager, UWORD, SLONG scene) {
            manager.SendScene(static_cast<UWORD>(scene));
        });
    }
    template <class tManager, void (cMIDIManager::*tParse)(const cKivNetMessage*)>
    static constexpr sParameterRow<tManager> RawMIDIRow(const sParameterDescriptor& parameter)
    {
        return sParameterRow<tManager>::Bytes(parameter, PARAMETER_PASSED_ON,
                                              [](tManager& manager, UWORD, const cKivNetMessage& message) {
                                                  (manager.*tParse)(&message);
                                                  return true;
                                              });
    }

    void SetMIDIChannel(UBYTE channel) { mChannel = channel; }
    // Sends the bytes at once as one message on parameter 2.
    void PostRawMIDI(const UBYTE* bytes, UWORD count);
    // Sends the unhandled bytes collected so far on parameter 2.
    void FlushUnhandled();
    void ParseRawMIDI(const cKivNetMessage* message);

private:
    // Every manager's rows; the channel only told.
    using tRow = sParameterRow<cMIDIManager>;
    static const tRow kParameterRows[];
    static const cParameterTable<cMIDIManager> kParameters;

    void QueueMessage();
    void ResetParser();
    // Offers a complete channel message to its handler.
    bool DispatchChannelMessage(UBYTE status, UBYTE first, UBYTE second, bool fromOtherObject);
    // Raw MIDI: one system message at data[position - 1] (or in running status); false to stop.
    bool ParseRawSystemMessage(UBYTE status, const UBYTE* data, UWORD length, UWORD& position);
    // A SysEx from data[position] on: copied up to its end and offered whole; a longer one is dropped.
    bool ParseRawSysEx(const UBYTE* data, UWORD length, UWORD& position);
    // A system common message (0xF1 to 0xF3) with its data bytes; false while they are not all there.
    bool ParseRawSystemCommon(UBYTE status, const UBYTE* data, UWORD length, UWORD& position);
    void SendScene(UWORD scene);

    cAbstractMIDISendReceiver* mTransport;
    UBYTE mChannel = 0;
    UBYTE mBank = 0;
    // Set by a TCP connection on its own thread when its socket fails.
    std::atomic<bool> mDisabled{false};

    UBYTE mMessage[kMessageSize] = {};
    UWORD mLength = 0;
    bool mInSysEx = false;
    bool mInSystemCommon = false;
    UWORD mExpectedSystemCommonLength = 0;

    UBYTE mSysExCopy[kMessageSize] = {};
    UBYTE mReceiveBuffer[cAbstractMIDISendReceiver::kReadBufferSize] = {};
    std::vector<UBYTE> mUnhandled;
};
