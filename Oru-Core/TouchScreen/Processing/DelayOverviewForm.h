#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "KivNet/Core/NetObject.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class cChannel;
class cDelayOverviewForm;
class cFormRows;
class cKivCCValueInterpreterQObject;
class cOruUIManagerHolder;
class cStyledPanel;
class cSwitchWidget;
class cTextDisplay;
class cUserControlDriverWrapper;
class cValueWidget;

// The delay tile's own network object: what the tile needs of "Delay Settings" that no control shows. Method 4096
// is the air temperature (a GAIN word, 0x8000 = 0 degrees C, 256 steps a degree): the delay's interpreter takes
// the speed of sound at it as its exponent; method 4097 is the units index of the shown channel's kind: the
// delay's display format (0 ms, 1 m, 2 ft, 3 samples; a higher index changes nothing). Dispatch thread; it reaches
// the interpreter only through its thread-safe setters.
class cDelayOverviewFormDriver : public cNetObject
{
public:
    static constexpr UWORD kTemperature = PARAMETER_BASE + 0;
    static constexpr UWORD kUnits = PARAMETER_BASE + 1;

    // Create it under the registry lock.
    cDelayOverviewFormDriver(const char* name, cDelayOverviewForm* tile);
    ~cDelayOverviewFormDriver() override;

    void EntrypointMessage(cKivNetMessage* message) override;

private:
    cDelayOverviewForm* mTile;
};

// The delay tile of the overview screens: the selected input's or mix's delay in the units chosen for its kind
// and "Bypassed" while the delay is out. Display only: touches pass to the tile. Unlike the other tiles it links
// to the shown channel's own delay object: its rows follow the shown channel. GUI thread.
class cDelayOverviewForm : public QWidget
{
    Q_OBJECT

public:
    explicit cDelayOverviewForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cDelayOverviewForm() override;

    // Once, with the overview's prefix ("Input" or "Mix").
    void Setup(const QString& prefix);

    cChannel* GetChannel() const { return mChannel; }
    cValueWidget* GetDelayField() const { return mDelayField; }
    cTextDisplay* GetBypassedText() const { return mBypassedText; }
    cStyledPanel* GetPanel() const { return mPanel; }
    cUserControlDriverWrapper* GetDelayDriver() const { return mDelayDriver; }
    // The delay object the tile is linked to (empty before the first channel).
    const QByteArray& GetLinkedObject() const { return mLinkedObject; }

    // From the driver (any thread): the interpreter's exponent and format.
    void SetTemperature(UWORD temperature);
    void SetUnits(UBYTE units);

public slots:
    void ChangeChannel(cChannel* channel);
    void BypassChanged();
    void MixerConfigurationChanged();

private:
    cOruUIManagerHolder* const mHolder;
    // The delay field's value interpreter (null before Setup).
    cKivCCValueInterpreterQObject* Interpreter() const;

    cStyledPanel* mPanel = nullptr;
    cValueWidget* mDelayField = nullptr;
    cTextDisplay* mBypassedText = nullptr;
    cSwitchWidget* mBypassState = nullptr;
    cFormRows* mRows = nullptr;
    cUserControlDriverWrapper* mDelayDriver = nullptr;
    cDelayOverviewFormDriver* mDriver = nullptr;
    cChannel* mChannel = nullptr;
    QByteArray mEnginePrefix;
    // The shown channel's delay object and units parameter, which the rows follow (empty: none).
    QByteArray mLinkedObject;
    UWORD mLinkedUnits = 0;
};
