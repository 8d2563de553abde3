#pragma once

#include "Common/Surface/PatchSourceMirror.h"

#include <memory>

class cChannelSelectorLite;
class cStripHost;
class cPreAmpOptionDiscovery;

// The surface's side of the engine unit's patch-bay mirror ("Channel Mapper Discovery", made through the maker
// the application installs): it answers the surface's questions about sources from the mirror and turns the
// patching the mirror sees into work for the strips (pre-amp links of the input and mix strips, patch labels)
// and for the surface channel selector. Without a maker it answers that nothing has a source. Dispatch thread.
class cTR4400ChannelMapperDiscovery : public cPatchEventReceiver, public IcPatchSourceMirror
{
public:
    cTR4400ChannelMapperDiscovery(const char* name, const cStageBoxDiscoveryObjectBase* unit,
                                  cStripHost* manager);
    ~cTR4400ChannelMapperDiscovery() override;

    cTR4400ChannelMapperDiscovery(const cTR4400ChannelMapperDiscovery&) = delete;
    cTR4400ChannelMapperDiscovery& operator=(const cTR4400ChannelMapperDiscovery&) = delete;

    // The surface sets its channel selector once it exists (null: none).
    void SetChannelSelector(cChannelSelectorLite* selector) { mSelector = selector; }
    // Where the inputs' pre-amp options come from (null: no input has an option).
    void SetPreAmpOptions(const cPreAmpOptionDiscovery* options) { mOptions = options; }
    bool HasMirror() const { return mMapper != nullptr; }
    // The mirror itself (null without a maker).
    const cSurfaceChannelMapper* GetMirror() const { return mMapper.get(); }

    void PatchSourceChanging(ePatchEvent event, UBYTE index, eChannelStripType stripType, bool before) override;
    void PatchTableReceived(ePatchEvent event) override;

    bool HasPreAmpSource(UBYTE kind, UBYTE number) const override;
    bool HasSource(UBYTE kind, UBYTE number) const override;
    UBYTE GetPreAmpOption(UBYTE input) const override;
    // The source (type, number) of an input channel (kind 0) or a mix (kind 2): no source (16, 0) without a
    // mirror; and the first output of a table fed by a source, -1 for none.
    void GetSource(UBYTE kind, UBYTE number, UBYTE& type, UBYTE& source) const override;
    int FindOutput(ePatchEvent table, UBYTE type, UBYTE source) const override;

private:
    void MixSourceChanging(UBYTE index, eChannelStripType type, bool before);

    std::unique_ptr<cSurfaceChannelMapper> mMapper;
    cStripHost* mManager;
    cChannelSelectorLite* mSelector = nullptr;
    const cPreAmpOptionDiscovery* mOptions = nullptr;
};
