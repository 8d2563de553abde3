#pragma once

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "KivNet/Core/NetObject.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <atomic>

class cFormRows;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cSwitchWidget;
class cValueWidget;

// The "MIDI" page of the setup screen: six transport keys that send MIDI Machine Control commands through
// "MIDI MMC Mediator" while pressed, and the console's MIDI channel, edited in a number field and confirmed with
// Apply or thrown away with Cancel. The page is also the network object "MIDI Form Driver", which swaps the
// channel with "MIDI Manager" (parameter 1, 0..15) and carries the field's pending channel (parameter 0, 1..16).
// The slots run on the GUI thread, the network handlers on the dispatch thread; the two channels are atomics and
// every send from the GUI thread is made under the registry lock.
class cMIDIForm : public cFormBase, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "MIDI Form Driver";
    static constexpr const char* kManagerName = ObjectNameFormat(OBJECT_MIDI_MANAGER);
    static constexpr const char* kMediatorName = ObjectNameFormat(OBJECT_MIDI_MMC_MEDIATOR);
    enum eParameter : UWORD
    {
        P_PENDING_CHANNEL = PARAMETER_BASE + 0,
        P_APPLIED_CHANNEL = PARAMETER_BASE + 1,
        P_OFF_NODE_MIDI = PARAMETER_BASE + 2,
    };

    explicit cMIDIForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cMIDIForm() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // The channels as numbers 0..15 (the MIDI channel minus 1).
    UBYTE GetAppliedChannel() const { return mApplied; }
    UBYTE GetPendingChannel() const { return mPending; }

    cFormRows* GetRows() const { return mRows; }
    cValueWidget* GetChannelField() const;
    cSwitchWidget* GetApplyButton() const;
    cSwitchWidget* GetCancelButton() const;
    // The transport key of a mediator parameter, 0 play to 5 record.
    cSwitchWidget* GetTransportButton(int parameter) const;
    cPermissionBlockingWidget* GetChannelBlocker() const { return mChannelBlocker; }

signals:
    void IsDirty(bool Dirty);

private slots:
    void ApplyPressed();
    void CancelPressed();

private:
    void NewCCMidiChannelNumber(const cKivNetMessage* message);
    void NewAppliedChannel(const cKivNetMessage* message);
    void EmitDirty() { emit IsDirty(mApplied != mPending); }

    cFormRows* mRows = nullptr;
    cFormRows* mButtonRows = nullptr;
    cPermissionBlockingWidget* mChannelBlocker = nullptr;
    std::atomic<UBYTE> mApplied{0};
    std::atomic<UBYTE> mPending{0};
};
