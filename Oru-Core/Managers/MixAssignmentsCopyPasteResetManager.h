#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/NetObject.h"
#include "Common/Shared/MixAssignmentStrips.h"

#include <functional>
#include <vector>

class cStatusReader;
class cStatusWriter;

// "Mix Assignments Copy Paste Reset Manager": makes the mix assignments of a channel strip (the mixes and DCAs
// it feeds, its sends, its main assignment), which live in the surface's strip objects, look like one object to
// the copy-paste-reset manager. Get status (11, strip type and number) answers a versioned status record of the
// strip (reply 2; 3 with no data when the strip cannot be copied or is not there); set status (10: version,
// destination key, source key, the source's data) writes a copied record onto a compatible strip; reset status
// (12, strip type and number) puts a strip's assignments back to their defaults. After a paste or a reset the
// bank switchers are re-linked. Every record is checked against the length its layout needs before anything is
// read or changed.
//
// Status data after the version and key, by strip type (words big-endian, on-switches and assignments a byte
// 0 or 1; a send block is on, level word, pan word):
// - inputs, FX returns: 30 mix assignments, a send block per aux or FX-send mix, main assignment, main pan, 16
//   DCA assignments; the record is 203 bytes long whatever the number of send blocks;
// - groups: an assignment per input strip, 16 FX-return assignments;
// - auxes: a send block per input strip, per FX return channel (16) and per group strip;
// - FX sends: a send block per input strip and per FX return channel;
// - matrices: a send block to this matrix from every group, aux and main strip (a mono matrix records pan 37);
// - DCAs: the assignment to this DCA of every strip of the whole list.
// An input strip is an input channel that begins a strip: both channels of a stereo-linked pair are one strip.
class cMixAssignmentsCopyPasteResetManager : public cNetObject
{
public:
    static constexpr const char* kObjectName = "Mix Assignments Copy Paste Reset Manager";
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD kChannelStatusLength = 203;
    static constexpr UWORD kCentrePan = 37;

    // The strip lists in the order the records use them.
    enum eStripList
    {
        LIST_INPUTS,
        LIST_GROUPS,
        LIST_AUXES,
        LIST_FX_SENDS,
        LIST_MAINS,
        LIST_MATRICES,
        LIST_FX_RETURNS,
        LIST_ALL,
    };

    cMixAssignmentsCopyPasteResetManager(cMixAssignmentStrips* strips, const sInputConfigurationSettings& inputs,
                                         const char* name = kObjectName);
    ~cMixAssignmentsCopyPasteResetManager() override;

    // Stores the input configuration and derives the input strip list from it.
    void SetInputConfiguration(const sInputConfigurationSettings& inputs);
    // The numbers of the input channels that begin a strip, in ascending order.
    const std::vector<UBYTE>& GetInputStripList() const { return mInputStrips; }
    // The strips of a list that exist now, in the list's order.
    std::vector<sChannelStripKey> GetStripList(eStripList list) const;

    // The strip of the last get status.
    sChannelStripKey GetLastRequest() const { return mLastRequest; }

    static bool CanCopy(eChannelStripType type);
    static bool CanPaste(eChannelStripType type) { return CanCopy(type); }
    static bool CanReset(eChannelStripType type);
    // Whether the assignments of a source strip type may be pasted onto a destination strip type.
    static bool IsCompatible(eChannelStripType source, eChannelStripType destination);

    void EntrypointMessage(cKivNetMessage* message) override;

private:
    // One field of a layout: the strip it belongs to, the value and its index, and whether it is a word.
    struct sField
    {
        sChannelStripKey mStrip;
        eMixAssignmentValue mValue;
        UBYTE mIndex;
        bool mWord;
    };
    using tFieldVisitor = std::function<void(const sField&)>;

    // Walks the fields of the layout of a strip type, for the strip of the key.
    void VisitLayout(eChannelStripType layoutType, const sChannelStripKey& key, const tFieldVisitor& visit) const;
    size_t LayoutLength(eChannelStripType layoutType, const sChannelStripKey& key) const;

    void GetStatus(const cKivNetMessage* message);
    void SetStatus(const cKivNetMessage* message);
    void ResetStatus(const cKivNetMessage* message);
    // Puts a strip's assignments back: every field of its record to its default, and for the mains, the wedge
    // and the IEM the assignments of the strips they collect.
    void Reset(const sChannelStripKey& key);
    // The FX send index of each mix number, -1 for mixes that are no FX send.
    std::vector<int> FXSendOfMixes() const;
    // On for sends and the main assignment, off for other assignments, level 0, pan centre; no strip feeds its own
    // effect.
    UWORD DefaultValue(const sChannelStripKey& key, const sField& field, const std::vector<int>& fxSendOfMixes) const;

    cMixAssignmentStrips* mStrips;
    sInputConfigurationSettings mInputs;
    std::vector<UBYTE> mInputStrips;
    sChannelStripKey mLastRequest;
};
