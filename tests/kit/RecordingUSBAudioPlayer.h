#pragma once

// A stand-in for the USB audio page's player: it keeps the current source and the queue, changes state at once on
// every command (telling its listeners as the media framework would) and records the commands in order.

#include "Oru-Core/TouchScreen/Setup/Audio/USBAudioPlayer.h"

#include <QStringList>
#include <QWidget>

class cRecordingUSBAudioPlayer : public cUSBAudioPlayer
{
public:
    explicit cRecordingUSBAudioPlayer(QObject* parent)
        : cUSBAudioPlayer(parent)
    {
    }

    eState GetState() const override { return mState; }
    QString GetCurrentSource() const override { return mSource; }
    void SetCurrentSource(const QString& path) override
    {
        mSource = path;
        mCommands << "source " + path;
    }
    void Enqueue(const QString& path) override
    {
        mQueue << path;
        mCommands << "enqueue " + path;
    }
    void ClearQueue() override
    {
        mQueue.clear();
        mCommands << "clear";
    }
    void Play() override { Become(STATE_PLAYING, "play"); }
    void Pause() override { Become(STATE_PAUSED, "pause"); }
    void Stop() override { Become(STATE_STOPPED, "stop"); }
    QWidget* MakeSeekSlider(QWidget* parent) override { return new QWidget(parent); }

    // The framework's word that a file cannot be played.
    void Fail() { Become(STATE_ERROR, "error"); }

    const QStringList& Queue() const { return mQueue; }
    QStringList mCommands;

private:
    void Become(eState state, const char* command)
    {
        mCommands << QString::fromLatin1(command);
        const eState before = mState;
        mState = state;
        if (state != before)
        {
            emit StateChanged(state, before);
        }
    }

    eState mState = STATE_STOPPED;
    QString mSource;
    QStringList mQueue;
};
