/*
 * Carries one row's MIDI bytes and local flag between the page's widgets and the network. Edits in
 * the box or switch are packed and sent to listeners, while incoming messages are sorted by method
 * and checked for length before use. The flag then crosses to the widget's thread by a queued
 * signal and is shown with the switch's signals blocked, which keeps it from echoing back.
 */
#include "Oru-Core/TouchScreen/Processing/MIDIStripNetObject.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/TouchScreen/Forms/CustomMIDIForm.h"

#include <vector>

cMIDIStripNetObject::cMIDIStripNetObject(const char* name, cCustomMIDIForm* form, cSwitchWidget* local)
    : QObject(form)
    , cNetObject(name, 2)
    , mForm(form)
    , mLocal(local)
{
    setObjectName(QString::fromLatin1(GetName()));
    connect(mForm, &cCustomMIDIForm::FormControlsChanged, this, &cMIDIStripNetObject::MIDISettingsChanged);
    if (mLocal)
    {
        connect(mLocal, &cSwitchWidget::StateChangedSignal, this, &cMIDIStripNetObject::MIDIIsLocalChanged);
        // Queued because ReceiveLocal emits on the dispatch thread, while the switch may only be
        // touched on the GUI thread.
        connect(this, &cMIDIStripNetObject::MIDIIsLocalSignal, this, &cMIDIStripNetObject::MIDIIsLocalSlot,
                Qt::QueuedConnection);
    }
}

cMIDIStripNetObject::~cMIDIStripNetObject()
{
    // Unregistering under the lock keeps a message from being dispatched to an object that is half
    // destroyed.
    cRegistryLocker lock;
    Unregister();
}

void cMIDIStripNetObject::MIDISettingsChanged()
{
    std::vector<UBYTE> bytes;
    mForm->GetMIDIString(bytes, cCustomMIDIForm::kMaximumBytes);
    cRegistryLocker lock;
    // One byte more than the text, for the count: three bytes make a message of four, with 3 at
    // offset 0 and the bytes at 1 to 3. An empty box sends a single 0.
    cKivNetMessage& message = StartOwnChange(kMessage, static_cast<UWORD>(bytes.size() + 1));
    message.SetUBYTE(static_cast<UBYTE>(bytes.size()), 0);
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        message.SetUBYTE(bytes[i], static_cast<SLONG>(i + 1));
    }
    InformListeners(&message);
}

void cMIDIStripNetObject::MIDIIsLocalChanged(UBYTE state)
{
    cRegistryLocker lock;
    InformOwnUBYTE(kLocal, BoolToUBYTE(state != 0));
}

void cMIDIStripNetObject::MIDIIsLocalSlot(bool local)
{
    if (mLocal)
    {
        // Shown, not sent back: the strip already holds it.
        const QSignalBlocker quiet(mLocal);
        mLocal->SetState(local ? 1 : 0);
    }
}

void cMIDIStripNetObject::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case kMessage:
        ReceiveMessage(message);
        return;
    case kLocal:
        ReceiveLocal(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cMIDIStripNetObject::ReceiveMessage(const cKivNetMessage* message)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    const UBYTE count = message->GetUBYTE(0);
    std::vector<UBYTE> bytes;
    // A count of zero, one above the maximum or one larger than the message really holds leaves
    // the vector empty, so the box is given an empty message and not a part of one.
    if (count >= 1 && count <= cCustomMIDIForm::kMaximumBytes && RequireLength(message, static_cast<UWORD>(count + 1)))
    {
        for (UBYTE i = 0; i < count; ++i)
        {
            bytes.push_back(message->GetUBYTE(i + 1));
        }
    }
    mForm->SetMIDIString(bytes);
}

void cMIDIStripNetObject::ReceiveLocal(const cKivNetMessage* message)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    emit MIDIIsLocalSignal(UBYTEToBool(message->GetUBYTE(0)));
}
