#pragma once

#include "KivNet/Core/NetObject.h"

#include <QObject>

class cCustomMIDIForm;
class cSwitchWidget;

// One control of the MIDI strip page: the link between a row of the page (its message box and, for a switch, its
// "Local" switch) and the selected MIDI strip's parameters. Method 4096 is the control's message (a count n of 1 to
// 15, then n bytes; 0 for none; 255 stands for the control's value), method 4097 the switch's local flag (0 or 1).
// The page links both both ways to the strip. Messages arrive on the dispatch thread and reach the widgets only by
// signal; what the user enters is sent from the GUI thread. A Qt child of its row's message box.
class cMIDIStripNetObject : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr UWORD kMessage = PARAMETER_BASE + 0;
    static constexpr UWORD kLocal = PARAMETER_BASE + 1;

    // Create it under the registry lock; local is null for the fader and the rotaries.
    cMIDIStripNetObject(const char* name, cCustomMIDIForm* form, cSwitchWidget* local);
    ~cMIDIStripNetObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;

signals:
    void MIDIIsLocalSignal(bool local);

public slots:
    // The row's message box took a new message: it goes to the strip.
    void MIDISettingsChanged();
    void MIDIIsLocalChanged(UBYTE state);
    void MIDIIsLocalSlot(bool local);

private:
    void ReceiveMessage(const cKivNetMessage* message);
    void ReceiveLocal(const cKivNetMessage* message);

    cCustomMIDIForm* mForm;
    cSwitchWidget* mLocal;
};
