#pragma once

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <QString>

class cFormRows;
class cListSelectionWidget;
class cMeterWidget;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cSwitchWidget;
class cValueWidget;

// The signal generator's settings as a panel that two pages embed (the analyser page of the metering screen and
// the signal generator's assignment page of the Setup screen): the signal type, level, frequency (shown for the
// sine and the band-pass noise) and mute, all bound to "Signal Generator Manager", and the generator's output
// meter. Each embedding page gives a prefix of its own, so that the two panels' drivers have names of their own.
// Users without the "Audio Settings" permission find the panel covered. Inert until Setup. GUI thread.
class cSigGenSettingsForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr const char* kGenerator = ObjectNameFormat(OBJECT_SIGNAL_GENERATOR_MANAGER);
    // The longest name a driver gets: the prefix and " SigGen Signal Type ListBox" fit into 63 characters.
    static constexpr int kMaximumPrefixLength = 63 - 27;

    explicit cSigGenSettingsForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cSigGenSettingsForm() override;

    // Builds the controls, binds them and links the meter, once; page: the embedding page, which holds the type
    // list's drop-down.
    void Setup(const QString& prefix, cFormBase* page);

    cListSelectionWidget* GetSignalType() const;
    cValueWidget* GetLevel() const;
    cValueWidget* GetFrequency() const;
    QWidget* GetFrequencyHolder() const;
    cSwitchWidget* GetMute() const;
    cMeterWidget* GetMeter() const;
    cPermissionBlockingWidget* GetBlocker() const { return mBlocker; }

private slots:
    void SignalTypeComboChanged(int NewIndex);

private:
    void LinkMeter(const QByteArray& prefix);

    cOruUIManagerHolder* const mHolder;
    cFormRows* mRows = nullptr;
    cPermissionBlockingWidget* mBlocker = nullptr;
};
