#pragma once

#include "Oru-Core/Components/Graphs/GraphicEQTypeDriver.h"

#include <QString>
#include <QWidget>

class cChannel;
class cGraphicEQWidget;
class cOruUIManagerHolder;
class cParametricWidget;
class cStereoReadyMeterContainer;
class cStyledPanel;

// The PEQ tile: the selected input's or mix's parametric EQ with its high-pass band, and the post-EQ level. The
// graph is linked once to the "Channel Selector"; a channel change resets the meters and sets mono or stereo.
class cPEQOverviewForm : public QWidget
{
    Q_OBJECT

public:
    explicit cPEQOverviewForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cPEQOverviewForm() override;

    void Setup(const QString& prefix);

    cChannel* GetChannel() const { return mChannel; }
    cParametricWidget* GetGraph() const { return mGraph; }
    cStereoReadyMeterContainer* GetOutputMeter() const { return mOutputMeter; }
    cStyledPanel* GetPanel() const { return mPanel; }

public slots:
    void ChangeChannel(cChannel* channel);

private:
    cOruUIManagerHolder* const mHolder;
    cStyledPanel* mPanel = nullptr;
    cParametricWidget* mGraph = nullptr;
    cStereoReadyMeterContainer* mOutputMeter = nullptr;
    cChannel* mChannel = nullptr;
};

// The GEQ tile (mix overview only): the 28 band faders of the selected mix's graphic EQ in the look of its GEQ
// type, and its output level. It is itself the "GEQ Overview Type Driver" that takes the type.
class cGEQOverviewForm : public QWidget, public cGraphicEQTypeDriver
{
    Q_OBJECT

public:
    static constexpr UBYTE kBands = 28;

    explicit cGEQOverviewForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cGEQOverviewForm() override;

    cChannel* GetChannel() const { return mChannel; }
    cGraphicEQWidget* GetGEQWidget() const { return mGEQ; }
    cStereoReadyMeterContainer* GetOutputMeter() const { return mOutputMeter; }
    cStyledPanel* GetPanel() const { return mPanel; }

public slots:
    void ChangeChannel(cChannel* channel);

protected:
    void GEQTypeChanged(UBYTE type) override;

private:
    cOruUIManagerHolder* const mHolder;
    cStyledPanel* mPanel = nullptr;
    cGraphicEQWidget* mGEQ = nullptr;
    cStereoReadyMeterContainer* mOutputMeter = nullptr;
    cChannel* mChannel = nullptr;
};
