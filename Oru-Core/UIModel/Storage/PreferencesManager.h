#pragma once

#include "Oru-Core/UIModel/Storage/ArchiverRestorerBase.h"

#include <QObject>

class cFile;

// Nine on/off preferences of the screens, kept in "Preferences.dat" (version 4: nine lines "true" or "false").
// Every setter rewrites the file; reading a file (at start-up and on a show recall) tells the screens what
// changed through one signal per preference group.
class cPreferencesManager : public QObject
{
    Q_OBJECT

public:
    static constexpr UBYTE kVersion = 4;
    static constexpr UBYTE kOldestReadVersion = 3;
    static constexpr int kPreferences = 9;

    explicit cPreferencesManager(QObject* parent = nullptr);
    ~cPreferencesManager() override;

    bool GetAutoPlayNextTrack() const { return mValues[0]; }
    bool GetFillPEQGraphSeparateCurves() const { return mValues[1]; }
    bool GetShowRTAPeakBand() const { return mValues[2]; }
    bool GetAutoRepeatCurrentTrack() const { return mValues[3]; }
    bool GetShowAllFiles() const { return mValues[4]; }
    bool GetShowPlaybackFiles() const { return mValues[5]; }
    bool GetShowRecordedFiles() const { return mValues[6]; }
    bool GetSyncStripAssignsLayersWithSurface() const { return mValues[7]; }
    bool GetSceneEditingConifmration() const { return mValues[8]; }

    void SetAutoPlayNextTrack(bool value) { Set(0, value); }
    void SetFillPEQGraphSeparateCurves(bool value) { Set(1, value); }
    void SetAutoRepeatCurrentTrack(bool value) { Set(3, value); }
    void SetShowAllFiles(bool value) { Set(4, value); }
    void SetShowPlaybackFiles(bool value) { Set(5, value); }
    void SetShowRecordedFiles(bool value) { Set(6, value); }
    void SetSyncStripAssignsLayersWithSurface(bool value) { Set(7, value); }

    void WritePreferences();
    // Takes the values of a preferences file (which it releases); an unreadable or too old file resets the
    // preferences to their defaults and rewrites the console's file. The console's own file when it is not read
    // whole (a line missing, cut or neither "true" nor "false", a version this console does not read) is kept as
    // it was beside it, named in the log and written again only when a preference changes.
    void ReadPreferences(cFile* file);
    // A show's preferences file: read it, then write the console's own file.
    void RestorePreferences(cFile* file);

public slots:
    void SetSceneEditingConifmration(UBYTE value);

signals:
    void USBAudioTrackPrefChange();
    void FillPEQGraphSeparateCurvesPrefChange(bool Value);
    void ShowRTAPeakBandPrefChange(bool Value);
    void SyncStripAssignsLayersWithSurfacePrefChange(bool Value);
    void SceneEditingConifmrationChange(UBYTE Value);

private:
    void Set(int index, bool value);
    void Announce(int index);
    void Reset();

    bool mValues[kPreferences] = {};
    // The console's file was not read whole: it stays as it is until a preference changes.
    bool mFileKept = false;
};

// Copies the console's preferences file into "Preferences/Preferences.dat" of a show and hands the show's file
// to the preferences manager on recall.
class cPreferencesArchiverRestorer : public cArchiverRestorerBase
{
    Q_OBJECT

public:
    cPreferencesArchiverRestorer(QObject* parent, cPreferencesManager* preferences);

    void Archive(QDir ShowArchiveFolder) override;
    void Restore(QDir ShowArchiveFolder, UBYTE ShowVersion) override;

private:
    cPreferencesManager* mPreferences;
};
