#pragma once

#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Surface/MixStrip.h"
#include "KivNet/Core/ParameterTable.h"

// The strip of a matrix ("Surface Strip, Mix Channel Mono Matrix %02d" or "... Stereo Matrix %02d", types 10
// and 11): the whole mix as every mix strip (a matrix has no sends of its own), its name and colour, and for
// every mix channel i that can feed it (groups, auxes, mains) whether that source is on into the matrix
// (0x1022 + i) and taken pre-fader (0x1036 + i), linked with "Mix Mixer". While it is the selected matrix its
// assign and pre switches set all sources on or off, pre or post, at once. Those flags are taken through the
// strip's table before the mix strip's.
class cStripMatrixChannel : public cMixStrip, public sMatrixStripParameters
{
public:
    cStripMatrixChannel(eChannelStripType type, UBYTE number, cStripHost* manager,
                        const std::string& unitPrefix, const sMixerConfigurationSettings& mixer);
    ~cStripMatrixChannel() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void Connect(cChannelListener* listener) override;
    void SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex) override;
    void PanRotaryMoved(UWORD value, cChannelListener* listener) override;
    void FaderMoved(UWORD gain, cChannelListener* listener) override;
    void ToggleMixAssign(cChannelListener* listener) override;
    void TogglePre() override;

    // Every source whose flag differs from the value gets it, and it is sent.
    void SetAllSourcesOn(bool value);
    void SetAllSourcesPre(bool value);
    // The display name again and a blank lower line.
    void RefreshDisplay();

    UBYTE GetSourceCount() const { return mSourceCount; }
    bool GetSourceOn(UBYTE i) const { return i < kSources && mSourcesOn[i]; }
    bool GetSourcePre(UBYTE i) const { return i < kSources && mSourcesPre[i]; }

    // The mix-channel number of a matrix and the count of mix channels that can feed one.
    static UBYTE MatrixMixChannel(const sMixerConfigurationSettings& mixer, eChannelStripType type, UBYTE number);
    static UBYTE SourceCount(const sMixerConfigurationSettings& mixer);

private:
    bool IsThisMatrixSelected() const { return mSelectedMixType == mType && mSelectedMixNumber == mNumber; }
    // Own level, no type text, assign and pre off, both switch modes 1 when this matrix is selected else 2.
    void ShowOwnLevel(cChannelListener* listener);
    void SetAllSources(bool* flags, UWORD method, bool value);
    // The sources' on and pre flags, and the mix strip's sends dropped unread.
    static const cParameterTable<cStripMatrixChannel>& Parameters();

    bool mSourcesOn[kSources] = {};
    bool mSourcesPre[kSources] = {};
    UBYTE mSourceCount = 0;
    bool mAllOnToggle = false;
    bool mAllPreToggle = true;
};
