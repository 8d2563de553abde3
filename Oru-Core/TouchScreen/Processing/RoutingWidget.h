#pragma once

#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <QColor>
#include <QString>
#include <QWidget>

class cBlockingWidget;
class cChannel;
class cFormBase;
class cFormRows;
class cOruUIManagerHolder;
class cPanWidget;
class cRotaryWidget;
class cStyledPanel;
class cSwitchControlDriverWrapper;
class cSwitchWidget;
class cTextDisplay;
class cUserControlDriverWrapper;

// One tile of the routing page (81 x 76): how one source channel is routed with the mix channel the page edits.
// It shows the source's number and name and, bound through its own drivers to the routing's parameters that the
// routing manager names for the pair, an "On" switch and, where the routing has them, a send-level rotary, a
// "Pre" switch and a pan control (the main layout, whose controls only show values: a touch selects the tile),
// or, for a routing without a send level, one large "On" switch that the touch changes (the alternate layout,
// covered while the user lacks the permission the pair needs). The controls are rows that follow the tile's pair.
// GUI thread.
class cRoutingWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 81;
    static constexpr int kHeight = 76;
    // The send level's range in wire gains (-40 dB to +10 dB, the minimum meaning off) and the pan's positions.
    static constexpr UWORD kSendMinimum = 0x5800;
    static constexpr UWORD kSendMaximum = 0x8A00;
    static constexpr UWORD kPanMaximum = 74;
    static constexpr eUserPermissions kRoutingPermission = static_cast<eUserPermissions>(27);
    static constexpr eUserPermissions kAssignmentsPermission = static_cast<eUserPermissions>(28);
    // Which of a pair's routing parameters a row shows (its binding's parameter, which the routing manager turns
    // into the parameter of the pair's object).
    enum eRoutingParameter : UWORD
    {
        ROUTING_ASSIGN = 1,
        ROUTING_LEVEL = 2,
        ROUTING_PRE_POST = 3,
        ROUTING_PAN = 4,
    };

    // holder: the managers' holder whose routing, channels and permissions the tile follows (none without one).
    cRoutingWidget(cOruUIManagerHolder* holder, cFormBase* form, QWidget* parent);
    ~cRoutingWidget() override;

    void SetChannel(cChannel* channel);
    void SetMixChannel(cChannel* mix);
    void SetSelected(bool selected);

    cChannel* GetChannel() const { return mChannel; }
    cChannel* GetMixChannel() const { return mMixChannel; }
    bool IsSelected() const { return mSelected; }
    // An on/off-only routing: the alternate layout with its one large switch.
    bool IsAlternateLayout() const { return mAlternate; }
    bool IsPanShown() const { return mPanShown; }
    bool IsBlocked() const { return mBlocked; }

    cSwitchWidget* GetOnSwitch() const { return mOnSwitch; }
    cSwitchWidget* GetAltOnSwitch() const { return mAltOnSwitch; }
    cSwitchWidget* GetPrePostSwitch() const { return mPrePostSwitch; }
    cRotaryWidget* GetSendRotary() const { return mSendRotary; }
    cPanWidget* GetPanRotary() const { return mPanRotary; }
    cTextDisplay* GetNumberField() const { return mNumberField; }
    cTextDisplay* GetTextDisplay() const { return mTextDisplay; }
    cStyledPanel* GetMainPanel() const { return mMainPanel; }
    cStyledPanel* GetAltPanel() const { return mAltPanel; }
    cBlockingWidget* GetBlocker() const { return mBlocker; }
    cSwitchControlDriverWrapper* GetAssignDriver() const;
    cSwitchControlDriverWrapper* GetAltAssignDriver() const;
    cSwitchControlDriverWrapper* GetPrePostDriver() const;
    cUserControlDriverWrapper* GetSendDriver() const;
    cUserControlDriverWrapper* GetPanDriver() const;

    // floor((value - minimum) x span / (maximum - minimum)), in floating point.
    static int ScaleToRange(int value, int minimum, int maximum, int span);
    // The bindings of a switch and of a level (send or pan, in wire values) that follow a pair: which of its routing
    // parameters they show; the routing manager names the object and the parameter.
    static constexpr sFormRowBinding PairSwitch(const char* driver, UWORD routing)
    {
        return {FORM_DRIVER_SWITCH, driver, "", routing, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0,
                M_FORM_DRIVER_VALUE, FORM_FOLLOW_PAIR};
    }
    static constexpr sFormRowBinding PairLevel(const char* driver, UWORD routing, UWORD minimum, UWORD maximum,
                                               UBYTE minimumIsOff)
    {
        return {FORM_DRIVER_LINEAR, driver, "", routing, FORM_LINK_BOTH_WAYS, false, {1, 1, 0}, minimum, maximum,
                minimumIsOff, 0, M_FORM_DRIVER_VALUE, FORM_FOLLOW_PAIR};
    }
    // The object and parameter of a routing parameter of the pair in the holder's routing (the pan only where it
    // is shown); false where the pair's routing has none, or without a holder.
    static bool RoutingParameterTarget(const cOruUIManagerHolder* holder, const cChannel* channel, const cChannel* mix,
                                       UWORD routing, bool pan, sFormRowTarget& target);

signals:
    void Touched(cRoutingWidget* Widget, bool Selected);

public slots:
    void ChannelNameChanged(QString Name, cChannel* Channel);
    void ChannelColourChanged(eLCDBacklightColours LCDColour, QColor Colour, cChannel* Channel);
    void PermissionChanged(bool Granted, eUserPermissions Permission);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    cOruUIManagerHolder* const mHolder;
    void BuildLayouts();
    // Shows the controls the pair's routing has.
    void ShowPairControls();
    void UpdateBlock();

    cChannel* mChannel = nullptr;
    cChannel* mMixChannel = nullptr;
    cFormRows* mMainRows = nullptr;
    cFormRows* mAltRows = nullptr;
    cStyledPanel* mMainPanel = nullptr;
    cSwitchWidget* mOnSwitch = nullptr;
    cPanWidget* mPanRotary = nullptr;
    cRotaryWidget* mSendRotary = nullptr;
    cSwitchWidget* mPrePostSwitch = nullptr;
    cTextDisplay* mNumberField = nullptr;
    cTextDisplay* mTextDisplay = nullptr;
    cStyledPanel* mAltPanel = nullptr;
    cSwitchWidget* mAltOnSwitch = nullptr;
    cTextDisplay* mAltNumberField = nullptr;
    cTextDisplay* mAltTextDisplay = nullptr;
    bool mAlternate = false;
    bool mPanShown = false;
    cBlockingWidget* mBlocker = nullptr;
    bool mBlocked = false;
    bool mSelected = false;

    static int sInstances;
};
