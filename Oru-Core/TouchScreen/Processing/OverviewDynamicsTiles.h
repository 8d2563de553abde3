#pragma once

#include "Common/Audio/Processing/Compressor.h"

#include <QMetaType>
#include <QString>
#include <QWidget>

class cChannel;
class cCompressorGraphWidget;
class cGateGraphWidget;
class cListSelectionWidget;
class cMeterWidget;
class cOruUIManagerHolder;
class cParametricWidget;
class cStereoReadyMeterContainer;
class cStyledPanel;

Q_DECLARE_METATYPE(eCompressType)

// The gate tile (input overview only): the selected input's side-chain filter, gate curve and gain reduction,
// linked once to the "Channel Selector". Display only. GUI thread.
class cGateOverviewForm : public QWidget
{
    Q_OBJECT

public:
    explicit cGateOverviewForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cGateOverviewForm() override;

    cChannel* GetChannel() const { return mChannel; }
    cParametricWidget* GetSideChainGraph() const { return mSideChain; }
    cGateGraphWidget* GetGateGraph() const { return mGraph; }
    cMeterWidget* GetGainReductionMeter() const { return mReduction; }
    cStyledPanel* GetPanel() const { return mPanel; }

public slots:
    void ChangeChannel(cChannel* channel);

private:
    cOruUIManagerHolder* const mHolder;
    cStyledPanel* mPanel = nullptr;
    cParametricWidget* mSideChain = nullptr;
    cGateGraphWidget* mGraph = nullptr;
    cMeterWidget* mReduction = nullptr;
    cChannel* mChannel = nullptr;
};

// The compressor tile: the selected input's or mix's side-chain filter, compressor curve, gain reduction and
// output level, and its type in the title ("Compressor 16 VU"), taken through a hidden type list linked to the
// selector. Display only. GUI thread.
class cCompressorOverviewForm : public QWidget
{
    Q_OBJECT

public:
    explicit cCompressorOverviewForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cCompressorOverviewForm() override;

    void Setup(const QString& prefix);

    cChannel* GetChannel() const { return mChannel; }
    cParametricWidget* GetSideChainGraph() const { return mSideChain; }
    cCompressorGraphWidget* GetCompressorGraph() const { return mGraph; }
    cMeterWidget* GetGainReductionMeter() const { return mReduction; }
    cStereoReadyMeterContainer* GetOutputMeter() const { return mOutputMeter; }
    cListSelectionWidget* GetTypeList() const { return mTypes; }
    cStyledPanel* GetPanel() const { return mPanel; }

    // The title of a compressor type ("Compressor" for an unknown one).
    static QString TitleOf(int type);

public slots:
    void ChangeChannel(cChannel* channel);
    void UpdateAutoMode(eCompressType type);
    void CompressorTypeComboChanged(int index);

signals:
    void RequestUpdateAutoMode(eCompressType type);

private:
    cOruUIManagerHolder* const mHolder;
    cStyledPanel* mPanel = nullptr;
    cParametricWidget* mSideChain = nullptr;
    cCompressorGraphWidget* mGraph = nullptr;
    cMeterWidget* mReduction = nullptr;
    cStereoReadyMeterContainer* mOutputMeter = nullptr;
    cListSelectionWidget* mTypes = nullptr;
    cChannel* mChannel = nullptr;
};
