#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Graphs/CompressorGraphWidget.h"
#include "Oru-Core/TouchScreen/Processing/DynamicsPage.h"

#include <QString>

#include <array>

class cColouredWidget;
class cCompressorTypeNetObject;
class cCompressorModelPanels;
class cListSelectionWidget;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cStereoReadyMeterContainer;
class cUserControlDataRepresenter;
class QWidget;

// The "Comp" page of the processing screen: the selected input's or mix's compressor. Its type, attack, release,
// soft knee, ratio, threshold and make-up gain with the transfer-curve graph whose points drag the threshold, ratio
// and gain; the side-chain output, gain-reduction and output meters and the gain-reduction history; in/out and
// listen; the parallel path (dry and wet levels); and the side-chain filter panel (in/out, listen, a two-band
// graph and its high-pass and low-pass frequencies), which sits on the form's local layer.
//
// Every control and graph is bound once, when the page is made, to the "Channel Selector", which forwards to the
// compressor of whatever channel is selected; a channel change only moves the meters and the history and
// re-evaluates the permission guards. Inputs and mixes are followed; any other channel leaves the page on the last
// one. The two model types ("16T", "16 VU") hide the standard controls and show their own skinned panel, bound to
// the same parameters, and the side-chain panel by the SCF switch. GUI thread.
class cCompressorForm : public cDynamicsPage
{
    Q_OBJECT

public:
    enum eCompressType
    {
        COMPRESS_MANUAL_PEAK = 0,
        COMPRESS_MANUAL_RMS = 1,
        COMPRESS_AUTO_SLOW_OPTO = 2,
        COMPRESS_AUTO_PUNCH = 3,
        COMPRESS_16T = 4,
        COMPRESS_16_VU = 5,
    };
    static constexpr int kTypes = 6;
    static constexpr UWORD kRatios = 41;

    explicit cCompressorForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cCompressorForm() override;

    void SetFormHolder(cFormHolder* holder) override;

    cCompressorGraphWidget* GetGraph() const;
    cStereoReadyMeterContainer* GetOutputMeter() const;
    cListSelectionWidget* GetTypeSelector() const;
    cColouredWidget* GetSideChainPanel() const;
    bool IsSideChainPanelShown() const { return mSideChainShown; }
    const std::array<cPermissionBlockingWidget*, 3>& GetGuards() const { return mGuards; }
    cCompressorModelPanels* GetModelPanels() const { return mModels; }
    // The page's own network object, "Comp Form NetObject": the type the user picks goes out on its parameter,
    // and a type sent to it is chosen in the selector.
    cCompressorTypeNetObject* GetTypeObject() const { return mTypeObject; }

signals:
    void RequestGraphDragPointSelection(cCompressorGraphWidget::eCompDragPoint point);
    void RequestUpdateAutoMode(int type);

public slots:
    void ChangeChannel(cChannel* channel);
    void UpdateAutoMode(int type);
    void CompressorTypeComboChanged(int index);
    void ParallelPathMode(UBYTE mode);
    void SCFButtonPressed();
    void GraphDragPointSelected(cCompressorGraphWidget::eCompDragPoint point);
    void GraphRepresentedTextFieldSelected(bool connected);
    void InputConfigurationChanged();
    void MixerConfigurationChanged();

private slots:
    // A type sent to the page's own object: chosen in the selector when it lists it, then shown.
    void TypeArrived(int type);

private:
    void MakeRatio();
    void Connect();
    void LinkRepeaterMeters();
    void MakeGuards();
    void EvaluateGuards();
    void ShowSideChainPanel();

    bool mSideChainShown = false;
    cCompressorTypeNetObject* mTypeObject = nullptr;
    bool mApplyingArrivedType = false;
    std::array<QString, kRatios> mRatioTexts;
    std::array<UWORD, kRatios> mRatioKeys{};
    sLabelTable mRatioTable{nullptr, nullptr, 0};
    cUserControlDataRepresenter* mRatio = nullptr;
    cCompressorModelPanels* mModels = nullptr;
    std::array<cPermissionBlockingWidget*, 3> mGuards{};
};
