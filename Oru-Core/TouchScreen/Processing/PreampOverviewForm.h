#pragma once

#include <QString>
#include <QWidget>

class cChannel;
class cFormRows;
class cKivCCExponentSwitcher;
class cLabeledComponent;
class cOruUIManagerHolder;
class cParametricWidget;
class cStyledPanel;
class cSwitchWidget;
class cTextDisplay;
class cValueWidget;

// The pre-amp tile of the overview screens (the input's "Preamp", the mix's "Ext In"): the name of the channel's
// source, its socket's gain and 48 V (only for a socket with a pre-amp), trim and polarity, and on an input the
// high-pass filter's curve and frequency. The values come from the "Channel Selector", rows of one table bound to
// the tile's own widgets and linked once; the tile follows the selected channel only for the source's name and
// what it shows. Display only. GUI thread.
class cPreampOverviewForm : public QWidget
{
    Q_OBJECT

public:
    explicit cPreampOverviewForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cPreampOverviewForm() override;

    // Once, with the overview's prefix ("Input" or "Mix") and title.
    void Setup(const QString& prefix, const QString& title);

    cChannel* GetChannel() const { return mChannel; }
    cTextDisplay* GetSourceDescription() const { return mSourceDescription; }
    QWidget* GetPreampPanel() const { return mPreampPanel; }
    QWidget* GetHPFPanel() const { return mHPFPanel; }
    cValueWidget* GetGainValue() const { return mGain; }
    cValueWidget* GetTrimValue() const { return mTrim; }
    cValueWidget* GetHPFValue() const { return mHPFValue; }
    cSwitchWidget* GetPolaritySwitch() const { return mPolarity; }
    cSwitchWidget* Get48VSwitch() const { return m48V; }
    cStyledPanel* GetPanel() const { return mPanel; }

    // The source text of a channel from its own and its stereo partner's source descriptions.
    static QString SourceText(const QString& own, const QString& partner, bool stereo);

public slots:
    void ChangeChannel(cChannel* channel);
    void RecievePointUpdated(cChannel* channel);

private:
    cOruUIManagerHolder* const mHolder;
    void BuildTree();
    // A display-only value widget of that name, which a row of the tile's bindings binds.
    cValueWidget* MakeValue(const char* name);

    cStyledPanel* mPanel = nullptr;
    cTextDisplay* mSourceDescription = nullptr;
    QWidget* mPreampPanel = nullptr;
    QWidget* mTrimPanel = nullptr;
    QWidget* mHPFPanel = nullptr;
    cSwitchWidget* m48V = nullptr;
    cSwitchWidget* mPolarity = nullptr;
    cLabeledComponent* mGainComponent = nullptr;
    cLabeledComponent* mTrimComponent = nullptr;
    cParametricWidget* mHPFGraph = nullptr;
    cValueWidget* mHPFValue = nullptr;
    cValueWidget* mGain = nullptr;
    cValueWidget* mTrim = nullptr;
    cKivCCExponentSwitcher* mPadExponent = nullptr;
    cChannel* mChannel = nullptr;
    // The tile's bindings and the graph's links, built with it.
    cFormRows* mLinks = nullptr;
};
