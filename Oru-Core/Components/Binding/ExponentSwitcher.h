#pragma once

#include "KivNet/Core/NetObject.h"

#include <QObject>

class cKivCCValueInterpreterQObject;

// Listens to one on/off parameter (a pad switch) and moves a value interpreter between two exponents, so that the
// gain shown beside a control follows the pad. Its network object has two parameters and no tick; the state
// arrives on the dispatch thread under the registry mutex. Created and deleted under the registry lock.
class cKivCCExponentSwitcher : public QObject, public cNetObject
{
    Q_OBJECT

public:
    // The state it listens to.
    static constexpr UWORD M_STATE = PARAMETER_BASE + 0;

    // Gives the interpreter (not owned) the exponent of state 0 at once.
    cKivCCExponentSwitcher(const char* name, cKivCCValueInterpreterQObject* interpreter, double exponentForStateZero,
                           double exponentForOtherStates, QObject* parent);
    ~cKivCCExponentSwitcher() override;

    // Links the target's parameter one way to this object's state, informing now so that the state arrives at once.
    void Link(const char* targetPath, UWORD parameterMethod, bool unlink);

    // Method 0x1000: the state in the first data byte; a new state sets the interpreter's exponent.
    void EntrypointMessage(cKivNetMessage* message) override;

private:
    cKivCCValueInterpreterQObject* mInterpreter;
    UBYTE mState = 0;
    double mExponentForStateZero;
    double mExponentForOtherStates;
};
