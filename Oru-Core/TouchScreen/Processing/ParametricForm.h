#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <array>

class cChannel;
class cEQUserControlVisibilityManager;
class cFormRows;
class cLibraryForm;
class cOruUIManagerHolder;
class cParametricWidget;
class cPEQOptionsForm;
class cPermissionBlockingWidget;
class cSouthToolbarContextMenu;
class cStereoReadyMeterContainer;
class cSwitchWidget;
class cUserControlDataRepresenter;
class cUserControlVisibilityDriver;
class cValueWidget;
class QWidget;

// The PEQ page of the processing screen: the selected channel's parametric EQ with four bands (LF, LM, HM, HF;
// frequency, width and gain each), the LF and HF band types, the EQ in/out and select, the high-pass filter of
// an input, the response graph whose handles drag the bands, the post-EQ meter and the "OPTIONS" menu.
//
// Every control and the graph are bound once, when the page is made, to the "Channel Selector", which forwards
// to the EQ of whatever channel is selected; a channel change only moves the meter, shows or hides the high-pass
// section and re-evaluates the permission guards. Inputs, mixes and FX returns are followed; any other channel
// leaves the page on the last one. GUI thread.
class cParametricForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr const char* kPrefix = "Processing";
    static constexpr int kBands = 4;

    explicit cParametricForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cParametricForm() override;

    void FormHidden() override;

    cChannel* GetChannel() const { return mChannel; }
    cParametricWidget* GetGraph() const;
    cStereoReadyMeterContainer* GetMeter() const;
    QWidget* GetHPFPanel() const;
    cSwitchWidget* GetSwitch(const char* name) const;
    // The frequency, width and gain fields of band 0 (LF) to 3 (HF).
    cValueWidget* GetFrequencyField(int band) const;
    cValueWidget* GetWidthField(int band) const;
    cValueWidget* GetGainField(int band) const;
    cValueWidget* GetHPFFrequencyField() const;
    cLibraryForm* GetLibraryPanel() const;
    cPermissionBlockingWidget* GetUpperGuard() const { return mUpperGuard; }
    cPermissionBlockingWidget* GetBandGuard() const { return mBandGuard; }
    cSouthToolbarContextMenu* GetOptionsMenu() const { return mOptionsMenu; }
    cPEQOptionsForm* GetOptionsForm() const { return mOptions; }

signals:
    void RequestHPFGraphBandSelection();
    void RequestPEQGraphBandSelection(UBYTE band);

public slots:
    void ChangeChannel(cChannel* channel);
    void GraphRepresentedTextFieldSelected(bool selected);

private:
    cOruUIManagerHolder* const mHolder;
    void MakeBandControls();
    void LinkGraph();
    void MakeGuards();
    void MakeOptions();
    void EvaluateGuards();

    cFormRows* mRows = nullptr;
    cChannel* mChannel = nullptr;
    std::array<cEQUserControlVisibilityManager*, 2> mVisibilityManagers{};
    std::array<cUserControlVisibilityDriver*, 2> mVisibilityDrivers{};
    std::array<cUserControlDataRepresenter*, kBands> mWidths{};
    sLabelTable mWidthTable{nullptr, nullptr, 0};
    cSouthToolbarContextMenu* mOptionsMenu = nullptr;
    cPEQOptionsForm* mOptions = nullptr;
    cPermissionBlockingWidget* mUpperGuard = nullptr;
    cPermissionBlockingWidget* mBandGuard = nullptr;
};
