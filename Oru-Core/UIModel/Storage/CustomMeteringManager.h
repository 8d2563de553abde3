#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/NetObject.h"
#include "Oru-Core/UIModel/Storage/BackgroundFileWriter.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>

typedef QList<QList<sChannelStripKey>> tMeteringViewRows;
// The view travels in queued signals to the screens.
Q_DECLARE_METATYPE(tMeteringViewRows)

// One of the four user-defined metering views: rows of channel strips whose meters are shown side by side. The
// manager keeps its view in "Custom<index + 1>.dat" in the metering-views folder (a versioned text file, version
// 1: one line per row, each strip as "<type>,<number>;"), tells the screens when it changed, shares it with other
// units as one message on parameter 0x1000, and takes a show's view over when a show is recalled (once both the
// show's folder and the settled mixer configuration are there).
//
// The view changes in memory at once (GetRows, SavedStateHasChanged); its file is written on a thread of its own
// (cBackgroundFileWriter), newest view last, so that the thread that changes the view does not wait for the disk.
// A recall is reported (ShowRecalled) once the show's view is in the file. Reading the own file takes the view
// still on its way to it; FinishWriting waits until the file holds the newest view (before the file is copied).
//
// View message (0x1000), big-endian: the row count (word); per row the strip count (word) and 3 bytes per strip
// (the type as a signed word, the number as a byte). A message shorter than its counts is refused whole.
class cCustomMeteringManager : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kNamePrefix = "Custom Metering Manager Name ";
    // The holder keeps this many views, index 0 to kViews - 1.
    static constexpr int kViews = 4;
    static constexpr int kVersion = 1;
    // A longer view file is refused unread.
    static constexpr qint64 kMaximumFileSize = 256 * 1024;

    cCustomMeteringManager(const char* name, UBYTE index, QObject* parent = nullptr);
    ~cCustomMeteringManager() override;

    // The network name of view index: the prefix and the index ("Custom Metering Manager Name 0").
    static QByteArray NameOf(UBYTE index);
    // The file name of a view ("Custom1.dat" for view 0) and the manager's own file.
    static QString FileName(UBYTE index);
    QString OwnFilePath() const;

    // The rows of a view file's text; false for a text without version line 1. *problem (when given) says why a
    // text was not read whole (its last line without line end, an entry that is no type and number), empty when
    // it was.
    static bool ParseFile(const QByteArray& text, tMeteringViewRows* rows, QString* problem = nullptr);
    static QByteArray ComposeFile(const tMeteringViewRows& rows);
    // The rows of a view message; false (and no rows) when the message is shorter than its counts.
    static bool ParseMessage(const cKivNetMessage& message, tMeteringViewRows* rows);
    static void ComposeMessage(const tMeteringViewRows& rows, cKivNetMessage& message);

    // Reads a view file (the own one, or a show's): see the class comment. A file other than the own one, or one
    // that did not read, is written into the own file; but the own file when it is not read whole is kept as it
    // was beside it, named in the log and written again only when the view changes.
    void ReadFromFile(const QString& path);

    void ShowRecallStarting(bool mixerConfigurationDiffers);
    void RestoreFromShowFolder(const QDir& folder);
    void RestoreFromShow();

    tMeteringViewRows GetRows() const;
    // From ShowRecallStarting until the show's view has been taken over and written into the own file.
    bool IsShowRecallPending() const { return mShowRecallPending; }
    // Waits until the own file holds the newest view.
    void FinishWriting() { mWriter.Finish(); }

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

signals:
    void SavedStateHasChanged(tMeteringViewRows rows);
    void ShowRecalled();

public slots:
    void SaveState(tMeteringViewRows rows);
    void MixerConfigurationChanged();

private slots:
    // A write of the own file has ended (posted by the writing thread).
    void OwnFileWritten();

private:
    // Under the mutex: replaces the rows, writes the own file, emits SavedStateHasChanged.
    void ReplaceRows(const tMeteringViewRows& rows);
    // Queues the rows for the own file (under the mutex).
    void WriteOwnFile(const tMeteringViewRows& rows);
    // The recall is over once the show's view is in the own file.
    void EndShowRecallOnceWritten();

    UBYTE mIndex;
    bool mShowRecallPending = false;
    bool mMixerConfigurationSettled = false;
    bool mShowFolderSet = false;
    // The recalled show's view is taken over; the recall ends once the write numbered mShowViewWrite has.
    bool mAwaitingShowView = false;
    unsigned mShowViewWrite = 0;
    // The number of the newest write queued (under the mutex).
    unsigned mLastQueuedWrite = 0;
    // The own file was not read whole: it stays as it is until the view changes.
    bool mFileKept = false;
    QDir mShowFolder;
    tMeteringViewRows mRows;
    mutable QMutex mMutex;
    cKivNetMessage mViewMessage;
    // Last: it ends (its queued view written) before the rest of the manager goes.
    cBackgroundFileWriter mWriter;
};
