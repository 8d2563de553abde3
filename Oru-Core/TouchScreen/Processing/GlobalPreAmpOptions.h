#pragma once

#include "KivNet/Core/NetObject.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <atomic>

class cOruUIManagerHolder;
class cPopupMessage;
class cSwitchWidget;

// "Global PreAmp Option": asks the unit's pre-amp option manager to set the option of every input at once.
// Parameter 0x1000 is linked one way to the manager's "all Trim on Surface" method, 0x1001 to its "all Preamp
// on Surface" method (the form's link rows); a request set on the GUI thread goes out once, on the next tick
// (dispatch thread). Create and delete it under the registry lock.
class cGlobablPreAmpNetObject : public cNetObject
{
public:
    static constexpr UWORD kAllTrimOnSurface = PARAMETER_BASE;
    static constexpr UWORD kAllPreampOnSurface = PARAMETER_BASE + 1;

    static constexpr const char* kName = "Global PreAmp Option";

    cGlobablPreAmpNetObject();
    ~cGlobablPreAmpNetObject() override;

    void RequestAllTrimOnSurface() { mTrimRequest.store(1); }
    void RequestAllPreampOnSurface() { mPreampRequest.store(1); }
    void ActionTick() override;

private:
    std::atomic<UBYTE> mTrimRequest{0};
    std::atomic<UBYTE> mPreampRequest{0};
};

// The form of the pre-amp page's OPTIONS menu: two buttons that, once confirmed, put every input channel on
// Preamp on Surface or on Trim on Surface. GUI thread.
class cGlobalPreAmpOptions : public cFormBase
{
    Q_OBJECT

public:
    explicit cGlobalPreAmpOptions(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cGlobalPreAmpOptions() override;

    cSwitchWidget* GetPreampButton() const { return mPreampButton; }
    cSwitchWidget* GetTrimButton() const { return mTrimButton; }
    cPopupMessage* GetPreampPopup() const { return mPreampPopup; }
    cPopupMessage* GetTrimPopup() const { return mTrimPopup; }
    cGlobablPreAmpNetObject* GetNetObject() const { return mNetObject; }

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

private:
    cSwitchWidget* mPreampButton = nullptr;
    cSwitchWidget* mTrimButton = nullptr;
    cPopupMessage* mPreampPopup = nullptr;
    cPopupMessage* mTrimPopup = nullptr;
    cGlobablPreAmpNetObject* mNetObject = nullptr;
};
