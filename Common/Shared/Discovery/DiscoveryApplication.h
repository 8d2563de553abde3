#pragma once

#include "KivNet/Core/KivNetTypes.h"

// What the discovery object of this console and the engine's identification object ask of the application
// object. The application implements it; tests hand in recording ones.
class IcDiscoveryApplication
{
public:
    virtual ~IcDiscoveryApplication() = default;

    // The engine is identified and its first mixer configuration arrived, or the engine reported a
    // non-zero status (dispatch thread).
    virtual void InitialEnquiryComplete() = 0;
    // A later mixer configuration arrived; the discovery object passes 0 (dispatch thread).
    virtual void MixerConfigurationChanged(int showRestore) = 0;
    // A later input configuration arrived (dispatch thread).
    virtual void InputConfigurationChanged() = 0;
    // The application's status: 0 when the engine root and the surface were built, otherwise the status
    // of the part that failed. The engine's identification object reports it.
    virtual ULONG GetStatus() const = 0;
};
