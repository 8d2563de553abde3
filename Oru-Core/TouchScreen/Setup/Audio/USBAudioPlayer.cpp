/*
 * Hands out players for USB audio: from an installed factory if there is one, otherwise an object
 * that wraps a Phonon media object. The wrapper forwards its calls straight to that media object
 * and passes its signals on through the base class, so a caller works with paths and plain
 * numbers. The factory sits in one shared slot that Make reads on each call, so installing another
 * leaves existing players as they are.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/USBAudioPlayer.h"

#include <phonon/MediaObject>
#include <phonon/MediaSource>
#include <phonon/SeekSlider>

#include <QUrl>

namespace
{
// The media framework's player: one media object for the music category (with its audio output).
class cPhononUSBAudioPlayer : public cUSBAudioPlayer
{
public:
    explicit cPhononUSBAudioPlayer(QObject* parent)
        : cUSBAudioPlayer(parent)
        , mMedia(Phonon::createPlayer(Phonon::MusicCategory, Phonon::MediaSource()))
    {
        // Ownership passes to this player, so the media object is destroyed along with it.
        mMedia->setParent(this);
        mMedia->setTickInterval(1000);
        connect(mMedia, &Phonon::MediaObject::stateChanged, this,
                [this](Phonon::State now, Phonon::State before) { emit StateChanged(now, before); });
        connect(mMedia, &Phonon::MediaObject::tick, this, &cUSBAudioPlayer::Tick);
        connect(mMedia, &Phonon::MediaObject::aboutToFinish, this, &cUSBAudioPlayer::AboutToFinish);
        connect(mMedia, &Phonon::MediaObject::finished, this, &cUSBAudioPlayer::Finished);
    }

    eState GetState() const override { return static_cast<eState>(mMedia->state()); }
    QString GetCurrentSource() const override { return mMedia->currentSource().fileName(); }
    void SetCurrentSource(const QString& path) override { mMedia->setCurrentSource(Phonon::MediaSource(QUrl::fromLocalFile(path))); }
    void Enqueue(const QString& path) override { mMedia->enqueue(Phonon::MediaSource(QUrl::fromLocalFile(path))); }
    void ClearQueue() override { mMedia->clearQueue(); }
    void Play() override { mMedia->play(); }
    void Pause() override { mMedia->pause(); }
    void Stop() override { mMedia->stop(); }
    QWidget* MakeSeekSlider(QWidget* parent) override { return new Phonon::SeekSlider(mMedia, parent); }

private:
    Phonon::MediaObject* mMedia;
};

cUSBAudioPlayer::tFactory& Factory()
{
    // Built on first use, so SetFactory also works when called during the static initialisation of
    // another source file.
    static cUSBAudioPlayer::tFactory factory;
    return factory;
}
} // namespace

cUSBAudioPlayer* cUSBAudioPlayer::Make(QObject* parent)
{
    if (Factory())
    {
        return Factory()(parent);
    }
    return new cPhononUSBAudioPlayer(parent);
}

void cUSBAudioPlayer::SetFactory(tFactory factory) { Factory() = std::move(factory); }
