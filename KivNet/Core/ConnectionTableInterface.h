#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <functional>

class cKivNetMessage;

// What the bus needs of the table of connections to other units. The transport layer supplies the
// table; without one, messages for other units are dropped and remote finds fail.
class IcConnectionTable
{
public:
    virtual ~IcConnectionTable() = default;

    // Sends over the TCP connection of the message's connection id; false when it has none.
    virtual bool SendByTCP(const cKivNetMessage* message) = 0;
    // Sends over that connection's UDP socket; false when it has none.
    virtual bool SendByUDP(const cKivNetMessage* message) = 0;
    // The connection id of the unit of that name, opening a connection when needed; 0xFFFF when it
    // can have none.
    virtual UWORD FindOrOpenConnection(const char* unitName) = 0;
    // The name of the unit on a connection; false when the id holds no connection.
    virtual bool GetHostName(UWORD connectionId, char* name, int size) = 0;
    // The number of open connections to other units (a table that keeps no count has none).
    virtual UBYTE GetNumberOfConnections() { return 0; }
};

// Makes the connection table that CreateRegistry builds after the router and the system builder.
void SetConnectionTableFactory(std::function<IcConnectionTable*()> factory);

// Forgets the program-wide table when it is this one: a table that is deleted other than by
// DestroyRegistry calls it first.
void WithdrawConnectionTable(IcConnectionTable* table);

// The program-wide connection table, or null.
IcConnectionTable* GetConnectionTable();
