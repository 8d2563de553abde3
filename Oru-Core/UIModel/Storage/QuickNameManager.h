#pragma once

#include "Oru-Core/UIModel/Storage/ArchiverRestorerBase.h"

#include <QObject>
#include <QStringList>

class cFile;

enum eQuickNameType
{
    QUICK_NAME_CHANNEL = 0,
};

// Fifteen user-editable names that the naming screens offer as one-touch choices, kept in
// "ChannelQuickName.dat" (version 1, fifteen lines). A file that does not hold exactly fifteen whole lines gives
// the names it holds; the console's own is then kept as it was beside it, named in the log and written again
// only when a name changes. A singleton created on first use.
class cQuickNameManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kNames = 15;
    static constexpr UBYTE kVersion = 1;

    static cQuickNameManager* Instance();
    static void DestroyInstance();

    QString GetQuickNameAtIndex(eQuickNameType type, UWORD index) const;
    void SetQuickNameAtIndex(eQuickNameType type, const QString& name, UWORD index);
    QStringList GetQuickNames(eQuickNameType type) const;
    // The kind's file in that folder, from the file manager (null when not given).
    cFile* GetFile(eQuickNameType type, const QString& folder);
    // Reads the kind's names from a file (which it releases).
    void ReadFile(eQuickNameType type, cFile* file);
    void WriteFile(eQuickNameType type);
    // A show's quick-name folder: read its file, then write the console's own file.
    void RestoreFromDirectory(const QDir& folder);

signals:
    void QuickNamesChanged(eQuickNameType Type);

private:
    cQuickNameManager();
    ~cQuickNameManager() override;

    QStringList mNames;
    // The console's file was not read whole: it stays as it is until a name changes.
    bool mFileKept = false;
};

// Copies the console's quick-name file into "QuickName/ChannelQuickName.dat" of a show and back.
class cQuickNameArchiverRestorer : public cArchiverRestorerBase
{
    Q_OBJECT

public:
    explicit cQuickNameArchiverRestorer(QObject* parent);

    void Archive(QDir ShowArchiveFolder) override;
    void Restore(QDir ShowArchiveFolder, UBYTE ShowVersion) override;
};
