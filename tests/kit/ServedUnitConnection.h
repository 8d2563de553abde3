#pragma once

// This process's bus reaching a network unit that serves ports of its own (cTestUnitProcess::StartServing), for
// the tests against another unit. Header only: a test that includes it links KivNetQT.

#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/NetworkConnection.h"
#include "kit/TestUnitProcess.h"

#include <gtest/gtest.h>

#include <memory>

// Installs the connection table with no server of its own, the unit's TCP and discovery ports and heartbeats
// every 50 ms.
inline void ConnectToServedUnit(const cTestUnitProcess& unit)
{
    sKivNetSettings settings;
    settings.mTCPServerPort = 0;
    settings.mTCPConnectPort = unit.ServedTCPPort();
    settings.mDiscoveryPort = unit.ServedDiscoveryPort();
    settings.mHeartbeatIntervalMs = 50;
    SetKivNetSettings(settings);
    cNetworkConnection::InstallAsConnectionTable();
}

// After the registry is gone: the default connection table and settings again, and the unit (if any) asked to
// quit, a test failure unless it ends well.
inline void DisconnectFromServedUnit(const std::unique_ptr<cTestUnitProcess>& unit)
{
    SetConnectionTableFactory({});
    SetKivNetSettings(sKivNetSettings());
    if (unit)
    {
        EXPECT_EQ(unit->Quit(), 0);
    }
}
