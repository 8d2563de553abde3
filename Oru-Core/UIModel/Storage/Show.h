#pragma once

#include <QFileInfo>
#include <QString>

enum eShowLocation
{
    SHOW_LOCATION_FACTORY = 0,
    SHOW_LOCATION_USER = 1,
    SHOW_LOCATION_USB = 2,
};

// One stored show: its archive file "<name>.tar.bz2" and where it lies.
class cShow
{
public:
    static constexpr const char* kExtension = ".tar.bz2";
    // The longest show name accepted (the name becomes a file name).
    static constexpr int kMaximumNameLength = 64;

    cShow(const QFileInfo& fileInfo, eShowLocation location);

    void UpdateName();
    // Renames the archive within its folder; false when the file system refused.
    bool Rename(const QString& newName);
    static bool IsNameLessThan(const cShow* first, const cShow* second);

    // Whether a name may become a show file in a folder: not empty, at most kMaximumNameLength characters, no
    // path separator, no "..", no leading dot or control character, and the archive path stays in the folder.
    static bool IsSafeName(const QString& name, const QString& folder);

    const QFileInfo& GetFileInfo() const { return mFileInfo; }
    eShowLocation GetLocation() const { return mLocation; }
    const QString& GetName() const { return mName; }

private:
    QFileInfo mFileInfo;
    eShowLocation mLocation;
    QString mName;
};
