#pragma once

#include <cstdint>

// Scalar types of every record, message and status image.
typedef uint8_t UBYTE;
typedef int8_t SBYTE;
typedef uint16_t UWORD;
typedef int16_t SWORD;
typedef uint32_t ULONG;
typedef int32_t SLONG;

// A gain in 1/256 dB: 0 is 0 dB, 256 is +1 dB; GAIN_OFF means silence.
typedef int16_t GAIN;

constexpr GAIN GAIN_OFF = -32767;          // 0x8001
constexpr UWORD WIRE_GAIN_UNITY = 0x8000;  // 0 dB in the offset-binary wire form
constexpr UWORD INVALID_HANDLE = 0xFFFF;
constexpr UWORD INVALID_CONNECTION = 0xFFFF;
