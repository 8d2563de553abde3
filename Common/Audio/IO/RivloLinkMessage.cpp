#include "Common/Audio/IO/RivloLinkMessage.h"

namespace
{
const char* const kCommandNames[] = {
    "Reserved, No Command", "Soft Reset", "Discovery", "Assign ID", "Unused", "Enter Update Mode", "Update Data",
    "Set Device Config", "Get Device Status", "Mic Pre Settings", "Channel Names", "Remote MIIM Command",
    "Discovery Reply", "Assign ID Reply", "Confirmation Message", "MIIM Reply", "Device Poke",
    "Device Status Message", "Channel Names Checksum", "Set MAC Address", "Set SRC Bypass",
    "Set Digital Output rate", "Configure Line Out", "Deluxe Mic Pre Settings", "Read Reg Request",
    "Read Reg Data", "Merro Hub Status Message", "LCD Data", "LCD Brightness", "Get Sarn Status", "Write reg",
    "Gain share message1", "Gain share message2", "Has mic prePad share message1", "Pad share message2",
    "PP share message1", "PP share message2", "Set IO Card type", "Enter Update Mode 48k", "Invalid command",
};

const sRivloBoardType kUnknown = {0, "Tarvo-Velta Comms Unknown", 0, 0, 0, 0};

const sRivloBoardType kBoards[19] = {
    {0, "Tarvo-Velta1", 24, 12, 1, 41},
    {1, "Tarvo-Velta2", 8, 4, 1, 41},
    {2, "Tarvo-Velta3", 16, 8, 1, 41},
    {3, kUnknown.mName, 0, 0, 0, 0},
    {4, "Tarvo-Compact", 48, 48, 0, 0},
    {5, kUnknown.mName, 0, 0, 0, 0},
    {6, kUnknown.mName, 0, 0, 0, 0},
    {7, kUnknown.mName, 0, 0, 0, 0},
    {8, kUnknown.mName, 0, 0, 0, 0},
    {9, kUnknown.mName, 0, 0, 0, 0},
    {10, kUnknown.mName, 0, 0, 0, 0},
    {11, kUnknown.mName, 0, 0, 0, 0},
    {12, kUnknown.mName, 0, 0, 0, 0},
    {13, kUnknown.mName, 0, 0, 0, 0},
    {14, kUnknown.mName, 0, 0, 0, 0},
    {15, kUnknown.mName, 0, 0, 0, 0},
    {16, "Tarvo-Velta1 XC3S400A", 24, 12, 2, 48},
    {17, "Tarvo-Velta2 XC3S400A", 8, 4, 2, 48},
    {18, "Tarvo-Velta3 XC3S400A", 16, 8, 2, 48},
};
} // namespace

const char* RivloCommandName(UBYTE command)
{
    if (command < sizeof(kCommandNames) / sizeof(kCommandNames[0]))
    {
        return kCommandNames[command];
    }
    return "Invalid Command";
}

const sRivloBoardType* FindRivloBoardType(UBYTE boardId)
{
    return boardId < 19 ? &kBoards[boardId] : nullptr;
}

eRivloBoardKind RivloBoardKind(UBYTE boardId)
{
    switch (boardId)
    {
    case 0:
    case 16:
        return RIVLO_BOARD_VELTA1;
    case 1:
    case 17:
        return RIVLO_BOARD_VELTA2;
    case 2:
    case 18:
        return RIVLO_BOARD_VELTA3;
    default:
        return RIVLO_BOARD_OTHER;
    }
}
