#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Routing/AudioSourceTable.h"
#include "Common/Audio/Routing/ChannelMapperBase.h"
#include "Common/Audio/Routing/ChannelMapperInterfaces.h"
#include "Common/Shared/Discovery/IdentificationProtocol.h"
#include "Common/Shared/Discovery/SurfaceChannelMapper.h"
#include "KivNet/Core/ParameterTable.h"

#include <vector>

class cStageBoxDiscoveryObjectBase;


// A read-mostly mirror of a unit's patch bay ("Channel Mapper", with the unit path of a discovery object in
// front): it links itself, both ways and inform-now, to every source table of the unit's channel mapper and
// keeps the same tables, so that it can say whether an input channel or a mix is fed by an analogue input
// with a pre-amp. Subclasses follow the changes through the two hooks; the control surface, through its
// receiver (the input sources, local outputs and Rivlo outputs tables are also reported whole).
//
// Its 19 parameters, each a whole table, are described in the address book (sChannelMapperDiscoveryParameters)
// and walked in one table: a table is taken whole and passed on as it came, one shorter than its table is refused
// (logged) and not passed on, and a new listener hears the table the mirror holds. The count kLocalOutputs hides
// the descriptor of the same name (sChannelMapperDiscoveryParameters::kLocalOutputs).
class cChannelMapperDiscovery : public cChannelMapperBase,
                                public cSurfaceChannelMapper,
                                public sChannelMapperDiscoveryParameters
{
public:
    static constexpr UBYTE kLocalOutputs = 24;
    static constexpr UBYTE kLinkOutputs = 64;
    // Local inputs below this number, and stage-box inputs below the next, have a pre-amp.
    static constexpr UBYTE kLocalPreAmps = 4;
    static constexpr UBYTE kStageBoxPreAmps = 48;

    // Copies the discovery object's mixer and input configuration and queues the links.
    cChannelMapperDiscovery(const char* name, const cStageBoxDiscoveryObjectBase* discovery);
    ~cChannelMapperDiscovery() override;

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
    using tRow = sParameterRow<cChannelMapperDiscovery>;
    static const tRow kParameterRows[];
    static const cParameterTable<cChannelMapperDiscovery> kParameters;
    // A table's rows: a whole table goes to its receiving (a message shorter than the table is logged and refused),
    // and a new listener hears the table held.
    template <void (cChannelMapperDiscovery::*tReceive)(const cKivNetMessage*)>
    static bool TakeTable(cChannelMapperDiscovery& mirror, UWORD index, const cKivNetMessage& message);
    template <UWORD tFirst>
    static void WriteTable(const cChannelMapperDiscovery& mirror, UWORD index, cKivNetMessage& message);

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
