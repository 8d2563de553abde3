#pragma once

class cNetObject;

// Base of every driver that owns exactly one network object; the subclass destructor deletes the object
// (DeleteNetObject) before this base goes.
class cAudioDriver
{
public:
    cAudioDriver() = default;
    virtual ~cAudioDriver();

    cAudioDriver(const cAudioDriver&) = delete;
    cAudioDriver& operator=(const cAudioDriver&) = delete;

    void DeleteNetObject();
    cNetObject* GetNetObject() const { return mNetObject; }

protected:
    cNetObject* mNetObject = nullptr;
};
