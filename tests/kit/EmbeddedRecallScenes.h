#pragma once

// Scenes that hold embedded recalls, as the scene manager keeps them: an "Input Mixer" entry and one "Embedded
// Scene Recall" entry per recall (version, scene, delay in 1/256 s, the unit name in 17 bytes). Header only: tests
// that include it link CommonAudio.

#include "Common/Audio/Scenes/Patch.h"
#include "Common/Audio/Scenes/SceneFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace EmbeddedRecallScenes
{
struct sRecall
{
    const char* mUnit;
    UWORD mScene;
    UWORD mDelay = 0;
    UBYTE mVersion = 1;
    // The status as "Embedded Scene Recall" gives it when a console adds the recall: it ends with the name's NUL.
    // Otherwise the name takes all 17 bytes.
    bool mEndsWithName = false;
};

inline std::vector<UBYTE> RecallStatus(const sRecall& recall)
{
    std::vector<UBYTE> status(recall.mEndsWithName ? 6 + std::strlen(recall.mUnit) : 22, 0);
    status[0] = recall.mVersion;
    status[1] = static_cast<UBYTE>(recall.mScene >> 8);
    status[2] = static_cast<UBYTE>(recall.mScene);
    status[3] = static_cast<UBYTE>(recall.mDelay >> 8);
    status[4] = static_cast<UBYTE>(recall.mDelay);
    std::memcpy(status.data() + 5, recall.mUnit, std::min<size_t>(std::strlen(recall.mUnit), 16));
    return status;
}

inline cPatch SceneWith(const QByteArray& name, const std::vector<sRecall>& recalls)
{
    cPatch record;
    record.SetName(name);
    const UBYTE other[] = {1, 0x40, 0x00};
    EXPECT_TRUE(record.AppendEntry("Input Mixer", nullptr, 0, other, sizeof other));
    for (const sRecall& recall : recalls)
    {
        const std::vector<UBYTE> status = RecallStatus(recall);
        EXPECT_TRUE(record.AppendEntry("Embedded Scene Recall", nullptr, 0, status.data(),
                                       static_cast<ULONG>(status.size())));
    }
    return record;
}

// The scene's file in the current system root, named "Scene <n>" unless a name is given.
inline void WriteScene(UWORD scene, const std::vector<sRecall>& recalls, const QByteArray& name = QByteArray())
{
    const QString path = cSceneFiles::SceneFilePath(scene);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(cSceneFiles::WriteScene(
        path, SceneWith(name.isEmpty() ? QByteArray("Scene ") + QByteArray::number(scene) : name, recalls)));
}
} // namespace EmbeddedRecallScenes
