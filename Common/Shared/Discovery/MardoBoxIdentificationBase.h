#pragma once

#include "Common/Shared/Discovery/IdentificationProtocol.h"
#include "KivNet/Core/NetObject.h"

#include <QByteArray>

#include <memory>

class cCharSetValidator;

// What an identification object tells its owner (the engine root): the unit name changed, so that a
// find-me responder answers with the new one.
class IcIdentificationOwner
{
public:
    virtual ~IcIdentificationOwner() = default;
    virtual void UpdateFindMeName(const char* name) = 0;
};

// The answering side of the identification protocol: a unit's identification object. It answers the
// box-type and status requests, owns the unit name (kept in "UnitName.dat") and reports the number of open
// connections to other units.
//
// Parameters (0x1000 + n): 0 a value peers may set, stored and reported only; 1 the number of open
// connections; 2 the unit name (16 bytes). The unit name may come from any peer: a message shorter than 16
// bytes or a name the keyboard's name character set does not accept (empty, or a character outside the
// set) is refused and logged, and neither stored nor passed on.
class cMardoBoxIdentificationBase : public cNetObject
{
public:
    static constexpr const char* kDefaultUnitName = "Tarvo";

    // Registers on the tick list and reads the unit name from its file (writing the file back).
    cMardoBoxIdentificationBase(const char* name, UWORD numberOfParameters, IcIdentificationOwner* owner);
    ~cMardoBoxIdentificationBase() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    // Informs parameter 1 when the number of open connections changed.
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    const char* GetUnitName() const { return mUnitName; }
    UBYTE GetParameterZero() const { return mParameterZero; }
    UBYTE GetConnectionCount() const { return mConnectionCount; }

protected:
    // The box-type reply without its NUL: a type string, a blank and the version text.
    virtual QByteArray GetBoxType() const = 0;
    // The one-byte status that answers a status request (0 = every part of the unit was built).
    virtual UBYTE GetStatus() const = 0;

    // Sends the bytes with a method to one object (a requester, a new listener).
    void SendBytes(UWORD connectionId, UWORD handle, UWORD method, const UBYTE* data, UWORD length);

private:
    void ReadUnitNameFile();
    bool WriteUnitNameFile() const;
    void SetUnitName(const cKivNetMessage* message);
    void StoreName(const char* name);
    static UBYTE CountConnections();

    IcIdentificationOwner* mOwner;
    char mUnitName[kUnitNameLength + 1] = {};
    std::unique_ptr<cCharSetValidator> mNameValidator;
    UBYTE mParameterZero = 0;
    UBYTE mConnectionCount = 0;
};
