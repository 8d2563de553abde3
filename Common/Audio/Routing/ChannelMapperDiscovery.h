#pragma once

#include "Common/Audio/Routing/AudioSourceTable.h"
#include "Common/Audio/Routing/ChannelMapperBase.h"
#include "Common/Audio/Routing/ChannelMapperInterfaces.h"
#include "Common/Shared/Discovery/IdentificationProtocol.h"
#include "Common/Shared/Discovery/SurfaceChannelMapper.h"

#include <vector>

class cStageBoxDiscoveryObjectBase;


// A read-mostly mirror of a unit's patch bay ("Channel Mapper", with the unit path of a discovery object in
// front): it links itself, both ways and inform-now, to every source table of the unit's channel mapper and
// keeps the same tables, so that it can say whether an input channel or a mix is fed by an analogue input
// with a pre-amp. Subclasses follow the changes through the two hooks; the control surface, through its
// receiver (the input sources, local outputs and Rivlo outputs tables are also reported whole).
//
// Own parameters (19), each a whole table, two bytes (type, number) per entry:
//   0x1000 input channel sources (48)      <- 0x1021      0x1003-0x1009 mix insert returns   <- 0x102D-0x1033
//   0x1001 local outputs (24)              <- 0x1022      0x100A-0x1010 mix external inputs  <- 0x1026-0x102C
//   0x1002 input insert returns (48)       <- 0x1023      0x1011 Rivlo outputs (64)          <- 0x1024
//                                                         0x1012 I/O port outputs (64)       <- 0x1025
// The mix tables are in the order mono groups, stereo groups, mono auxes, stereo auxes, mains, mono
// matrices, stereo matrices, and always travel at full size. A table message shorter than its table is
// refused (logged) and not passed on.
class cChannelMapperDiscovery : public cChannelMapperBase, public cSurfaceChannelMapper
{
public:
    static constexpr UWORD kNumberOfParameters = 19;
    static constexpr UBYTE kLocalOutputs = 24;
    static constexpr UBYTE kLinkOutputs = 64;
    // Local inputs below this number, and stage-box inputs below the next, have a pre-amp.
    static constexpr UBYTE kLocalPreAmps = 4;
    static constexpr UBYTE kStageBoxPreAmps = 48;

    enum eParameter : UWORD
    {
        P_INPUT_SOURCES = PARAMETER_BASE + 0x00,
        P_LOCAL_OUTPUTS = PARAMETER_BASE + 0x01,
        P_INPUT_INSERT_RETURNS = PARAMETER_BASE + 0x02,
        P_MIX_INSERT_RETURNS = PARAMETER_BASE + 0x03,
        P_MIX_EXTERNAL_INPUTS = PARAMETER_BASE + 0x0A,
        P_RIVLO_OUTPUTS = PARAMETER_BASE + 0x11,
        P_IO_PORT_OUTPUTS = PARAMETER_BASE + 0x12,
    };

    // Copies the discovery object's mixer and input configuration and queues the links.
    cChannelMapperDiscovery(const char* name, const cStageBoxDiscoveryObjectBase* discovery);
    ~cChannelMapperDiscovery() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    // Kind 0 an input channel, kind 2 a mix: true when its source is local input 0-3 or stage-box input
    // 0-47. False for any other kind.
    bool HasPreAmpSource(eMardoChannelType kind, UBYTE number) const;
    // Kind 0 or 2: true when it has a source at all.
    bool HasSource(eMardoChannelType kind, UBYTE number) const;
    // Stores one input channel source and sends the whole table (to the unit's channel mapper).
    void SetInputChannelSource(UBYTE index, const sAudioSource& source);

    // The surface's questions and its receiver of the patching.
    bool KindHasPreAmpSource(UBYTE kind, UBYTE number) const override;
    bool KindHasSource(UBYTE kind, UBYTE number) const override;
    bool GetKindSource(UBYTE kind, UBYTE number, UBYTE& sourceType, UBYTE& sourceNumber) const override;
    void SetPatchEventReceiver(cPatchEventReceiver* receiver) override { mReceiver = receiver; }
    bool GetOutputSource(UBYTE table, UBYTE index, UBYTE* type, UBYTE* number) const override;
    int FindOutput(ePatchEvent table, UBYTE type, UBYTE source) const override;

    const cAudioSourceTable& GetTable(UWORD ownMethod) const;
    const UBYTE* GetInputConfiguration() const { return mInputConfiguration; }

protected:
    // Receiving the tables that a subclass may follow more closely.
    virtual void ReceiveInputChannelSources(const cKivNetMessage* message);
    virtual void ReceiveLocalOutputs(const cKivNetMessage* message);
    virtual void ReceiveRivloOutputs(const cKivNetMessage* message);
    virtual void ReceiveIOPortOutputs(const cKivNetMessage* message);
    // Around every entry that changes: the table's event, the table, the entry and the mix's strip type
    // (STRIP_NONE for tables that are not per mix).
    virtual void AboutToChangeSource(ePatchEvent event, const cAudioSourceTable& table, UBYTE index,
                                     eChannelStripType stripType);
    virtual void HaveChangedSource(ePatchEvent event, const cAudioSourceTable& table, UBYTE index,
                                   eChannelStripType stripType);

    // Stores a whole table from its message, raising the hooks around each changed entry.
    void ReceiveTable(const cKivNetMessage* message);
    // Takes the table in, then tells the receiver which table arrived.
    void ReceiveTableAndTell(const cKivNetMessage* message, ePatchEvent event);

private:
    // One own parameter: where it comes from and what it fills.
    struct sMirroredTable
    {
        UWORD mOwnMethod;
        UWORD mChannelMapperMethod;
        ePatchEvent mEvent;
        eChannelStripType mStripType;
        cAudioSourceTable mTable;
    };

    sMirroredTable* FindTable(UWORD ownMethod);
    const sMirroredTable* FindTable(UWORD ownMethod) const;
    sAudioSource SourceOf(eMardoChannelType kind, UBYTE number, bool& known) const;

    std::vector<UBYTE> mStorage;
    std::vector<sMirroredTable> mTables;
    UBYTE mInputConfiguration[kInputConfigurationSize] = {};
    cPatchEventReceiver* mReceiver = nullptr;
};

// The surface's maker of its mirror (installed by the application).
std::unique_ptr<cSurfaceChannelMapper> MakeChannelMapperDiscovery(const char* name,
                                                                  const cStageBoxDiscoveryObjectBase* unit);
