#pragma once

#include "Oru-Core/UIModel/Storage/ArchiverRestorerBase.h"

#include "Common/Shared/MixerConfigurationSettings.h"
#include "Oru-Core/UIModel/Storage/CustomMeteringManager.h"

#include <array>

class cLibraryManager;

// The mixer configuration of this unit's discovery object in "MixConfig/MixConfig.dat" (a plain first line
// "1", then the nine numbers). The show manager archives it first and reads it itself before a recall; its
// Restore does nothing.
class cMixConfigurationArchiverRestorer : public cArchiverRestorerBase
{
    Q_OBJECT

public:
    explicit cMixConfigurationArchiverRestorer(QObject* parent);

    void Archive(QDir ShowArchiveFolder) override;
    void Restore(QDir ShowArchiveFolder, UBYTE ShowVersion) override;
    // The configuration of a show folder; nine zero bytes when the file is missing or unreadable.
    sMixerConfigurationSettings ReadMixerConfiguration(const QDir& ShowArchiveFolder);
};

// The unit's MIDI channel in "MIDI/MIDISettings.dat" (version 1, one number).
class cMIDISettingsArchiverRestorer : public cArchiverRestorerBase
{
    Q_OBJECT

public:
    explicit cMIDISettingsArchiverRestorer(QObject* parent);

    void Archive(QDir ShowArchiveFolder) override;
    void Restore(QDir ShowArchiveFolder, UBYTE ShowVersion) override;
};

// A copy of the user library file in "Libraries/Library.dat"; a recall that finds one replaces the user
// libraries with it.
class cLibraryArchiverRestorer : public cArchiverRestorerBase
{
    Q_OBJECT

public:
    cLibraryArchiverRestorer(QObject* parent, cLibraryManager* libraries);

    void Archive(QDir ShowArchiveFolder) override;
    void Restore(QDir ShowArchiveFolder, UBYTE ShowVersion) override;

private:
    cLibraryManager* mLibraries;
};

// Copies of the custom metering view files in "MeteringViews". A recall hands the show's folder to the four
// custom metering managers, which take their views over once the mixer configuration allows it; the member is
// complete when none of them is still recalling. Without managers there is nobody to take the views: the recall
// of this group is complete at once.
class cMeteringViewsArchiverRestorer : public cArchiverRestorerBase
{
    Q_OBJECT

public:
    typedef std::array<cCustomMeteringManager*, cCustomMeteringManager::kViews> tManagers;

    cMeteringViewsArchiverRestorer(QObject* parent, const tManagers& managers);

    bool IsRestoreComplete() override { return mRestoreComplete; }
    void Archive(QDir ShowArchiveFolder) override;
    void RestoreStarting(bool mixerConfigurationChanged) override;
    void Restore(QDir ShowArchiveFolder, UBYTE ShowVersion) override;

private slots:
    void CustomMeteringManagerRecalled();

private:
    bool AnyManagerRecalling() const;

    tManagers mManagers;
    bool mRecalling = false;
    bool mRestoreComplete = false;
};
