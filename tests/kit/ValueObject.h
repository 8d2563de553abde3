#pragma once

#include "KivNet/Core/NetObject.h"

#include <vector>

// A network object that keeps one UWORD value per parameter: a parameter message (two data bytes)
// stores the value and passes the change to the parameter's listeners; a new listener asking to be
// informed at once gets the current value. A stand-in for any object whose parameters are linked.
class cValueObject : public cNetObject
{
public:
    explicit cValueObject(const char* name, UWORD numberOfParameters = 4);
    ~cValueObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // Changes a value as this object's own doing (under the registry mutex off the dispatch thread).
    void SetValue(UWORD parameter, UWORD value);
    UWORD GetValue(UWORD parameter) const;

private:
    std::vector<UWORD> mValues;
    cKivNetMessage mChangeMessage;
};
