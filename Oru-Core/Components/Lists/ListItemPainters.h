#pragma once

#include "Oru-Core/Components/Lists/AbstractListItem.h"
#include "Oru-Core/UIModel/Storage/LibraryRecords.h"

#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QString>

class cShow;

// The rows of the storage and scene lists: a library entry, a scene, a cue-list scene with a delete button, a
// show and an audio file on the USB stick. Each keeps its row's data, tells its text and paints the row with the
// painter's font and pen, with its icons from the image manager. GUI thread.

// The icon of a storage location (factory, user, USB stick); a null image for any other.
QImage LocationIcon(int location);

// A library entry: its name after the location icon, and optionally its library type at the right in italics.
class cLibraryListWidgetPainter : public cAbstractListItem
{
    Q_OBJECT

public:
    cLibraryListWidgetPainter(const sLibraryKey& key, bool showType);
    ~cLibraryListWidgetPainter() override;

    QString GetDescription() const override;
    void Paint(QPainter* painter, const QRect& row) override;
    const sLibraryKey& GetKey() const { return mKey; }

private:
    sLibraryKey mKey;
    bool mShowType;
};

// A scene of the scene list: its number, a closing parenthesis, two blanks and its name, with a tick while the scene
// is stored, and a translucent red-brown cover while highlighted. It re-reads its text when the scene's name changes
// and repaints when its allocation does (both heard queued from the scene intermediate).
class cSceneListWidgetPainter : public cAbstractListItem
{
    Q_OBJECT

public:
    // index: 0-based; the scene intermediate's numbers are index + 1.
    cSceneListWidgetPainter(UWORD index, QObject* parent);
    ~cSceneListWidgetPainter() override;

    QString GetDescription() const override;
    void Paint(QPainter* painter, const QRect& row) override;

    UWORD GetIndex() const { return mIndex; }
    void SetHighlighted(bool highlighted) { mHighlighted = highlighted; }
    bool IsHighlighted() const { return mHighlighted; }
    const QRect& GetIconRect() const { return mIconRect; }

public slots:
    void PatchNameChanged(UWORD PatchNumber);
    virtual void PatchAllocationChanged(UWORD PatchNumber);

protected:
    // Text in x1 + 5 .. x2, left-aligned.
    void PaintText(QPainter* painter, const QRect& row) const;

    UWORD mIndex;
    QRect mIconRect;
    bool mHighlighted = false;
};

// A scene row of a cue list: always the dustbin icon at the right, whose width takes touches for the deletion of
// the row; no allocation mark, no highlight.
class cSceneListWidgetPainterWithDelete : public cSceneListWidgetPainter
{
    Q_OBJECT

public:
    cSceneListWidgetPainterWithDelete(UWORD index, UWORD cuePosition, QObject* parent);
    ~cSceneListWidgetPainterWithDelete() override;

    void Paint(QPainter* painter, const QRect& row) override;
    // A press within the dustbin's width asks for the deletion and takes the touch.
    bool HandlePress(int x) override;
    UWORD GetCuePosition() const { return mCuePosition; }
    // The list that holds the row renumbers it when rows before it come or go.
    void SetCuePosition(UWORD position) { mCuePosition = position; }

signals:
    void RequestDeletion(cSceneListWidgetPainterWithDelete* Item);

public slots:
    void PatchAllocationChanged(UWORD PatchNumber) override;

private:
    UWORD mCuePosition;
};

// A show: its name after the location icon.
class cShowListWidgetPainter : public cAbstractListItem
{
    Q_OBJECT

public:
    explicit cShowListWidgetPainter(const cShow* show);
    ~cShowListWidgetPainter() override;

    QString GetDescription() const override;
    void Paint(QPainter* painter, const QRect& row) override;
    const cShow* GetShow() const { return mShow; }
    // The show's location as the row was made (the record may go with a rescan of the shows).
    int GetLocation() const { return mLocation; }

private:
    const cShow* mShow;
    QString mName;
    int mLocation;
};

// What an audio file row asks of the USB audio page that lists it: the file it records to, and the file it plays
// (playing, buffering or loading) or holds paused; a null path for none.
class cUSBAudioFileOwner
{
public:
    virtual ~cUSBAudioFileOwner() = default;
    virtual QString GetRecordingFilePath() const = 0;
    virtual QString GetPlayingFilePath() const = 0;
    virtual QString GetPausedFilePath() const = 0;
};

// An audio file on the USB stick: its name centred, with the record, play or pause icon at the left when the page
// records to, plays or holds this file.
class cUSBAudioFileListWidgetPainter : public cAbstractListItem
{
    Q_OBJECT

public:
    cUSBAudioFileListWidgetPainter(const QFileInfo& file, const cUSBAudioFileOwner* owner);
    ~cUSBAudioFileListWidgetPainter() override;

    QString GetDescription() const override;
    void Paint(QPainter* painter, const QRect& row) override;
    const QFileInfo& GetFile() const { return mFile; }

private:
    bool Matches(const QString& path) const;

    QFileInfo mFile;
    const cUSBAudioFileOwner* mOwner;
};
