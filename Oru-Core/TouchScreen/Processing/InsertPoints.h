#pragma once

// What the insert page's two source files share: the managers of the holder the page was given, the point owners
// and kinds, and the description displays that follow a point. GUI thread.

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Processing/InsertForm.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"

namespace InsertPoints
{
constexpr UBYTE kLastUnit = cFXRack::kUnits - 1;
inline QList<cSocket*> SocketsOf(const cOruUIManagerHolder* holder, eSocketLocation location, bool input)
{
    cSocketManager* sockets = holder ? holder->GetSocketManager() : nullptr;
    return sockets ? sockets->GetSockets(location, input) : QList<cSocket*>();
}

inline QList<cSocket*> InsertSockets(const cOruUIManagerHolder* holder, bool input)
{
    cSocketManager* sockets = holder ? holder->GetSocketManager() : nullptr;
    if (!sockets)
    {
        return {};
    }
    return input ? sockets->GetInputSockets() : sockets->GetOutputSockets();
}

inline cFXUnit* FXUnit(const cOruUIManagerHolder* holder, int index)
{
    cFXRack* rack = holder ? holder->GetFXRack() : nullptr;
    return rack && index >= 0 && index <= kLastUnit ? rack->GetFXUnit(static_cast<UBYTE>(index)) : nullptr;
}

// The FX unit or socket that owns a send or receive point (null for another owner).
template <class tPoint>
cFXUnit* UnitOf(const tPoint* point)
{
    return point && point->GetParentType() == PARENT_FX_UNIT ? dynamic_cast<cFXUnit*>(point->GetParent()) : nullptr;
}

template <class tPoint>
cSocket* SocketOf(const tPoint* point)
{
    return point && point->GetParentType() == PARENT_SOCKET ? dynamic_cast<cSocket*>(point->GetParent()) : nullptr;
}

inline bool IsReal(const cAudioRecievePoint* point)
{
    return point && point->GetType() != INVALID_TARGET;
}

inline bool IsReal(const cAudioSendPoint* point)
{
    return point && point->GetType() != SOURCE_MUTED_CHANNEL;
}

inline cAudioSendPoint* Feeding(const cAudioRecievePoint* point)
{
    return point ? point->GetSendPoint() : nullptr;
}

inline cAudioRecievePoint* FirstFed(const cAudioSendPoint* point)
{
    return point && !point->GetRecievePoints().isEmpty() ? point->GetRecievePoints().first() : nullptr;
}

// The selector index of a socket's location: 2 for the I/O port, 1 for the four socket locations, -1 (logged) for
// the personal-monitor port and USB, which the page cannot offer.
inline int ChoiceOfLocation(const cSocket* socket)
{
    const eSocketLocation location = socket->GetLocation();
    if (location == SOCKET_LOCATION_IO_PORT)
    {
        return cInsertForm::CHOICE_IO_PORT;
    }
    if (location <= SOCKET_LOCATION_LOCAL)
    {
        return cInsertForm::CHOICE_SOCKETS;
    }
    LOG_ERROR("Invalid Insert Location: %d", static_cast<int>(location));
    return -1;
}

// A send or receive point whose description a text display shows and follows; the point is remembered so that
// the display can let go of it again.
template <class tPoint>
void FollowPoint(tPoint*& remembered, tPoint* point, cTextDisplay* text)
{
    remembered = point;
    if (!point || !text)
    {
        return;
    }
    QObject::connect(point, &tPoint::DescriptionChanged, text, &cTextDisplay::TextChanged);
    text->SetText(point->CreateDescription());
}

template <class tPoint>
void ForgetPoint(tPoint*& remembered, cTextDisplay* text)
{
    if (remembered && text)
    {
        QObject::disconnect(remembered, &tPoint::DescriptionChanged, text, &cTextDisplay::TextChanged);
    }
    remembered = nullptr;
}
} // namespace InsertPoints
