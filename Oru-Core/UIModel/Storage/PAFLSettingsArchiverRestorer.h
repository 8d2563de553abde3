#pragma once

#include "Oru-Core/UIModel/Storage/LinkedArchiverRestorers.h"

#include <QString>

#include <atomic>

// The PAFL settings of a show. They belong to seven objects; this member is itself a network object ("PAFL
// Settings Archiver Restorer", 20 parameters) linked both ways with each of them, so it always holds a copy of
// the current values. Archive writes the copy into "PAFLSettings/PAFLSettings.dat" (version 3, one line of 18
// fields); Restore sends the stored values out through its own parameters, which the links carry home.
class cPAFLSettingsArchiverRestorer : public cLinkedArchiverRestorerBase
{
    Q_OBJECT

public:
    static constexpr UWORD kParameters = 20;
    static constexpr UBYTE kVersion = 3;

    cPAFLSettingsArchiverRestorer(QObject* parent, const QString& prefix);

    void Archive(QDir ShowArchiveFolder) override;
    void Restore(QDir ShowArchiveFolder, UBYTE ShowVersion) override;
    void EntrypointMessage(cKivNetMessage* message) override;

private:
    void QueueLinks(const QString& prefix);

    // Index by own parameter; bools are 0 or 1, words as received. Parameter 11 and 18 hold nothing.
    std::atomic<UWORD> mValues[kParameters] = {};
};
