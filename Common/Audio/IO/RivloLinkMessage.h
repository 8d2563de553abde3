#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <array>

// One message of the stage-box link: up to 25 bytes on the wire, with what the console keeps about it while
// it waits for an answer. Wire layout: byte 0 the number of bytes after it (in a read request 0x80 plus the
// bytes asked for), byte 1 the device id (0xFF all), byte 2 the sequence number (0xFF: none), byte 3 the
// command, then the arguments; in a message from a device byte 4 is the sender's id (the Discovery Reply
// excepted).
struct sRivloMessage
{
    static constexpr int kMaximumLength = 25;
    static constexpr UBYTE kAllDevices = 0xFF;
    static constexpr UBYTE kNoSequence = 0xFF;

    std::array<UBYTE, kMaximumLength> mData{};
    UBYTE mLength = 0;
    bool mReplyExpected = false;
    SLONG mAge = 0;        // ms since sent, +40 per tick while awaiting its reply
    UBYTE mRetries = 0;
    SLONG mTimeout = 250;  // ms
    UBYTE mRetryLimit = 7;

    UBYTE Device() const { return mData[1]; }
    UBYTE Sequence() const { return mData[2]; }
    UBYTE Command() const { return mData[3]; }
};

// The link's command codes the console sends or acts on.
enum eRivloCommand : UBYTE
{
    RIVLO_SOFT_RESET = 1,
    RIVLO_DISCOVERY = 2,
    RIVLO_ASSIGN_ID = 3,
    RIVLO_ENTER_UPDATE_MODE = 5,
    RIVLO_UPDATE_DATA = 6,
    RIVLO_SET_DEVICE_CONFIG = 7,
    RIVLO_GET_DEVICE_STATUS = 8,
    RIVLO_MIC_PRE_SETTINGS = 9,
    RIVLO_CHANNEL_NAMES = 10,
    RIVLO_DISCOVERY_REPLY = 12,
    RIVLO_CONFIRMATION = 14,
    RIVLO_DEVICE_POKE = 16,
    RIVLO_DEVICE_STATUS_MESSAGE = 17,
    RIVLO_ENTER_UPDATE_MODE_48K = 39, // sent with the code the protocol calls "Invalid command"
    RIVLO_KEEP_ALIVE = 0xFF,          // the record's mark for a keep-alive (one 0x00 byte on the wire)
};

// The protocol's name of a command code.
const char* RivloCommandName(UBYTE command);

// The stage boxes the link knows, by board id 0 to 18: table name, inputs, outputs, and the version of the
// image the console carries for the board.
struct sRivloBoardType
{
    UBYTE mBoardId;
    const char* mName;
    UBYTE mInputs;
    UBYTE mOutputs;
    UBYTE mVersionMajor;
    UBYTE mVersionMinor;
};

enum eRivloBoardKind
{
    RIVLO_BOARD_OTHER,
    RIVLO_BOARD_VELTA1,
    RIVLO_BOARD_VELTA2,
    RIVLO_BOARD_VELTA3,
};

// Null for an id outside the table.
const sRivloBoardType* FindRivloBoardType(UBYTE boardId);
eRivloBoardKind RivloBoardKind(UBYTE boardId);
