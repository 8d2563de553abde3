#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"

#include <QList>

#include <memory>

class cChannelStripWithAssignmentSwitch;
class cFormRows;
class cMixAssignmentPanels;
class cOruUIManagerHolder;
class cSigGenSettingsForm;
class cStyledPanel;

// The "SigGen" page of the setup screen: the signal generator's settings and, beside and below them, one switch
// per mix that sends the generator into that mix ("Channel Mapper", the generator's assignment to the mix's
// first mix channel). The mains sit in a panel of their own beside the settings, every other mix in the panel
// below, eight to a row. A new mixer configuration rebuilds both panels, so that the switches follow the new set
// of mixes and their mix-channel numbers. Users without the "Audio Settings" permission find every tile covered.
// GUI thread.
class cSigGenAssignmentForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr const char* kPrefix = "SetupScreen";
    static constexpr int kColumns = 8;

    explicit cSigGenAssignmentForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cSigGenAssignmentForm() override;

    cSigGenSettingsForm* GetSettingsPanel() const;
    cStyledPanel* GetMixesPanel() const;
    cStyledPanel* GetMainsPanel() const;
    // The tiles of a panel in their order (row by row).
    QList<cChannelStripWithAssignmentSwitch*> GetTiles(const cStyledPanel* panel) const;

public slots:
    void MixerConfigurationChanged();

private:
    std::unique_ptr<cMixAssignmentPanels> mPanels;
    cFormRows* mRows = nullptr;
};
