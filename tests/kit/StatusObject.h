#pragma once

#include "KivNet/Core/NetObject.h"

#include <vector>

// A network object with a whole status: it answers a status request (method 11) with its status bytes, or with a
// failure, or not at all, as the test sets it; it takes a status to set (method 10) as its new status; and it
// keeps every message it received. A stand-in for an engine or surface object that shows and libraries store.
class cStatusObject : public cNetObject
{
public:
    enum eAnswer
    {
        ANSWER_STATUS,
        ANSWER_FAIL,
        ANSWER_NOTHING,
    };

    cStatusObject(const char* name, const std::vector<UBYTE>& status, UWORD numberOfParameters = 16);
    ~cStatusObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    void SetAnswer(eAnswer answer) { mAnswer = answer; }
    void SetStatus(const std::vector<UBYTE>& status) { mStatus = status; }
    const std::vector<UBYTE>& GetStatus() const { return mStatus; }
    // The data of every message received with that method, oldest first.
    std::vector<std::vector<UBYTE>> Received(UWORD method) const;
    int Count(UWORD method) const;
    void Clear() { mMessages.clear(); }

private:
    std::vector<UBYTE> mStatus;
    eAnswer mAnswer = ANSWER_STATUS;
    std::vector<cKivNetMessage> mMessages;
    cKivNetMessage mReply;
};
