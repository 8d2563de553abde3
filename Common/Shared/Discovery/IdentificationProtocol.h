#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/KivNetMessage.h"

// The identification protocol between units: what a discovery object asks an identification object and
// which parameters of the identification object it links to. Multi-byte fields are big-endian.

// Requests to an identification object.
enum eIdentificationMethod : UWORD
{
    M_BOX_TYPE_REQUEST = 256,          // answered by method 2 with the box-type text, NUL-terminated
    M_STATUS_REQUEST = 257,            // answered by method 2 with one byte, the unit's status (0 = built)
    M_SET_MIXER_CONFIGURATION = 258,   // the mixer configuration in message form, then a flag byte
    M_SET_INPUT_CONFIGURATION = 259,   // the 24 bytes of the input configuration
};

// Parameters of an identification object (method PARAMETER_BASE + n).
enum eIdentificationParameter : UWORD
{
    IDENTIFICATION_PARAMETER_ZERO = PARAMETER_BASE + 0,    // 1 byte, stored and reported only
    IDENTIFICATION_CONNECTIONS = PARAMETER_BASE + 1,       // 1 byte, open connections to other units
    IDENTIFICATION_UNIT_NAME = PARAMETER_BASE + 2,         // 16 bytes, NUL- or blank-padded
    IDENTIFICATION_MIXER_CONFIGURATION = PARAMETER_BASE + 3, // 9 bytes in message form and a flag byte
    IDENTIFICATION_INPUT_CONFIGURATION = PARAMETER_BASE + 4, // 24 bytes
    IDENTIFICATION_ENGINE_READY = PARAMETER_BASE + 5,      // 1 byte, 1 once the engine's core exists
};

constexpr const char* kMardoBoxIdentificationName = "Mardo Box Identification";
constexpr const char* kOruSurfaceIdentificationName = "Oru Surface Identification";

// Sizes of the protocol's fields.
constexpr int kUnitNameLength = sUnitIdentificationParameters::kUnitNameBytes;
constexpr int kInputConfigurationSize = sMardoIdentificationParameters::kInputConfiguration.mBytes;
// Nine configuration bytes and the flag byte.
constexpr UWORD kMixerConfigurationMessageSize = sMardoIdentificationParameters::kMixerConfiguration.mBytes;

// The unit types a box-type text begins with; a text that begins with none of them is unit type 0.
enum eUnitType : ULONG
{
    UNIT_TYPE_UNKNOWN = 0,
    UNIT_TYPE_STAGEBOX = 1,
    UNIT_TYPE_COMPACT_SURFACE = 2,
    UNIT_TYPE_WIDE_SURFACE = 3,
};

constexpr const char* kStageboxTypeString = "TarvoStagebox";
constexpr const char* kCompactSurfaceTypeString = "TarvoCompactSurface";
constexpr const char* kWideSurfaceTypeString = "TarvoWideSurface";

struct sUnitTypeString
{
    eUnitType mUnitType;
    const char* mText;
};

// In the order the box-type text is compared with them.
constexpr sUnitTypeString kUnitTypeStrings[] = {
    {UNIT_TYPE_STAGEBOX, kStageboxTypeString},
    {UNIT_TYPE_COMPACT_SURFACE, kCompactSurfaceTypeString},
    {UNIT_TYPE_WIDE_SURFACE, kWideSurfaceTypeString},
};
