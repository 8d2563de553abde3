#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QObject>

#include <array>

class cSceneListWidgetPainterWithDelete;

// The entries of the cue-list editor's right list: up to 499 scene rows with a delete button, in cue order, each
// knowing its position, which follows its slot whenever entries move. The model owns its entries. GUI thread.
class cCueListWidgetManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCapacity = 499;
    static constexpr UWORD kNoScene = 0xFFFF;

    explicit cCueListWidgetManager(QObject* parent = nullptr);
    ~cCueListWidgetManager() override;

    UWORD GetCount() const { return mCount; }
    // A full model logs and keeps what it holds.
    void AppendScene(UWORD scene);
    // Inserts before the position (0 to 498); in a full model the last entry makes room.
    void InsertScene(UWORD scene, UWORD position);
    cSceneListWidgetPainterWithDelete* CreateItem(UWORD scene, UWORD position);
    // Null beyond the entries.
    cSceneListWidgetPainterWithDelete* GetItem(UWORD position) const;
    // Each position's scene index, 0xFFFF where there is no entry.
    void GetScenes(UWORD* scenes) const;
    // Takes the entry out (the caller owns it) and closes the gap; null, with no change, for no entry.
    cSceneListWidgetPainterWithDelete* TakeItem(UWORD position);
    // Takes the entry and deletes it from the event loop (for an entry that asked for its own removal).
    void RemoveAt(UWORD position);
    void DeleteAt(UWORD position);
    void RemoveScene(UWORD scene);
    void DeleteScene(UWORD scene);
    // The first position holding the scene, 499 for none.
    UWORD IndexOfScene(UWORD scene) const;
    void IncrementCount();
    void DecrementCount();
    void Clear();

signals:
    void CueListItemDeleteRequest(cSceneListWidgetPainterWithDelete* Item);

private:
    void Renumber(int from);

    UWORD mCount = 0;
    std::array<cSceneListWidgetPainterWithDelete*, kCapacity> mEntries{};
};
