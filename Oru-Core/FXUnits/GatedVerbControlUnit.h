#pragma once

#include "Oru-Core/FXUnits/ModulatorControlUnits.h"

#include <QWidget>

class cFXUnit;
class cUserControlDriverWrapper;

// The gated reverb's envelope: predelay, attack, hold and release on a 0 to 600 ms axis (2 ms a pixel), drawn from
// the current values of four drivers of its own on those parameters, and "MAX" with a warning sign once attack,
// hold and release reach the 500 ms the engine allows. Any new value of the four repaints it once, whoever sent
// it. GUI thread.
class cGatedVerbGraphWidget : public QWidget
{
    Q_OBJECT

public:
    enum eTime
    {
        TIME_PREDELAY,
        TIME_ATTACK,
        TIME_HOLD,
        TIME_RELEASE,
        NUMBER_OF_TIMES
    };

    cGatedVerbGraphWidget(QWidget* panel, int width, int height);
    ~cGatedVerbGraphWidget() override;

    // The drivers the graph reads, in the order of eTime; the panel's, kept alive by it.
    void SetDrivers(cUserControlDriverWrapper* const (&drivers)[NUMBER_OF_TIMES]);
    cUserControlDriverWrapper* GetDriver(int time) const { return mDrivers[time]; }

    // A raw time (0x8000 = 0 ms, 1/16 ms a step) in whole ms, toward zero.
    static int Milliseconds(UWORD raw);
    // Whether attack, hold and release together stand at the engine's limit.
    static bool IsAtLimit(UWORD attack, UWORD hold, UWORD release);
    // The envelope's corners for the four raw times: predelay end, attack end, hold end, release end.
    struct sCorners
    {
        int mPredelay;
        int mAttack;
        int mHold;
        int mRelease;
    };
    sCorners Corners(UWORD predelay, UWORD attack, UWORD hold, UWORD release) const;
    // The current raw value of a time, 0x8000 when it has no driver yet.
    UWORD Value(int time) const;
    // Paints since the graph was made (each coalesced repaint is one).
    int GetPaintCount() const { return mPaints; }

public slots:
    void Update();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    cUserControlDriverWrapper* mDrivers[NUMBER_OF_TIMES] = {};
    int mLeft;
    int mRight;
    int mBase;
    int mStripBottom;
    int mTickTop;
    int mTickBottom;
    int mLabelBase;
    int mPaints = 0;
};

// The gated reverb: predelay, attack, hold, release, diffusion and the two cut filters on knobs, the reflection
// pattern and width on three-position lamp switches, and the envelope graph above the time knobs.
class cGatedVerbControlUnit : public cModulatorControlUnitBase
{
    Q_OBJECT

public:
    cGatedVerbControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent, cFXUnit* unit);
    ~cGatedVerbControlUnit() override;

    cGatedVerbGraphWidget* GetGraph() const { return mGraph; }

private:
    cGatedVerbGraphWidget* mGraph = nullptr;
};
