#pragma once

// On/off switches of a setup page checked against the objects they are bound to: each switch tapped must make its
// object tell a listener the new state of its parameter, and tapped again the old one. Header only: includers
// link OruFirmware and their fixtures stand on cOptionSwitchFixture.

#include <gtest/gtest.h>

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <functional>

struct sOptionSwitch
{
    const char* mSwitch;
    const char* mObject;
    bool mEngine; // the object is the mix engine's: the unit's prefix goes in front of its name
    UWORD mParameter;
};

// The last value the object told the listener of that parameter (-1 before any): a word or a byte.
inline int LastHeard(const cRecordingListener& listener, UWORD parameter, bool word)
{
    const std::vector<cKivNetMessage> messages = listener.WithMethod(parameter);
    if (messages.empty())
    {
        return -1;
    }
    const cKivNetMessage& last = messages.back();
    if (word && last.HasBytes(2))
    {
        return last.GetUWORD(0);
    }
    return last.HasBytes(1) ? last.GetUBYTE(0) : -1;
}

// A console screen fixture that taps each switch (found by `find`) twice and expects its object's parameter to
// follow both ways.
class cOptionSwitchFixture : public cConsoleScreenFixture
{
protected:
    template <size_t kCount>
    void ExpectOptionsReachTheirObjects(const sOptionSwitch (&cases)[kCount],
                                        const std::function<cSwitchWidget*(const char*)>& find)
    {
        for (const sOptionSwitch& c : cases)
        {
            const QByteArray name = (c.mEngine ? UnitObjectPrefix() : QByteArray()) + c.mObject;
            cNetObject* object = Router()->FindObject(name.constData());
            ASSERT_NE(object, nullptr) << name.constData();
            cSwitchWidget* option = find(c.mSwitch);
            ASSERT_NE(option, nullptr) << c.mSwitch;
            const int before = option->GetCurrentState();
            cRecordingListener listener("Option Switch Listener");
            listener.ListenTo(*object, c.mParameter);
            Settle(2);
            Touches::Tap(option);
            EXPECT_TRUE(SettleUntil([&] { return LastHeard(listener, c.mParameter, false) == (before ? 0 : 1); }))
                << c.mSwitch << " " << LastHeard(listener, c.mParameter, false);
            Touches::Tap(option);
            EXPECT_TRUE(SettleUntil([&] { return LastHeard(listener, c.mParameter, false) == before; }))
                << c.mSwitch;
            listener.StopListening(*object, c.mParameter);
            Settle(2);
        }
    }
};
