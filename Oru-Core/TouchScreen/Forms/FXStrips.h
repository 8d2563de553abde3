#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QObject>
#include <QString>

#include <array>

class QSignalMapper;
class cFormRows;
class cFXRack;
class cFXUnit;
class cLabeledComponent;
class cStereoReadyMeterContainer;
class cStyledPanel;
class cSwitchableColouredPanel;
class cSwitchControlDriverWrapper;
class cSwitchControlObject;
class cSwitchWidget;
class cTextDisplay;
class cUserControlDriverWrapper;
class cWidgetWithValue;

// The strips under the effect panel of the rack page: how audio reaches the
// selected unit and leaves it. Each unit has seven strip panels; a unit fed by
// a bus, a channel's direct output, another unit or a socket shows the send,
// return and current-mix strips, one fed by an insert send the insert-in,
// insert-send, dry/wet and insert-return strips. The strips' drivers carry
// their own names ("FXSend 1 Control Fader" and so on) so that the routing can
// link them to whatever engine object feeds the unit. GUI thread.
class cFXStrips : public QObject
{
    Q_OBJECT

public:
    static constexpr int kUnits = 8;

    enum ePanel
    {
        PANEL_SEND,
        PANEL_RETURN,
        PANEL_CURRENT_MIX,
        PANEL_INSERT_IN,
        PANEL_INSERT_SEND,
        PANEL_DRY_WET,
        PANEL_INSERT_RETURN,
        PANEL_COUNT
    };

    // The widgets and drivers of one unit's strips.
    struct sUnitStrips
    {
        cFormRows* mRows = nullptr;
        std::array<cStyledPanel*, PANEL_COUNT> mPanels{};
        // Send strip.
        cTextDisplay* mSendName = nullptr;
        cLabeledComponent* mSendPAFL = nullptr;
        cLabeledComponent* mSendMute = nullptr;
        cStereoReadyMeterContainer* mSendMeter = nullptr;
        cLabeledComponent* mSendFader = nullptr;
        cTextDisplay* mSendFaderCaption = nullptr;
        std::array<cTextDisplay*, 3> mDirectOutTexts{};
        cUserControlDriverWrapper* mSendFaderDriver = nullptr;
        cSwitchControlDriverWrapper* mSendPAFLDriver = nullptr;
        cSwitchControlDriverWrapper* mSendMuteDriver = nullptr;
        // Return strip.
        cTextDisplay* mReturnName = nullptr;
        cTextDisplay* mReturnNote = nullptr;
        cSwitchableColouredPanel* mPEQIn = nullptr;
        cSwitchWidget* mPEQButton = nullptr;
        cLabeledComponent* mReturnPAFL = nullptr;
        cLabeledComponent* mReturnMute = nullptr;
        cStereoReadyMeterContainer* mReturnMeter = nullptr;
        cWidgetWithValue* mReturnFader = nullptr;
        cUserControlDriverWrapper* mReturnFaderDriver = nullptr;
        cSwitchControlDriverWrapper* mReturnPAFLDriver = nullptr;
        cSwitchControlDriverWrapper* mReturnMuteDriver = nullptr;
        // Current-mix strip.
        cTextDisplay* mCurrentMixTitle = nullptr;
        cTextDisplay* mCurrentMixName = nullptr;
        cLabeledComponent* mSendLevel = nullptr;
        cUserControlDriverWrapper* mSendLevelDriver = nullptr;
        // Insert strips.
        cTextDisplay* mInsertFirstName = nullptr;
        cTextDisplay* mInsertSecondName = nullptr;
        cSwitchWidget* mInsertIn = nullptr;
        cSwitchWidget* mInsertSecondIn = nullptr;
        cTextDisplay* mBypassText = nullptr;
        cStereoReadyMeterContainer* mInsertSendMeter = nullptr;
        cStereoReadyMeterContainer* mInsertSecondSendMeter = nullptr;
        cStereoReadyMeterContainer* mInsertReturnMeter = nullptr;
        cStereoReadyMeterContainer* mInsertSecondReturnMeter = nullptr;
        cSwitchControlDriverWrapper* mInsertInDriver = nullptr;
        cSwitchControlDriverWrapper* mInsertSecondInDriver = nullptr;
    };

    cFXStrips(QWidget* page, cFXRack* rack);
    ~cFXStrips() override;

    const sUnitStrips& Strips(int unit) const { return mStrips[unit]; }
    // Shows the layout of the selected unit's routing (all panels of the other
    // units hidden).
    void UpdateRoutingLayout(UBYTE selected);
    void HideAll(UBYTE unit);
    // Links the strip meters of a unit to its input sources and output
    // destinations.
    void LinkInputMeters(UBYTE unit);
    void LinkOutputMeters(UBYTE unit);
    // The current-mix controls of the selected unit follow the current mix and
    // where the unit's output goes.
    void UpdateCurrentMixSendVisibility(UBYTE selected);
    // Whether the mix selected for sends may take a send from an effect return
    // (set by the routing links).
    void SetCurrentMixQualifies(bool qualifies) { mCurrentMixQualifies = qualifies; }
    // The current mix's name and type on every unit's current-mix strip.
    void SetCurrentMixName(const QString& text);
    QSignalMapper* GetPEQButtonMapper() const { return mPEQMapper; }
    cSwitchControlDriverWrapper* GetDirectOutDriver(int index) const { return mDirectOutDrivers[index]; }

public slots:
    void DirectOutSource(UBYTE value);
    void DirectOutFollowFader(UBYTE value);
    void DirectOutFollowMute(UBYTE value);
    void InsertStateChanged(int unit);

private:
    void BuildUnit(UBYTE unit, QWidget* page);
    void MakeSendStrip(sUnitStrips& strips, const QByteArray& prefix);
    void MakeReturnStrip(sUnitStrips& strips, const QByteArray& prefix);
    void MakeDrivers(UBYTE unit);
    void LinkFixedControls();
    void ConnectUnit(UBYTE unit);
    void ApplyInsertLayout(UBYTE unit);
    void ApplyReturnLayout(UBYTE unit);
    cFXUnit* Unit(UBYTE unit) const;

    cFXRack* mRack;
    std::array<sUnitStrips, kUnits> mStrips{};
    QSignalMapper* mPEQMapper = nullptr;
    QSignalMapper* mInsertMapper = nullptr;
    std::array<cSwitchControlObject*, 3> mDirectOutStates{};
    std::array<cSwitchControlDriverWrapper*, 3> mDirectOutDrivers{};
    bool mCurrentMixQualifies = false;
};
