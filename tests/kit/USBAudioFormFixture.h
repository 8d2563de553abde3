#pragma once

// The USB audio page on the whole console with a stand-in player and a USB stick in the sandbox: files put on the
// stick, the page made with a show filter, its rows, labels and keys read and touched.

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Setup/Audio/USBAudioManagerForm.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "Platform/CommandRunner.h"
#include "Platform/SystemRoot.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/RecordingUSBAudioPlayer.h"
#include "kit/Touches.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <vector>

enum eShow
{
    SHOW_ALL,
    SHOW_PLAYBACK,
    SHOW_RECORDED,
    SHOW_NONE
};

class cUSBAudioFormFixture : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        // The console's own sandbox answer for the codec on the bus; the recorder's start is recorded.
        mRunner.SetScriptedResult(QStringLiteral("lsusb"), cSandboxCommandRunner::CodecPresentLsusb());
        cCommandRunner::SetInstance(&mRunner);
        cUSBAudioManagerForm::SetDiskSpaceSource(
            {[this](const QString&) { return mFreeKilobytes; }, [this](const QString&) { return mFreeFraction; }});
        cUSBAudioPlayer::SetFactory([this](QObject* parent) {
            mPlayer = new cRecordingUSBAudioPlayer(parent);
            return mPlayer;
        });
        ASSERT_TRUE(StartConsole());
        ASSERT_TRUE(SetStickPresent(true));
    }
    void TearDown() override
    {
        cUSBAudioPlayer::SetFactory({});
        cConsoleScreenFixture::TearDown();
        cUSBAudioManagerForm::SetDiskSpaceSource({});
        cCommandRunner::SetInstance(nullptr);
    }
    QString Stick() const { return cFileManager::Instance()->GetUSBRootPath(); }
    // A file of the given size on the stick (path below its root).
    void Put(const QString& path, int bytes = 0)
    {
        const QString full = Stick() + path;
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    }
    void MakeForm(eShow show)
    {
        cPreferencesManager* preferences = mHolder->GetPreferencesManager();
        preferences->SetShowAllFiles(show == SHOW_ALL);
        preferences->SetShowPlaybackFiles(show == SHOW_PLAYBACK);
        preferences->SetShowRecordedFiles(show == SHOW_RECORDED);
        mForm = new cUSBAudioManagerForm(mHolder);
        ShowForm(mForm);
        Settle(2);
    }
    std::vector<std::string> Rows() const { return Touches::RowTexts(mForm->GetFileList()); }
    void TapRow(int row)
    {
        Touches::TapRow(mForm->GetFileList(), row);
        Settle(2);
    }
    void Tap(const char* button)
    {
        Touches::Tap(mForm->GetButton(button));
        Settle(2);
    }
    std::string Label(const char* name) const { return mForm->GetLabel(name)->GetText().toStdString(); }
    // Stop, play and pause as the keys show them.
    std::vector<int> Transport() const
    {
        return {mForm->GetButton("mStopTrackButton")->GetShownState(), mForm->GetButton("mPlayTrackButton")->GetShownState(),
                mForm->GetButton("mPauseTrackButton")->GetShownState()};
    }
    // Four files in the playback folder.
    void PutTracks()
    {
        for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"})
        {
            Put(GetUSBPlaybackDirectory() + name);
        }
    }
    QString Track(const char* name) const { return Stick() + GetUSBPlaybackDirectory() + name; }

    // The recorder program in its place on the console.
    void InstallRecorder()
    {
        const QString recorder = cSystemRoot::Path(QString::fromLatin1(cUSBAudioManagerForm::kRecorderProgram));
        QDir().mkpath(QFileInfo(recorder).absolutePath());
        QFile file(recorder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    cSandboxCommandRunner mRunner;
    // What the stick reports free: kilobytes and the free share of it.
    qint64 mFreeKilobytes = 1000000;
    float mFreeFraction = 0.5f;
    cUSBAudioManagerForm* mForm = nullptr;
    cRecordingUSBAudioPlayer* mPlayer = nullptr;
};
