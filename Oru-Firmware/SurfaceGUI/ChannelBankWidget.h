#pragma once

#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Managers/UIBankSwitcherManager.h"

#include <QList>
#include <QWidget>

#include <memory>

class cOruUIManagerHolder;
class cRadioButtonContainer;
class cSimChannelStripWidget;
class cSwitchWidget;
class cSwitchWidgetDriver;

// One simulated fader bank: its strips side by side and the four layer keys (A to D) in a radio group. The
// layer is a driver of its own ("Control Surface Sim Fader Bank <nn> Layer") linked both ways to the bank's
// radio switch manager on the surface, so a layer key pressed here switches the surface's bank and a layer
// chosen on the surface moves the keys here, neither echoing the other. After every layer change and every
// change of the strip assignments the strips show the channels the UI bank switcher manager assigns to them.
class cChannelBankWidget : public QWidget, public cBankConfigurationChangeListener
{
    Q_OBJECT

public:
    static constexpr int kLayers = 4;

    // holder: the managers' holder whose strip assignments and channels the bank shows (none: no channels).
    cChannelBankWidget(cOruUIManagerHolder* holder, QWidget* parent);
    ~cChannelBankWidget() override;

    // The bank, the index of its first strip among all strips and its strip count; makes the strips and the layer
    // keys (call with the registry lock held).
    void Setup(eBank bank, int stripOffset, int stripCount);
    void LinkToSurface(bool unlink);
    void UpdateStripChannels();

    void BankConfigurationChanged(const QList<sUIStripAssignmentEvent>& events) override;

    eBank GetBank() const { return mBank; }
    UBYTE GetLayer() const { return mLayer; }
    int GetStripsEnd() const { return mStripsEnd; }
    const QList<cSimChannelStripWidget*>& GetStrips() const { return mStrips; }
    const QList<cSwitchWidget*>& GetLayerButtons() const { return mLayerButtons; }
    cSwitchWidgetDriver* GetLayerDriver() const { return mLayerDriver.get(); }

signals:
    void StripAssignmentsChangedSignal();

public slots:
    void BankLayerSelectedButtonChanged(UBYTE layer);
    void BankLayerBackendChanged(UBYTE layer);
    void StripAssignmentsChangedSlot();
    void MixerConfigChangedSlot();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    cOruUIManagerHolder* const mHolder;
    eBank mBank = static_cast<eBank>(3);
    int mStripOffset = 0;
    int mStripCount = 0;
    int mStripsEnd = 0;
    UBYTE mLayer = 0;
    int mLayerPanelHeight = 170;
    int mLayerPanelTop = 250;
    QList<cSimChannelStripWidget*> mStrips;
    QList<cSwitchWidget*> mLayerButtons;
    cRadioButtonContainer* mLayerGroup = nullptr;
    std::unique_ptr<cSwitchWidgetDriver> mLayerDriver;
};
