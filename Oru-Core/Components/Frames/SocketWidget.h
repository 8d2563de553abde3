#pragma once

#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

class cChannel;
class cLEDWidget;
class cLEDWidgetDriver;
class cSocket;

// The tile of one physical socket on the patching pages: the connector's picture, the socket's number, what the
// socket is patched to, the name of the channel behind it, and the LEDs of phantom power (inputs), output polarity
// (outputs) and the stereo link of personal-monitor pairs. A tile is bound to one socket for its life and re-reads
// it whenever the socket reports a patch change. It never selects itself: a touch is reported and the page decides.
// GUI thread; the LED drivers are made and deleted under the registry lock.
class cSocketWidget : public QWidget
{
    Q_OBJECT

public:
    explicit cSocketWidget(QWidget* parent = nullptr);
    cSocketWidget(cSocket* socket, QWidget* parent);
    ~cSocketWidget() override;

    // Binds the tile (once; a second call is logged and dropped).
    void SetSocket(cSocket* socket);
    void SetSelected(bool selected);

    cSocket* GetSocket() const { return mSocket; }
    bool IsSelected() const { return mSelected; }
    bool IsHatched() const { return mHatched; }
    const QColor& GetOutlineColour() const { return mOutlineColour; }
    const QString& GetDescription() const { return mDescription; }
    const QString& GetChannelName() const { return mChannelName; }
    cChannel* GetChannel() const { return mChannel; }
    const QImage& GetConnectorImage() const { return mConnectorImage; }
    cLEDWidget* GetIndicatorLED() const { return mIndicatorLED; }
    cLEDWidget* GetStereoLED() const { return mStereoLED; }

signals:
    void Touched(cSocketWidget* SocketWidget, bool IsSelected);
    void AudioChanged(cSocketWidget* SocketWidget);

public slots:
    void AviomStateChanged();
    void SocketAudioChanged();
    void ChannelNameChanged(QString NewName, cChannel* Channel);
    void ChannelColourChanged(eLCDBacklightColours LCDColour, QColor Colour, cChannel* Channel);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // For tiles that show more than the socket; nothing here.
    virtual void UpdateExtras() {}

private:
    void CreateLEDs();
    void LinkLEDs(bool unlink);
    void LayoutLEDs();
    bool IsPairConnector() const;

    static int sDriverCount;

    cSocket* mSocket = nullptr;
    QImage mConnectorImage;
    cLEDWidget* mIndicatorLED = nullptr;
    cLEDWidgetDriver* mIndicatorDriver = nullptr;
    cLEDWidget* mStereoLED = nullptr;
    cLEDWidgetDriver* mStereoDriver = nullptr;
    bool mHatched = false;
    QColor mOutlineColour;
    QString mDescription;
    QString mChannelName;
    bool mSelected = false;
    cChannel* mChannel = nullptr;
};
