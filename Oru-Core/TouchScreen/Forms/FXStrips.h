#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormRows.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QSignalMapper;
class cExternalControllerInterface;
class cFormRows;
class cFXRack;
class cFXUnit;
class cLabeledComponent;
class cStereoReadyMeterContainer;
class cStyledPanel;
class cSwitchableColouredPanel;
class cSwitchControlDriverWrapper;
class cSwitchWidget;
class cTextDisplay;
class cWidgetWithValue;

// The strips under the effect panel of the rack page: how audio reaches the
// selected unit and leaves it. Each unit has seven strip panels; a unit fed by
// a bus, a channel's direct output, another unit or a socket shows the send,
// return and current-mix strips, one fed by an insert send the insert-in,
// insert-send, dry/wet and insert-return strips. The strips' controls are rows
// that follow the unit's routing: their drivers carry their own names ("FXSend 1
// Control Fader" and so on) and the routing links name the engine object each is
// linked to. GUI thread.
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
        // Return strip.
        cTextDisplay* mReturnName = nullptr;
        cTextDisplay* mReturnNote = nullptr;
        cSwitchableColouredPanel* mPEQIn = nullptr;
        cSwitchWidget* mPEQButton = nullptr;
        cLabeledComponent* mReturnPAFL = nullptr;
        cLabeledComponent* mReturnMute = nullptr;
        cStereoReadyMeterContainer* mReturnMeter = nullptr;
        cWidgetWithValue* mReturnFader = nullptr;
        // Current-mix strip.
        cTextDisplay* mCurrentMixTitle = nullptr;
        cTextDisplay* mCurrentMixName = nullptr;
        cLabeledComponent* mSendLevel = nullptr;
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
    };

    // controller: the touch-and-turn encoder the strips' controls attach to (null: none).
    cFXStrips(QWidget* page, cFXRack* rack, cExternalControllerInterface* controller);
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
    // The drivers of the global direct-output source, follow-fader and follow-mute settings.
    cSwitchControlDriverWrapper* GetDirectOutDriver(int index) const;
    // The follower of every unit's strip rows (the routing links), and one unit's rows that follow it again (those
    // the predicate picks).
    void SetFollower(const tFormRowFollower& follower);
    void Follow(UBYTE unit, const std::function<bool(const sFormRow&)>& rows);

public slots:
    void DirectOutSource(UBYTE value);
    void DirectOutFollowFader(UBYTE value);
    void DirectOutFollowMute(UBYTE value);
    void InsertStateChanged(int unit);

private:
    void BuildUnit(UBYTE unit, QWidget* page, cExternalControllerInterface* controller);
    void MakeSendStrip(sUnitStrips& strips);
    void MakeReturnStrip(sUnitStrips& strips);
    void MakeDrivers(UBYTE unit);
    UBYTE DirectOutState(const char* row) const;
    void ConnectUnit(UBYTE unit);
    void ApplyInsertLayout(UBYTE unit);
    void ApplyReturnLayout(UBYTE unit);
    cFXUnit* Unit(UBYTE unit) const;

    cFXRack* mRack;
    std::array<sUnitStrips, kUnits> mStrips{};
    QSignalMapper* mPEQMapper = nullptr;
    QSignalMapper* mInsertMapper = nullptr;
    cFormRows* mDirectOutRows = nullptr;
    bool mCurrentMixQualifies = false;
};
