#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "KivNet/Core/NetObject.h"

class cBatteryBackedSRAMManager;

// Common ground of the send source select and the side-chain select: a network object with one parameter
// (0x1000), a versioned status, its settings in battery-backed memory framed by two validity words, and a
// scene-safe flag (kept in that memory) and a recall-filter flag (not kept) that keep scene recalls away.
//
// Framework methods: 10 sets the status, 14 sets it unless either flag is set, 11 answers it (method 2),
// 12 loads the defaults. The parameter is described by the subclass's table (which it uses from its
// constructor): the table decodes its messages, passes them on to the other listeners and answers a new one.
class cSourceSelectObject : public cNetObject, public sSourceSelectParameters
{
public:
    static constexpr UWORD kFirstValidityValue = 291;
    static constexpr UWORD kSecondValidityValue = 12816;

    ~cSourceSelectObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    void SetSceneSafe(bool safe);
    void SetRecallFilter(bool filtered) { mRecallFilter = filtered; }
    bool IsSceneSafe() const { return mSafe && *mSafe != 0; }
    bool IsRecallFiltered() const { return mRecallFilter; }

protected:
    cSourceSelectObject(const char* name, cBatteryBackedSRAMManager* sram);

    virtual void LoadDefaults() = 0;
    virtual UWORD WriteStatus(cKivNetMessage* message) const = 0;
    virtual void SetStatus(const cKivNetMessage* message) = 0;

    // Sends parameter 0x1000 with the current value to every listener.
    void InformAll();

    // The subclass takes its regions in its own order: the first validity word, its settings (the
    // scene-safe flag among them), the second validity word.
    cRegionSource mRegions;
    cValidityWords mValidity;
    UBYTE* mSafe = nullptr;
    bool mRecallFilter = false;

private:
    cKivNetMessage mNotifyMessage;
};
