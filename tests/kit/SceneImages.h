#pragma once

// Scene records as the bytes of their files. Header only: tests that include it link CommonAudioScenes.

#include "Common/Audio/Scenes/Patch.h"
#include "Common/Audio/Scenes/SceneFiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace SceneImages
{
// The version-2 file image the scene manager writes for the record.
inline QByteArray Serialized(const cPatch& patch)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(patch.Serialize(&buffer));
    return buffer.data();
}

// The bytes of a scene folder's file (a scene file at most); empty when it is missing.
inline QByteArray FileBytes(const QString& path)
{
    QByteArray bytes;
    cSceneFiles::ReadFile(path, cPatch::kMaximumFileSize, bytes);
    return bytes;
}
} // namespace SceneImages
