#pragma once

#include "Oru-Core/UIModel/Storage/ArchiverRestorerBase.h"

#include <QString>

#include <atomic>

// The base of the show members that keep a copy of settings other objects own: a network object of the member's
// own whose parameters are linked both ways with the owners' parameters, so that it always holds the current
// values; Restore sends stored values out through its own parameters, which the links carry home.
class cLinkedArchiverRestorerBase : public cArchiverRestorerBase, public cNetObject
{
    Q_OBJECT

public:
    cLinkedArchiverRestorerBase(QObject* parent, const char* name, UWORD parameters);
    ~cLinkedArchiverRestorerBase() override;

protected:
    // Links an owner's parameter both ways with one of this member's (both counted from the first parameter),
    // the owner informing the member at once.
    void LinkOwner(const QString& owner, UWORD ownerParameter, UWORD parameter);
};

// The talkback settings of a show ("Talkback Archiver Restorer", 3 parameters): latching, dim PAFL on talkback
// and the talkback attenuator's gain, held through links with their owners, and the 20 talkback assignment
// flags of this unit's discovery object. File "Talkback/Talkback.dat", version 2.
class cTalkbackArchiverRestorer : public cLinkedArchiverRestorerBase
{
    Q_OBJECT

public:
    static constexpr UBYTE kVersion = 2;
    static constexpr UWORD kUnityGain = 0x8000;

    cTalkbackArchiverRestorer(QObject* parent, const QString& prefix);

    void Archive(QDir ShowArchiveFolder) override;
    void Restore(QDir ShowArchiveFolder, UBYTE ShowVersion) override;
    void EntrypointMessage(cKivNetMessage* message) override;

private:
    std::atomic<bool> mLatching{true};
    std::atomic<bool> mDimPAFL{false};
    std::atomic<UWORD> mGain{kUnityGain};
};

// The 48 pre-amp option flags of a show ("PreAmp Option Archiver Restorer", 48 parameters linked both ways with
// the engine's "PreAmp Option Manager"). File "PreAmpOption/PreAmpOption.dat", version 1.
class cPreAmpOptionArchiverRestorer : public cLinkedArchiverRestorerBase
{
    Q_OBJECT

public:
    static constexpr UWORD kInputs = 48;
    static constexpr UBYTE kLastShowVersionWithoutFile = 5;

    cPreAmpOptionArchiverRestorer(QObject* parent, const QString& prefix);

    void Archive(QDir ShowArchiveFolder) override;
    void Restore(QDir ShowArchiveFolder, UBYTE ShowVersion) override;
    void EntrypointMessage(cKivNetMessage* message) override;

private:
    std::atomic<bool> mOptions[kInputs] = {};
};
