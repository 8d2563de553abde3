#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/Discovery/IdentificationProtocol.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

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
// Parameters (0x1000 + n, sUnitIdentificationParameters): 0 a value peers may set, stored and reported only;
// 1 the number of open connections; 2 the unit name (16 bytes). The unit name may come from any peer: a message
// shorter than 16 bytes or a name the keyboard's name character set does not accept (empty, or a character
// outside the set) is refused and logged, and neither stored nor passed on. They are taken and answered through a
// parameter table; a subclass that adds parameters after them makes a table of its own whose first rows are
// ParameterZeroRow, ConnectionsRow and UnitNameRow.
class cMardoBoxIdentificationBase : public cNetObject, public sUnitIdentificationParameters
{
public:
    static constexpr const char* kDefaultUnitName = "Tarvo";

    // Registers on the tick list and reads the unit name from its file (writing the file back). The object takes
    // its parameters through the table of these three (a subclass with more hands over its own).
    cMardoBoxIdentificationBase(const char* name, UWORD numberOfParameters, IcIdentificationOwner* owner);
    ~cMardoBoxIdentificationBase() override;

    // The box-type and status requests are answered; the parameters go to the table, everything else to
    // cNetObject.
    void EntrypointMessage(cKivNetMessage* message) override;
    // Informs parameter 1 when the number of open connections changed.
    void ActionTick() override;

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

    // The rows of the three parameters, first in the table of every identification object: the stored byte
    // (passed on as it came), the connection count (told only) and the unit name, its 16 bytes checked by
    // SetUnitName and passed on as they came when taken, told NUL-padded.
    template <class tObject>
    static constexpr sParameterRow<tObject> ParameterZeroRow()
    {
        return sParameterRow<tObject>::Of(
            kParameterZero, PARAMETER_PASSED_ON,
            [](tObject& object, UWORD, SLONG value) { object.mParameterZero = static_cast<UBYTE>(value); },
            [](const tObject& object, UWORD) -> SLONG { return object.mParameterZero; });
    }
    template <class tObject>
    static constexpr sParameterRow<tObject> ConnectionsRow()
    {
        return sParameterRow<tObject>::Of(kConnections, 0, nullptr, [](const tObject& object, UWORD) -> SLONG {
            return object.mConnectionCount;
        });
    }
    template <class tObject>
    static constexpr sParameterRow<tObject> UnitNameRow()
    {
        return sParameterRow<tObject>::Bytes(
            kUnitName, PARAMETER_PASSED_ON,
            [](tObject& object, UWORD, const cKivNetMessage& message) { return object.SetUnitName(&message); },
            [](const tObject& object, UWORD, cKivNetMessage& message) { WriteUnitName(object, message); });
    }
    // Tells every listener of a parameter its current value, as the table in use writes it.
    void InformParameter(UWORD method);

private:
    using tRow = sParameterRow<cMardoBoxIdentificationBase>;
    static const tRow kParameterRows[];
    static const cParameterTable<cMardoBoxIdentificationBase> kParameters;

    void ReadUnitNameFile();
    bool WriteUnitNameFile() const;
    // A unit-name message of 16 bytes at least: false (logged) when the name is refused.
    bool SetUnitName(const cKivNetMessage* message);
    static void WriteUnitName(const cMardoBoxIdentificationBase& object, cKivNetMessage& message);
    void StoreName(const char* name);
    static UBYTE CountConnections();

    IcIdentificationOwner* mOwner;
    char mUnitName[kUnitNameLength + 1] = {};
    std::unique_ptr<cCharSetValidator> mNameValidator;
    UBYTE mParameterZero = 0;
    UBYTE mConnectionCount = 0;
};
