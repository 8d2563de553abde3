#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Common/AddressBook/SurfaceParameters.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <functional>
#include <memory>

class cBatteryBackedSRAMManager;

// "Send-on-rotaries Manager": for every aux, matrix and FX send, whether the sends to it are shown on the strip
// rotaries while it is the mix selection (91 flags in six groups, kept in battery-backed memory). A change is
// stored, reported (type, index) and passed on. Its status carries each group as a length byte and that many
// flags; every read is bounded by the message, and a status that ends inside a group is refused whole.
class cSendOnRotariesManager : public cNetObject, public sSendOnRotariesParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 0x0123;
    static constexpr UWORD kSecondValidityWord = 0x2212; // a memory mark, not a method
    static constexpr int kGroups = 6;
    static constexpr UBYTE kStatusVersion = 1;

    using tChanged = std::function<void(eChannelStripType, UBYTE)>;

    cSendOnRotariesManager(tChanged changed, cBatteryBackedSRAMManager* sram);
    ~cSendOnRotariesManager() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    // The flag of (type, index) for auxes, matrices and FX sends; 0 for any other type.
    bool IsSendOnRotaries(eChannelStripType type, UBYTE index) const;

private:
    struct sGroup
    {
        eChannelStripType mType;
        UBYTE mSize;
        UWORD mFirstParameter;
    };
    static const sGroup kGroupTable[kGroups];

    // The flags: their messages and the answer to a new listener walk this table, one row per group (a received
    // flag is stored, reported and passed on); the status is laid out by the manager.
    using tRow = sParameterRow<cSendOnRotariesManager>;
    static const tRow kParameterRows[];
    static const cParameterTable<cSendOnRotariesManager> kParameters;

    template <int tGroup>
    void SetFlag(UWORD index, SLONG flag);
    template <int tGroup>
    SLONG FlagValue(UWORD index) const
    {
        return mFlags[tGroup][index];
    }
    void ApplyStatus(const cKivNetMessage* message);
    void SendStatus(const cKivNetMessage* request);

    tChanged mChanged;
    UBYTE* mFirstValidity = nullptr;
    UBYTE* mFlags[kGroups] = {};
    UBYTE* mSecondValidity = nullptr;
    std::unique_ptr<UBYTE[]> mUnkeptMemory;
};

// "Surface Scene Select": relays the scene keys' go, next, previous and step (0x1000 to 0x1003) to the scene
// list, storing nothing.
class cSceneSelectNetObject : public cNetObject, public sSceneSelectParameters
{
public:
    cSceneSelectNetObject();
    ~cSceneSelectNetObject() override;

private:
    // The keys walk this table: each message is passed on as it came; a new listener is not answered.
    using tRow = sParameterRow<cSceneSelectNetObject>;
    static const tRow kParameterRows[];
    static const cParameterTable<cSceneSelectNetObject> kParameters;

    static bool Relay(cSceneSelectNetObject&, UWORD, const cKivNetMessage&) { return true; }
};
