#pragma once

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/Shared/MeterPoint.h"
#include "KivNet/Core/AudioDriver.h"
#include "KivNet/Core/NetObject.h"

#include <string>

class cMeterWidgetBase;

// The network object of a level widget: no parameters of its own; other objects' parameters are linked to its
// methods 0x100 (a GAIN level, signed big-endian at offset 0) and 0x101 (the metered process's active flag, one
// byte), which it hands to its owner on the dispatch thread.
class cMeterWidgetNetObject : public cNetObject
{
public:
    static constexpr UWORD M_METER_VALUE = 0x100;
    static constexpr UWORD M_ACTIVE = 0x101;

    cMeterWidgetNetObject(const char* name, cMeterWidgetBase* owner);
    ~cMeterWidgetNetObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;

private:
    cMeterWidgetBase* mOwner;
};

// The driver side of every widget that shows a level (bar meters, peak-hold meters, LEDs, histograms): it owns the
// widget's network object and keeps the one link that feeds it. The links are queued with the system builder:
// the source parameter informs the widget's method 0x100, one way, without inform-now.
//
// A concrete widget calls CreateNetObject from its Setup, says whether it is set up (IsMeterSetUp) and what a link
// or an unlink does to its picture (LinkChanged), and deletes the network object in its destructor
// (DeleteMeterNetObject, under the registry lock, so the dispatch thread never delivers to a widget half gone).
class cMeterWidgetBase : public cAudioDriver
{
public:
    static constexpr const char* kMeteringRepeater = sConsoleObjectNames::kMeteringRepeater;
    static constexpr UBYTE kUnlinkAll = 255;

    cMeterWidgetBase();
    ~cMeterWidgetBase() override;

    // A new level has arrived (dispatch thread).
    virtual void NewMeterValue(GAIN level) = 0;
    // The source reports whether the process it meters is active; nothing by default.
    virtual void SetActive(bool active);

    // Creates the network object under the name (registered under the registry lock).
    void CreateNetObject(const char* name);

    // Links the object's parameter to this widget (unlink 0) or undoes that link (unlink non-zero). Before the
    // widget is set up: "Don't attempt to Link() before Setup()" and nothing else.
    void Link(const char* object, UWORD parameter, UBYTE unlink);
    // Undoes the stored link, if any.
    void Unlink();
    // A link to a parameter of the "Metering Repeater"; a new link first undoes the stored one.
    void LinkToMeteringRepeater(UWORD point, UBYTE unlink);
    void LinkToMeterPoint(const sMeterPoint& point, UBYTE unlink);

    bool HasLink() const { return !mLinkedObject.empty(); }
    const std::string& GetLinkedObject() const { return mLinkedObject; }
    UWORD GetLinkedParameter() const { return mLinkedParameter; }

protected:
    virtual bool IsMeterSetUp() const = 0;
    // After the link was queued: what the widget shows while linked or unlinked (GUI thread).
    virtual void LinkChanged(bool unlinked) = 0;

    // Deletes the network object under the registry lock; every concrete destructor calls it.
    void DeleteMeterNetObject();

private:
    std::string mLinkedObject;
    UWORD mLinkedParameter = 0;
};
