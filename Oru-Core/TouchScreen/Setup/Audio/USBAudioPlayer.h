#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The player of the USB audio page: one current source, a queue of the next, and the media framework's states
// (the numbers are the framework's own). The page talks only to this, so a stand-in can take its place where the
// machine has no sound back-end.
class cUSBAudioPlayer : public QObject
{
    Q_OBJECT

public:
    enum eState
    {
        STATE_LOADING = 0,
        STATE_STOPPED = 1,
        STATE_PLAYING = 2,
        STATE_BUFFERING = 3,
        STATE_PAUSED = 4,
        STATE_ERROR = 5,
    };
    typedef std::function<cUSBAudioPlayer*(QObject* parent)> tFactory;

    explicit cUSBAudioPlayer(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    // The media framework's player for the music category with a tick every second, or what a test installed.
    static cUSBAudioPlayer* Make(QObject* parent);
    // Installs the maker of the players made from now on (empty: the media framework's again).
    static void SetFactory(tFactory factory);

    virtual eState GetState() const = 0;
    // The absolute path of the current source (empty for none).
    virtual QString GetCurrentSource() const = 0;
    virtual void SetCurrentSource(const QString& path) = 0;
    virtual void Enqueue(const QString& path) = 0;
    virtual void ClearQueue() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    // The seek slider bound to this player, made for the parent (a plain placeholder where there is none).
    virtual QWidget* MakeSeekSlider(QWidget* parent) = 0;

signals:
    void StateChanged(int newState, int oldState);
    void Tick(qint64 milliseconds);
    void AboutToFinish();
    void Finished();
};
