#include "Oru-Core/TouchScreen/Scenes/CueListWidgetManager.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"

#include <algorithm>

cCueListWidgetManager::cCueListWidgetManager(QObject* parent)
    : QObject(parent)
{
}

cCueListWidgetManager::~cCueListWidgetManager()
{
    Clear();
}

void cCueListWidgetManager::AppendScene(UWORD scene)
{
    if (mCount >= kCapacity)
    {
        LOG_ERROR("Playlist is full, can't add anymore");
        return;
    }
    CreateItem(scene, mCount);
    ++mCount;
}

void cCueListWidgetManager::InsertScene(UWORD scene, UWORD position)
{
    if (position >= kCapacity)
    {
        LOG_ERROR("Insert Index %d out of bounds", position);
        return;
    }
    // An insertion past the entries appends: the list has no gaps.
    position = std::min<UWORD>(position, mCount);
    if (mCount >= kCapacity)
    {
        delete mEntries[kCapacity - 1];
        mEntries[kCapacity - 1] = nullptr;
    }
    for (int slot = std::min<int>(mCount, kCapacity - 1) - 1; slot >= position; --slot)
    {
        mEntries[slot + 1] = mEntries[slot];
    }
    mEntries[position] = nullptr;
    CreateItem(scene, position);
    mCount = static_cast<UWORD>(std::min<int>(mCount + 1, kCapacity));
    Renumber(position + 1);
}

cSceneListWidgetPainterWithDelete* cCueListWidgetManager::CreateItem(UWORD scene, UWORD position)
{
    if (position >= kCapacity)
    {
        return nullptr;
    }
    auto* item = new cSceneListWidgetPainterWithDelete(scene, position, nullptr);
    delete mEntries[position];
    mEntries[position] = item;
    connect(item, &cSceneListWidgetPainterWithDelete::RequestDeletion, this,
            &cCueListWidgetManager::CueListItemDeleteRequest);
    return item;
}

cSceneListWidgetPainterWithDelete* cCueListWidgetManager::GetItem(UWORD position) const
{
    return position < kCapacity ? mEntries[position] : nullptr;
}

void cCueListWidgetManager::GetScenes(UWORD* scenes) const
{
    for (int position = 0; position < kCapacity; ++position)
    {
        scenes[position] = mEntries[position] ? mEntries[position]->GetIndex() : kNoScene;
    }
}

cSceneListWidgetPainterWithDelete* cCueListWidgetManager::TakeItem(UWORD position)
{
    if (position >= kCapacity || !mEntries[position])
    {
        return nullptr;
    }
    cSceneListWidgetPainterWithDelete* item = mEntries[position];
    for (int slot = position; slot < kCapacity - 1; ++slot)
    {
        mEntries[slot] = mEntries[slot + 1];
    }
    mEntries[kCapacity - 1] = nullptr;
    DecrementCount();
    Renumber(position);
    return item;
}

void cCueListWidgetManager::RemoveAt(UWORD position)
{
    if (cSceneListWidgetPainterWithDelete* item = TakeItem(position))
    {
        disconnect(item, nullptr, this, nullptr);
        item->deleteLater();
    }
}

void cCueListWidgetManager::DeleteAt(UWORD position)
{
    delete TakeItem(position);
}

void cCueListWidgetManager::RemoveScene(UWORD scene)
{
    const UWORD position = IndexOfScene(scene);
    if (position < kCapacity)
    {
        RemoveAt(position);
    }
}

void cCueListWidgetManager::DeleteScene(UWORD scene)
{
    const UWORD position = IndexOfScene(scene);
    if (position < kCapacity)
    {
        DeleteAt(position);
    }
}

UWORD cCueListWidgetManager::IndexOfScene(UWORD scene) const
{
    for (int position = 0; position < kCapacity; ++position)
    {
        if (mEntries[position] && mEntries[position]->GetIndex() == scene)
        {
            return static_cast<UWORD>(position);
        }
    }
    return kCapacity;
}

void cCueListWidgetManager::IncrementCount()
{
    mCount = static_cast<UWORD>(std::min<int>(mCount + 1, kCapacity));
}

void cCueListWidgetManager::DecrementCount()
{
    if (mCount > 0)
    {
        --mCount;
    }
}

void cCueListWidgetManager::Clear()
{
    for (cSceneListWidgetPainterWithDelete*& entry : mEntries)
    {
        delete entry;
        entry = nullptr;
    }
    mCount = 0;
}

void cCueListWidgetManager::Renumber(int from)
{
    for (int slot = from; slot < kCapacity; ++slot)
    {
        if (mEntries[slot])
        {
            mEntries[slot]->SetCuePosition(static_cast<UWORD>(slot));
        }
    }
}
