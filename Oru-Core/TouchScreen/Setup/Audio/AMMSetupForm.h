#pragma once

#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <QPoint>
#include <array>

class cAMMChannelControls;
class cAMMChannelOverview;
class cColouredWidget;
class cFormRows;
class cImageWidget;
class cOruUIManagerHolder;
class cParametricWidget;
class cPermissionBlockingWidget;
class cSwitchWidget;
class cValueWidget;

// The "AMM" page of the setup screen: the automatic mic mixer's 48 inputs at a glance in the overview strip,
// eight of them as columns of controls (a touch or drag on the strip pages them), the best-mic, bypass and setup
// switches, and behind the setup switch the mode (NOM or Pelmic), follow fader, the side-chain filter with its
// graph, the NOM attenuations and hold, and the chair settings. Every control is bound to this unit's
// "AutoMicMixer"; the page keeps only which inputs it shows and whether the setup panel is open. Users without
// the "AMM" permission find the switches and the columns covered. GUI thread.
class cAMMSetupForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr int kInputs = 48;
    static constexpr int kVisibleColumns = 8;
    static constexpr UBYTE kLastFirstInput = kInputs - kVisibleColumns;
    static constexpr int kPermission = 39;

    explicit cAMMSetupForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cAMMSetupForm() override;

    // Lays out the eight columns from that input on and moves the highlight box there; the current one again
    // does nothing, and one above 40 is logged and ignored.
    void SetFirstActiveInput(UBYTE first);
    UBYTE GetFirstActiveInput() const { return mFirstInput; }

    const cFormRows* GetRows() const { return mRows; }
    cAMMChannelControls* GetColumn(int input) const;
    cAMMChannelOverview* GetTile(int input) const;
    cSwitchWidget* GetSwitch(const char* row) const;
    cValueWidget* GetField(const char* row) const;
    QWidget* GetWidget(const char* row) const;
    cParametricWidget* GetGraph() const;
    QWidget* GetSetupOverlay() const;
    QWidget* GetOverviewArea() const;
    cImageWidget* GetHighlightBox() const;

signals:
    void RequestGraphBandSelection(UBYTE band);

public slots:
    void InputConfigurationChanged();
    void NOMModeChanged();
    void GainSharingChanged();
    void GraphBandSelected(SBYTE band);
    void GraphRepresentedTextFieldSelected(bool connected);
    void SetupState(UBYTE state);
    void CheckMousePosition(QPoint position);
    void PermissionChanged(bool permitted, eUserPermissions permission);

private:
    cOruUIManagerHolder* const mHolder;
    void BuildStrips();
    void Connect();
    void SetPictures();
    void RecheckVisibleColumns();
    void DetachExternalController() const;

    cFormRows* mRows = nullptr;
    std::array<cAMMChannelOverview*, kInputs> mTiles{};
    std::array<cAMMChannelControls*, kInputs> mColumns{};
    UBYTE mFirstInput = 0;
};
