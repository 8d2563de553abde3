#pragma once

#include "Oru-Core/FXUnits/FXControlUnitBase.h"

class cRotaryValueWidget;
class cRotaryWidget;
class cSwitchWidget;

// The vocal shifter: two voices, each shifted by semitones, cents and an octave, with a flatten button that sets
// the voice's whole shift back to none, a common width and a link. While linked, the right half shows copies of
// the left voice's controls in the right voice's places: they edit the left voice, and the right voice keeps its
// values until the link is switched off. GUI thread.
class cVocalShifterControlUnit : public cFXControlUnitBase
{
    Q_OBJECT

public:
    enum eSide
    {
        SIDE_LEFT,
        SIDE_RIGHT,
        SIDE_LINKED, // the copies of the left voice's controls shown on the right while linked
        SIDES
    };

    cVocalShifterControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                             cFXUnit* unit);
    ~cVocalShifterControlUnit() override;

    cRotaryValueWidget* GetSemitones(eSide side) const;
    cRotaryValueWidget* GetCents(eSide side) const;
    cUserControlSwitch* GetOctave(eSide side) const;
    cSwitchWidget* GetFlatten(eSide side) const;
    cUserControlSwitch* GetLinkSwitch() const;
    cRotaryWidget* GetWidth() const;
    cUserControlDriverWrapper* GetDriver(UWORD parameter) const;

private slots:
    void FlattenLeft();
    void FlattenRight();
    void LinkPressed();

private:
    void Flatten(eSide voice);

    cFormRows* mRows = nullptr;
};
