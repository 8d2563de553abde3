#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Binding/OwnedDrivers.h"

#include <QDialog>

#include <string>
#include <vector>

class cUserControlCCDriver;

// The factory window on a mixer's send matrix: a grid of small faders, one per channel (column) and bus
// (row), each a driver linked both ways to the mixer's parameter 0x1000 + channel x buses + bus. The launcher
// opens it for "Input Mixer" (48 x 32) and "Mix Mixer" (20 x 32).
class cMonitorMatrixDialog : public QDialog
{
    Q_OBJECT

public:
    cMonitorMatrixDialog(QWidget* parent, const char* mixer, UBYTE channels, UBYTE buses);
    ~cMonitorMatrixDialog() override;

    cUserControlCCDriver* GetDriver(int channel, int bus) const;
    UBYTE GetNumberOfChannels() const { return mChannels; }
    UBYTE GetNumberOfBuses() const { return mBuses; }

private:
    UBYTE mChannels;
    UBYTE mBuses;
    cOwnedDrivers mDrivers;
    std::vector<cUserControlCCDriver*> mTable;
};
