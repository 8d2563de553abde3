#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class cFormBase;
class cSocket;

// One group of sockets of a device's back panel, as the patching page describes it. The frame is written by the
// group widget's layout.
struct sSocketGroup
{
    bool mIsInput = true;
    int mFirstIndex = 0;
    int mCount = 0;
    QList<cSocket*> mSockets;
    int mPerRow = 1;
    int mTileHeight = 0;
    int mLeft = 0;
    int mTop = 0;
    int mRight = -1;
    int mBottom = -1;
    QString mName;
};

// The sockets of one I/O device as a panel of socket tiles in their groups, with the device's name and whether a
// device is connected. A remote device may have fewer sockets than the panel: the panel then shows as connected
// only the band down to the last tile it covers. Every tile is covered by a permission blocker (input tiles
// "Input Patchbay", output tiles "Output and FX Patchbay"). Tiles and blockers are Qt children; the groups are
// shared with whoever else holds the list. GUI thread.
class cSocketGroupWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 790;
    static constexpr int kTileWidth = 63;

    using tGroups = QList<std::shared_ptr<sSocketGroup>>;

    cSocketGroupWidget(bool connected, QWidget* parent, cFormBase* form);
    ~cSocketGroupWidget() override;

    // Lays the groups out, makes the tiles and fixes the widget's size; called once.
    void SetSocketGroups(const tGroups& groups, const QString& title);
    // A device of that many sockets arrives; one with more sockets of a kind than the panel has tiles is refused
    // (logged) and nothing changes.
    bool HandleDeviceConnection(const QString& deviceName, UBYTE inputs, UBYTE outputs);
    void HandleDeviceDisconnection();

    const QList<cSocketWidget*>& GetInputTiles() const { return mInputTiles; }
    const QList<cSocketWidget*>& GetOutputTiles() const { return mOutputTiles; }
    const tGroups& GetGroups() const { return mGroups; }
    bool IsConnected() const { return mConnected; }
    const QString& GetDeviceName() const { return mDeviceName; }
    UBYTE GetDeviceInputCount() const { return mDeviceInputs; }
    UBYTE GetDeviceOutputCount() const { return mDeviceOutputs; }
    // The text of the title box ("Rivlo (NO DEVICE - SETUP ONLY)" and the like).
    QString GetTitleText() const;
    // The part of the widget shown as connected (empty when not connected).
    QRect GetConnectedArea() const;

signals:
    void SocketTouched(cSocketWidget* SocketWidget, bool IsSelected);
    void SocketAudioChanged(cSocketWidget* SocketWidget);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawLabel(QPainter& painter, const QString& text, int left, int top, int right, bool rightAligned,
                   const QRect& connected) const;

    cFormBase* mForm;
    QList<cSocketWidget*> mInputTiles;
    QList<cSocketWidget*> mOutputTiles;
    tGroups mGroups;
    QString mTitle;
    bool mConnected;
    QString mDeviceName;
    UBYTE mDeviceInputs = 0;
    UBYTE mDeviceOutputs = 0;
};
