#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <QString>

#include <array>

class cAudioSendPoint;
class cChannel;
class cFormRows;
class cKivCCExponentSwitcher;
class cListSelectionWidget;
class cParametricWidget;
class cPermissionBlockingWidget;
class cSocket;
class cStereoReadyMeterContainer;
class cStyledPanel;
class cSwitchControlDriverWrapper;
class cSwitchWidget;
class cUserControlDataRepresenter;
class cValueWidget;

// The pre-amp page of the processing screen (the Preamp tab of an input, the Ext In tab of a mix): the source
// feeding the selected channel, the pre-amp of its socket (gain, pad, 48 V, scene safe, select), trim and
// polarity with the trim meter, the input's high-pass filter with its graph, and the input's surface option
// (whether the surface's gain control works on the pre-amp or on the trim).
//
// The processing controls are bound once, when the page is made, to the "Channel Selector", which forwards them
// to whatever channel is selected; a channel change re-binds only the surface option and the scene safe, moves
// the meter and shows or hides the sections that apply. Inputs and mixes are followed; any other channel leaves
// the page on the last one. GUI thread.
class cPreampForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr const char* kPrefix = "Preamp Form";
    // The source list index that no list entry shows.
    static constexpr UBYTE kNoIndex = 255;

    // The channel's source in the page's terms: the source list index and the number field's data value.
    struct sSourceSettings
    {
        UBYTE mIndex;
        UWORD mData;
    };

    explicit cPreampForm(QWidget* parent = nullptr);
    ~cPreampForm() override;

    cChannel* GetChannel() const { return mChannel; }
    sSourceSettings CalculateCurrentSourceSettings() const;
    cSocket* GetLeftSocket() const { return mLeftSocket; }

    QWidget* Widget(const char* name) const;
    cSwitchWidget* GetSwitch(const char* name) const;
    cValueWidget* GetValue(const char* name) const;
    cStyledPanel* GetPanel(const char* name) const;
    cListSelectionWidget* GetSourceList(bool stereo) const;
    cParametricWidget* GetGraph() const;
    cStereoReadyMeterContainer* GetMeter() const;
    cPermissionBlockingWidget* GetPreampGuard() const { return mPreampGuard; }
    cPermissionBlockingWidget* GetHPFGuard() const { return mHPFGuard; }

public slots:
    void ChangeChannel(cChannel* channel);
    void ReceivePointUpdated(cChannel* channel);
    void HPFGraphBandSelected();

private:
    void LinkGraph();
    void MakeGuards();
    void MakeSourceControls();
    void MakePadExponentSwitcher();
    void ShowHPF(bool input);
    void RefreshSource();
    void ShowSourceCaption(UBYTE index);
    void ShowPreamp(bool preamp, bool input);
    void BindPreampOption(bool unlink);
    void LinkSceneSafe(bool unlink);

    cFormRows* mRows = nullptr;
    cChannel* mChannel = nullptr;
    int mOptionInput = -1; // the input whose option the option switches are bound to
    cAudioSendPoint* mSource = nullptr;
    cSocket* mLeftSocket = nullptr;
    cSocket* mRightSocket = nullptr;
    UWORD mSceneSafeLeft = 0;
    UWORD mSceneSafeRight = 0;
    cUserControlDataRepresenter* mSocketDriver = nullptr;
    std::array<UWORD, 64> mNumberKeys{};
    std::array<QString, 64> mNumberTexts;
    sLabelTable mNumbers{nullptr, nullptr, 0};
    sLabelTable mSocketLabels{nullptr, nullptr, 0}; // what the number field picks from now
    cSwitchControlDriverWrapper* mSceneSafe = nullptr;
    cKivCCExponentSwitcher* mPadExponent = nullptr;
    std::array<cSwitchControlDriverWrapper*, 2> mOptionSwitches{};
    cPermissionBlockingWidget* mSourceGuard = nullptr;
    cPermissionBlockingWidget* mHPFGuard = nullptr;
    cPermissionBlockingWidget* mPreampGuard = nullptr;
    std::array<cPermissionBlockingWidget*, 2> mOptionGuards{};
};
