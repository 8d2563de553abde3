#pragma once

#include "Oru-Core/FXUnits/FXControlUnitBase.h"
#include "Oru-Core/FXUnits/FXImages.h"

class cColouredWidget;
class cFXMouseRedirectingValueWidget;
class cFXThresholdFocusedMeterWidget;
class cFXThresholdMeterWidget;
class cImageWidget;
class cMeterWidget;
class cMultiBCompWidget;
class cSwitchWidget;
class cTransparentMouseWidget;
class cUserControl;
class cUserControlDataRepresenter;
class cValueWidget;

// How the multiband compressor panels let the touch-and-turn encoder edit one kind of band setting on all bands at
// once: off, every band set to the encoder's value, or every band moved by the encoder's change.
enum eMBCompLinkMode
{
    MBCOMP_LINK_OFF = 0,
    MBCOMP_LINK_LINKED = 1,
    MBCOMP_LINK_RELATIVE = 2,
};

// The kind of band setting the encoder edits on all bands.
enum eMBCompLinkGroup
{
    MBCOMP_GROUP_NONE = 0,
    MBCOMP_GROUP_ATTACK = 1,
    MBCOMP_GROUP_RELEASE = 2,
    MBCOMP_GROUP_THRESHOLD = 3,
    MBCOMP_GROUP_GAIN = 4,
    MBCOMP_GROUP_RATIO = 5,
};

// What one multiband compressor panel is: its effect family, help page, faceplate, band count, the bands' numbers
// in its slot names and meter points (the three-band compressor's third band is the effect's band 3), its band
// selection slots and its row table.
struct sMBCompPanelLayout
{
    int mFamily;
    const char* mHelpTag;
    QImage (cFXImages::*mBackground)();
    UBYTE mBands;
    UBYTE mGraphMode;
    UBYTE mSlotBands[4];
    const char* mSelectSlots[4];
    const sFormRowTable* mRows;
};

// The front panel of the multiband compressors: the compressor graph (small over the band controls, large over
// them in graph mode), a control panel per band (in switch, threshold with its meters, gain and ratio), one
// attack/release box for the selected band, the crossover frequencies, slope, type, knee, trim and bypass, the
// output meters, and the linked and relative editing of every band from the touch-and-turn encoder. Bands here are
// numbered by their position on the panel (0 to band count - 1), which is also their graph band and the offset of
// their parameters in the program. The panel classes give the named slots and call Construct at the end of their
// constructors (connections by slot name need the final class). GUI thread.
class cMultiBCompressorControlUnitBase : public cFXControlUnitBase
{
    Q_OBJECT

public:
    static constexpr int kMaxBands = 4;
    // The parameters of band b: index + b.
    static constexpr UWORD kThreshold = 0;
    static constexpr UWORD kBandIn = 4;
    static constexpr UWORD kGain = 8;
    static constexpr UWORD kRatio = 12;
    static constexpr UWORD kListen = 16;
    static constexpr UWORD kFrequency = 20;
    static constexpr UWORD kSlope = 23;
    static constexpr UWORD kTrim = 24;
    static constexpr UWORD kType = 25;
    static constexpr UWORD kKnee = 26;
    static constexpr UWORD kBypass = 27;
    static constexpr UWORD kAttack = 28;
    static constexpr UWORD kRelease = 32;

    ~cMultiBCompressorControlUnitBase() override;

    // The panels read everything from their bound controls.
    void ProgramTypeRefresh() override {}
    // The band panels leave thin lines free: their legends are in the smallest bold font, each band's on the top
    // line of its panel and in the gap between its gain and ratio controls.
    eSharedFont LegendFont() const override { return FONT_SWISS_CONDENSED_6_BOLD; }
    std::vector<sFXPanelLegend> PlacedLegends() const override;

    // The threshold in 1/256 dB the meters and the graph take from a threshold raw value: the signed step of 16
    // toward zero, times 256.
    static SWORD ThresholdOf(UWORD raw);

    const sMBCompPanelLayout& GetLayout() const { return mLayout; }
    int GetBandCount() const { return mLayout.mBands; }
    // The row maker of a band's ratio control ("mRatio<b>"): the value control, bound at once through a
    // representer of the ratio texts, so that its driver is made and linked in its row's turn.
    static QWidget* MakeRatioControl(QWidget* parent, const sFormRow& row);
    bool IsGraphMode() const { return mGraphMode; }
    UBYTE GetSelectedBand() const { return mSelectedBand; }
    eMBCompLinkMode GetLinkMode() const { return mLinkMode; }
    eMBCompLinkGroup GetLinkGroup() const { return mLinkGroup; }
    cMultiBCompWidget* GetGraph() const { return mGraph; }
    cUserControl* GetControl(UWORD parameter) const;
    cUserControlDriverWrapper* GetDriver(UWORD parameter) const;
    // The raw value the driver of a parameter holds now (0 without one).
    UWORD DriverValue(UWORD parameter) const;
    QWidget* GetRow(const char* name) const;
    QWidget* GetBandRow(const char* control, int band) const;
    cImageWidget* GetBox(int band) const { return mBoxes[band]; }
    cImageWidget* GetBandFade(int band) const { return mBandFades[band]; }
    cImageWidget* GetBoxFade(int band) const { return mBoxFades[band]; }
    cTextDisplay* GetLinkLabel(int band) const { return mLinkLabels[band]; }
    cTextDisplay* GetAttackLabel(int band) const { return mAttackLabels[band]; }
    cTextDisplay* GetReleaseLabel(int band) const { return mReleaseLabels[band]; }
    cFXThresholdMeterWidget* GetThresholdMeter(int band) const { return mThresholdMeters[band]; }
    cFXThresholdFocusedMeterWidget* GetFocusedMeter(int band) const { return mFocusedMeters[band]; }
    cMeterWidget* GetOutputMeter(int side) const { return mOutputMeters[side]; }
    cSwitchWidget* GetSlopeButton() const { return mSlopeButton; }
    cSwitchWidget* GetTypeButton() const { return mTypeButton; }
    cSwitchWidget* GetLinkButton() const { return mLinkButton; }
    cSwitchWidget* GetRelativeButton() const { return mRelativeButton; }
    cImageWidget* GetLargeGraphBackground() const { return mLargeBackground; }
    cTransparentMouseWidget* GetGraphModeArea() const { return mGraphModeArea; }
    cFXMouseRedirectingValueWidget* GetLinkedControl() const { return mLinkedControl; }
    cFXMouseRedirectingValueWidget* GetRelativeControl() const { return mRelativeControl; }
    cUserControlDriverWrapper* GetLinkedDriver() const { return mLinkedDriver; }
    cUserControlDriverWrapper* GetRelativeDriver() const { return mRelativeDriver; }

protected:
    cMultiBCompressorControlUnitBase(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                     cFXUnit* unit, const sMBCompPanelLayout& layout);

    // Builds, binds, connects (to the final class's slots by name) and brings the display up to date.
    void Construct();

    // The band slots of the panel classes, by panel band.
    void SelectBand(UBYTE band);
    void BlockBand(int band);
    void ThresholdChanged(int band);
    void FrequencyChanged(int crossover);
    void GainChanged(int band);
    void RatioChanged(int band);
    void StartGroupEdit(eMBCompLinkGroup group, int band);

protected slots:
    void ToggleGraphMode();
    void SlopeStateChanged();
    void TypeStateChanged();
    void LinkPressed();
    void RelativePressed();
    void LinkRelConectionChanged(bool connected);
    void LinkedControlChange();
    void RelativeControlChange();

private:
    void MakeMeters();
    void MakeBoxContents();
    void MakeFades();
    void MakeButtons();
    void MakeGraph();
    void MakeHiddenControls();
    // The hidden slope and type switches are named by their buttons, a threshold with its meter.
    void AnchorLegends();
    void BindRatio(int band, cUserControl* control);
    void ConnectSignals();
    void ConnectBandSlot(QObject* sender, const char* signal, const char* slotPattern, int band);
    // The slot of a value (threshold, crossover frequency, gain or ratio) by its first parameter.
    void ValueChanged(UWORD first, int index);
    bool ConnectByName(QObject* sender, const char* signal, const QByteArray& slot);
    void ApplyGraphMode();
    void SetLinkMode(eMBCompLinkMode mode);
    void ApplyRelativeChange(cUserControlDriverWrapper* wrapper, int delta, UWORD minimum, UWORD maximum);
    // The group's control on the encoder with its range and value (after the encoder's old links have gone).
    void ConnectGroupEdit(eMBCompLinkGroup effective, int band, cFXMouseRedirectingValueWidget* active,
                          cUserControlDriverWrapper* wrapper);
    // The first parameter of a group (band 0's), and whether the group has one.
    static bool GroupParameter(eMBCompLinkGroup group, UWORD& first);
    // The range of a group's parameter type (0 to 0 for none).
    void GroupRange(eMBCompLinkGroup group, UWORD& minimum, UWORD& maximum) const;
    bool SwitchOn(UWORD parameter) const;
    template <class tWidget>
    tWidget* BandControl(UWORD first, int band) const
    {
        return dynamic_cast<tWidget*>(GetControl(static_cast<UWORD>(first + band)));
    }
    QList<cUserControl*> GroupControls(UWORD first) const;

    const sMBCompPanelLayout& mLayout;
    cFormRows* mRows = nullptr;
    cTextDisplay* mTitle = nullptr;
    cFXLibraryScroller* mLibraryScroller = nullptr;
    cUserControlDataRepresenter* mRatios[kMaxBands] = {};
    cImageWidget* mBoxes[kMaxBands] = {};
    cImageWidget* mBandFades[kMaxBands] = {};
    cImageWidget* mBoxFades[kMaxBands] = {};
    cTextDisplay* mLinkLabels[kMaxBands] = {};
    cTextDisplay* mAttackLabels[kMaxBands] = {};
    cTextDisplay* mReleaseLabels[kMaxBands] = {};
    cFXThresholdMeterWidget* mThresholdMeters[kMaxBands] = {};
    cFXThresholdFocusedMeterWidget* mFocusedMeters[kMaxBands] = {};
    cMeterWidget* mOutputMeters[2] = {};
    cSwitchWidget* mSlopeButton = nullptr;
    cSwitchWidget* mTypeButton = nullptr;
    cSwitchWidget* mLinkButton = nullptr;
    cSwitchWidget* mRelativeButton = nullptr;
    cImageWidget* mLargeBackground = nullptr;
    cMultiBCompWidget* mGraph = nullptr;
    cTransparentMouseWidget* mGraphModeArea = nullptr;
    cFXMouseRedirectingValueWidget* mLinkedControl = nullptr;
    cFXMouseRedirectingValueWidget* mRelativeControl = nullptr;
    cUserControlDriverWrapper* mLinkedDriver = nullptr;
    cUserControlDriverWrapper* mRelativeDriver = nullptr;

    bool mGraphMode = false;
    UBYTE mSelectedBand = 0;
    eMBCompLinkMode mLinkMode = MBCOMP_LINK_OFF;
    eMBCompLinkGroup mLinkGroup = MBCOMP_GROUP_NONE;
    UWORD mLinkedValue = 0;
    bool mLinkedEchoPending = false;
    UWORD mRelativeValue = 0;
};
