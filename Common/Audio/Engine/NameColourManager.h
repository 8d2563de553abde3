#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <memory>

class cBatteryBackedSRAMManager;

// The names (at most 8 characters) and colour numbers of every channel of one channel-strip type. They
// live in battery-backed memory, are recalled from scenes (honouring each channel's scene-safe and
// recall-filter flags) and every change is passed on to the listeners of the parameter.
//
// Parameters (taken through its parameter table): 0x1000 + i is the name of channel i, 0x1000 + n + i its
// colour (n channels).
// Status message, version 2, 1 + 10 n bytes: the version, n names in 9-byte NUL-terminated slots, n
// colour bytes.
class cNameColourManager : public cNetObject, public sNameColourParameters
{
public:
    static constexpr UBYTE kMaximumNameLength = 8;
    static constexpr UBYTE kNameSize = kMaximumNameLength + 1;
    static constexpr UBYTE kStatusVersion = 2;

    // Takes its regions from the battery-backed memory (validity word, names, colours, validity word); when
    // the validity words are wrong every channel gets the name prefix + (first number + i) and the
    // default colour.
    cNameColourManager(const char* name, UBYTE numberOfChannels, UBYTE defaultColour, const char* defaultNamePrefix,
                       cBatteryBackedSRAMManager* sram, UBYTE firstNumber);
    ~cNameColourManager() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    // The table answers a new listener; a parameter it does not have is logged.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    using cNetObject::GetName;
    // The channel's name (terminated, at most 8 characters); "" for a channel that does not exist.
    const char* GetName(UBYTE channel) const;
    // Stores at most 8 characters when they differ from the stored name, and tells every listener.
    void SetName(UBYTE channel, const char* name);
    UBYTE GetColour(UBYTE channel) const;
    // Stores the colour when it differs, and tells every listener.
    void SetColour(UBYTE channel, UBYTE colour);

    // The flags the scene-safe and recall-filter managers set after every start; a channel with either set
    // keeps its name and colour on a scene recall. A channel that does not exist is ignored.
    void SetSceneSafe(UBYTE channel, bool safe);
    void SetRecallFilter(UBYTE channel, bool filtered);

    UBYTE GetNumberOfChannels() const { return mNumberOfChannels; }

private:
    using tRow = sParameterRow<cNameColourManager>;
    // The rows: a received name or colour stored and passed on as stored to the other listeners; a new listener
    // is answered with the stored name (its 9-byte slot) or colour.
    static bool TakeName(cNameColourManager& manager, UWORD channel, const cKivNetMessage& message);
    static void WriteName(const cNameColourManager& manager, UWORD channel, cKivNetMessage& message);
    static bool TakeColour(cNameColourManager& manager, UWORD channel, const cKivNetMessage& message);
    static SLONG ColourOf(const cNameColourManager& manager, UWORD channel);
    // The rows stand in the status record too, a name as its 9-byte slot: a recalled name or colour that differs
    // is stored and told to every listener.
    static void RecallName(cNameColourManager& manager, UWORD channel, const cKivNetMessage& record);
    static UWORD NameWidth(const cNameColourManager& manager, UWORD channel);
    static void RecallColour(cNameColourManager& manager, UWORD channel, const cKivNetMessage& record);

    bool IsChannel(UBYTE channel, const char* operation) const;
    // Stores at most 8 characters and a NUL (the rest of the slot cleared); true when the name changed.
    bool StoreName(UBYTE channel, const char* name);
    // Pass a name or colour change on; the listener given as the source is left out.
    void InformName(UBYTE channel, UWORD sourceConnection, UWORD sourceHandle);
    void InformColour(UBYTE channel, UWORD sourceConnection, UWORD sourceHandle);
    // The status record: the version, then the rows' records, every name and then every colour.
    UWORD StatusLength() const;
    void WriteStatus(cKivNetMessage* message) const;
    void SetStatus(const cKivNetMessage* message, bool honourSafes);
    UBYTE* TakeRegion(cBatteryBackedSRAMManager* sram, size_t size);

    UBYTE mNumberOfChannels;
    // The colours' run, the rows that name the runs and the table of the rows.
    const sParameterDescriptor mColourRun;
    const tRow mRows[2];
    const cParameterTable<cNameColourManager> mParameters;
    UBYTE* mFirstValidityWord = nullptr;
    std::unique_ptr<char*[]> mNames;
    UBYTE* mColours = nullptr;
    UBYTE* mSecondValidityWord = nullptr;
    std::unique_ptr<bool[]> mSceneSafes;
    std::unique_ptr<bool[]> mRecallFilters;
    cKivNetMessage mNotifyMessage;
    // Memory used instead when no battery-backed memory manager was given.
    std::unique_ptr<UBYTE[]> mUnkeptMemory;
    size_t mUnkeptUsed = 0;
};
