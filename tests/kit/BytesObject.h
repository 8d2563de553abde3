#pragma once

#include "KivNet/Core/NetObject.h"

#include <vector>

// A network object that keeps a byte string per parameter: a parameter message stores its bytes, is counted
// and is passed on to that parameter's other listeners; a new listener asking to be informed at once gets
// the stored bytes. A stand-in for a unit's objects whose parameters carry tables, names or single bytes
// ("Channel Mapper", "MIDI Manager").
class cBytesObject : public cNetObject
{
public:
    cBytesObject(const char* name, UWORD numberOfParameters);
    ~cBytesObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // Stores bytes as the object's own change and tells every listener of the parameter (method
    // 0x1000 + n); off the dispatch thread, under the registry mutex.
    void SetBytes(UWORD method, const std::vector<UBYTE>& bytes);
    // Stores bytes without telling anyone (the value a listener linking later gets).
    void PresetBytes(UWORD method, const std::vector<UBYTE>& bytes);
    std::vector<UBYTE> GetBytes(UWORD method) const;
    // Parameter messages received for the method.
    int ReceivedCount(UWORD method) const;

private:
    bool IsParameter(UWORD method) const;

    std::vector<std::vector<UBYTE>> mBytes;
    std::vector<int> mReceived;
};
