#pragma once

#include "Oru-Core/Components/Binding/OwnedDrivers.h"

#include <QDialog>

class cComboBoxWidget;

// The developer's window on the channel mapper's router table: one output stream at a time ("STO", 0 to 31)
// and, for each of its 16 output channels ("CHO"), the source stream ("STI", 0 to 35 or "Mute") and the source
// channel ("CHI", 0 to 15). Every combo box is a switch driver linked both ways to its parameter of "Channel
// Mapper", so the window always shows the mapper's table and a choice goes straight to it.
class cChannelMapperDiagnosticsDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kRows = 16;

    explicit cChannelMapperDiagnosticsDialog(QWidget* parent);
    ~cChannelMapperDiagnosticsDialog() override;

    cComboBoxWidget* GetStreamCombo() const { return mStream; }
    // Row 0 to 15.
    cComboBoxWidget* GetSourceStreamCombo(int row) const { return mSourceStreams[row]; }
    cComboBoxWidget* GetSourceChannelCombo(int row) const { return mSourceChannels[row]; }

private:
    cComboBoxWidget* Combo(int items, bool withMute, const char* name);

    cOwnedDrivers mDrivers;
    cComboBoxWidget* mStream = nullptr;
    cComboBoxWidget* mSourceStreams[kRows] = {};
    cComboBoxWidget* mSourceChannels[kRows] = {};
};
