#pragma once

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/Audio/Effects/FXDefinitionTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormRows.h"

#include "Oru-Core/FXUnits/FXPanelContext.h"
#include "Oru-Core/FXUnits/FXPanelLegends.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSet>

#include <vector>

class cFormRows;
class cFXLibraryScroller;
class cFXUnit;
class cTextDisplay;
class cUserControlDriverWrapper;
class cUserControlSwitch;
struct sFormRow;
struct sFormRowBinding;
struct sFormRowTable;
struct sTextStyle;

// The pattern of the engine object whose parameters the panels' rows bind: the unit's "FX Manager %02d".
constexpr const char* kFXManagerPattern = ObjectNameFormat(OBJECT_FX_MANAGER);

// The base of every effect front panel: a 790 x 272 form for one effect unit, built for one effect family, that
// paints its background picture and binds its controls through the unit (one driver per parameter, named from
// the panel's driver name prefix, the unit number and the parameter number). The panel factory of the FX screen
// builds the panel of the loaded program's family, handing it what it uses of the screens (the pictures, the
// libraries, the encoder), which the panel hands on to what it makes; another program of the same family refreshes
// it. GUI thread.
class cFXControlUnitBase : public cFormBase, public cFXPanelContextCarrier
{
    Q_OBJECT

public:
    static constexpr int kWidth = 790;
    static constexpr int kHeight = 272;

    // prefix: kept, not copied ("FXForm" for the FX screen).
    cFXControlUnitBase(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent, cFXUnit* unit,
                       int effectFamily);
    ~cFXControlUnitBase() override;

    // Another program of the same family is loaded: panels whose labels, formats or ranges depend on the program
    // read them again. Nothing in the base.
    virtual void ProgramTypeRefresh() {}
    virtual void PanelHook() {}
    virtual void SetBackgroundImage(const QImage& image);

    // A switch's states on the raw steps of an offset-step parameter type: state i at the i-th step of 16 above
    // the minimum. Another value format is logged and mapped all the same.
    static void SetStateMapForLinearOffsetParam(cUserControlSwitch* control, const sIFXDSPParameterType& type);

    const char* GetDriverNamePrefix() const { return mDriverNamePrefix; }
    int GetEffectFamily() const { return mEffectFamily; }
    cFXUnit* GetFXUnit() const { return mFXUnit; }
    // The background picture: the rack's own, shared (a panel keeps no copy of its pixels).
    const QImage& GetBackground() const { return mBackground; }
    // The driver name of parameter i's control: "<prefix> FXUnit <unit> ParamControl <i + 1>".
    QByteArray ParamControlDriverName(UWORD parameter) const;
    // A parameter's definition in the loaded program and its type's.
    sIFXCCParameter ParameterDefinition(UWORD parameter) const;
    sIFXDSPParameterType ParameterType(UWORD parameter) const;

    // A panel's text style: a shared font (the family and size the panel asks for) in a colour; made once for
    // the program's life and shared by every panel that asks for the same pair.
    static const sTextStyle* PanelTextStyle(int sharedFont, QRgb colour);

    // The legends printed on the background under the bound controls that no text of the panel names, laid out
    // for the loaded program when first asked for (after the panel placed its controls), again after
    // LegendsChanged.
    const std::vector<sFXPanelLegend>& GetLegends() const;
    // Those printed now: a legend of a control the panel hides for the moment (a knob shown in one mode only) is
    // not.
    std::vector<sFXPanelLegend> GetShownLegends() const;
    // The shared font of the panel's legends.
    virtual eSharedFont LegendFont() const { return FONT_SWISS_CONDENSED_8_BOLD; }
    // The legends a panel places itself, in the free places of its layout where the places around a control are
    // taken (none in the base); the other bound controls get theirs around them.
    virtual std::vector<sFXPanelLegend> PlacedLegends() const { return {}; }
    // Where a bound control's legend belongs: the place the panel gave it (a hidden selector's button row), else
    // a null rectangle (the control's own place).
    QRect LegendAnchor(const QWidget* control) const { return mLegendAnchors.value(control); }
    // A bound control the panel does not show (never, or not on the page shown) has no legend.
    bool HasNoLegend(const QWidget* control) const { return mUnlabelled.contains(control); }

protected:
    // A bound control that does not show itself (a selector's hidden switch) has its legend by this place.
    void SetLegendAnchor(const QWidget* control, const QRect& place) { mLegendAnchors.insert(control, place); }
    void SetNoLegend(const QWidget* control) { mUnlabelled.insert(control); }
    void SetHasLegend(const QWidget* control) { mUnlabelled.remove(control); }
    // The legends are laid out again when next painted or asked for (a page of the panel changed).
    void LegendsChanged();

    // The binding a panel row of parameter i gets from the unit: its object, its range and value methods, the
    // type's range and value format, and a delta driver for the wide frequency and delay types.
    bool ResolveParameterBinding(UWORD parameter, sFormRowBinding& binding, QByteArray& objectName);
    // A table of the panel built on it, each parameter row bound through ResolveParameterBinding ("%s" of a name
    // the prefix, "%d" the unit's number); a row asking for the delta driver keeps it. The panel's own choice, when
    // given, then sees each row with what was resolved and may change it or name what a row binds to itself.
    cFormRows* BuildParameterRows(const sFormRowTable& table, const tFormRowTarget& own = {});
    // What BuildParameterRows binds a row to: its parameter resolved, the driver kinds a row asks for kept.
    bool ResolveRowBinding(const sFormRow& row, sFormRowBinding& binding, QByteArray& objectName);
    // The driver of the row of a built table that is bound to parameter i (null: none).
    static cUserControlDriverWrapper* ParameterDriver(const cFormRows* rows, UWORD parameter);
    // The library scroller of the unit's family with its touch-and-turn driver.
    cFXLibraryScroller* CreateLibraryScroller(const sTextStyle* style);
    // A continuous control fixed by the program is kept off the touch-and-turn encoder and given its value.
    void ApplyFixedParameter(UWORD parameter, cUserControlDriverWrapper* driver, bool postDefault);
    // The title: the name of the source feeding the unit's first input, centred in the style, following renames.
    cTextDisplay* CreateTitle(const sTextStyle* style);
    // A driver shows its parameter in the value format of the loaded program's type.
    void ApplyParameterFormat(UWORD parameter, cUserControlDriverWrapper* driver) const;

    void paintEvent(QPaintEvent* event) override;

private:
    const char* mDriverNamePrefix;
    int mEffectFamily;
    cFXUnit* mFXUnit;
    QImage mBackground;
    QHash<const QWidget*, QRect> mLegendAnchors;
    QSet<const QWidget*> mUnlabelled;
    mutable std::vector<sFXPanelLegend> mLegends;
    mutable int mLegendProgram = -1;
};

// The panel of an empty slot.
class cNullFXControlUnit : public cFXControlUnitBase
{
    Q_OBJECT

public:
    cNullFXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent, cFXUnit* unit);
    ~cNullFXControlUnit() override;
};
