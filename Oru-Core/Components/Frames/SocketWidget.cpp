/*
 * Draws one socket as a tile and keeps it in step with what the socket is patched to. SetSocket
 * picks the connector picture, reads the patch once through SocketAudioChanged, subscribes to
 * later changes and then builds the LEDs. SocketAudioChanged works out the name, description,
 * outline and hatching, which paintEvent only draws. Socket numbers start at 0, and their parity
 * decides left or right throughout: even is left, odd is right. For pair connectors two
 * neighbouring tiles each draw half of one picture.
 */
#include "Oru-Core/Components/Frames/SocketWidget.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/Components/Meters/LEDWidgetDriver.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/Socket.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace
{
constexpr UWORD kPhantomPowerParam = sPreAmpParameters::P_PHANTOM_POWER;
// For QColor::lighter, 150 means 50 percent brighter.
constexpr int kLightFactor = 150;
constexpr int kLEDWidth = 25;
constexpr int kLEDHeight = 10;
constexpr int kLEDTop = 30;

const QColor kUnpatchedOutline(255, 128, 0, 192);
const QColor kUnassignedOutline(224, 224, 224, 192);

QString CommonText(const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate("cUICommonTr", text, comment);
}

QString SideSuffix(bool left)
{
    return CommonText(left ? "L" : "R", "Channel name suffix");
}

QFont TileFont(int points)
{
    return QFont(QStringLiteral("Swis721 BlkCn BT"), points);
}

// Source types an output socket can take that stand for the console's own utility feeds rather than a mix.
bool IsUtilitySourceType(eAudioSourceType type)
{
    return type == SOURCE_UTILITY || type == SOURCE_FX_OUTPUT || type == SOURCE_MONO_WEDGE ||
           type == SOURCE_ALT_STEREO_MONITOR || type == SOURCE_ALT_MONO_MONITOR || type == SOURCE_STEREO_IEM;
}
} // namespace

// Shared by all tiles to give each LED driver its own name. It only counts up, so the name of a
// deleted tile's driver does not come back, and it is changed under the registry lock in
// CreateLEDs.
int cSocketWidget::sDriverCount = 0;

cSocketWidget::cSocketWidget(QWidget* parent)
    : QWidget(parent)
{
}

cSocketWidget::cSocketWidget(cSocket* socket, QWidget* parent)
    : QWidget(parent)
{
    // During construction the UpdateExtras call inside runs this class's empty version, not an
    // override, and nobody can yet be connected to AudioChanged.
    SetSocket(socket);
}

cSocketWidget::~cSocketWidget()
{
    // The lock is taken only when there is a driver to delete. The LEDs are child widgets that
    // QWidget's destructor removes later, so the drivers go before the LEDs they were given.
    if (mIndicatorDriver || mStereoDriver)
    {
        cRegistryLocker lock;
        delete mIndicatorDriver;
        delete mStereoDriver;
    }
}

bool cSocketWidget::IsPairConnector() const
{
    if (!mSocket)
    {
        return false;
    }
    const eSocketConnector connector = mSocket->GetConnector();
    return connector == SOCKET_CONNECTOR_PHONO_PAIR || connector == SOCKET_CONNECTOR_XLR_PAIR ||
           connector == SOCKET_CONNECTOR_USB;
}

void cSocketWidget::SetSocket(cSocket* socket)
{
    // Binding to null does not use up the one binding: mSocket stays null and a later call with a
    // real socket still works.
    if (mSocket)
    {
        LOG_ERROR("Socket widget already bound");
        return;
    }
    mSelected = false;
    mSocket = socket;
    mHatched = false;
    mChannel = nullptr;
    if (!socket)
    {
        return;
    }
    const cImageManager* images = cImageManager::Instance();
    const bool input = socket->IsInput();
    const bool odd = (socket->GetSocketNumber() % 2) != 0;
    switch (socket->GetConnector())
    {
    case SOCKET_CONNECTOR_XLR:
    case SOCKET_CONNECTOR_XLR_PAIR:
        mConnectorImage = input ? images->mXLR_Female : images->mXLR_Male;
        break;
    case SOCKET_CONNECTOR_PHONO:
        // Odd numbers are the right-hand side, hence the red plug; even ones get white.
        mConnectorImage = odd ? images->mPhono_red : images->mPhono_white;
        break;
    case SOCKET_CONNECTOR_PHONO_PAIR:
        mConnectorImage = images->mPhono_black;
        break;
    case SOCKET_CONNECTOR_USB:
        mConnectorImage = input ? images->mUSB_Play : images->mUSB_Rec;
        break;
    default:
        mConnectorImage = QImage();
        break;
    }
    // The signal reports only later changes, so the present patch is read here once.
    SocketAudioChanged();
    connect(socket, &cSocket::SocketAudioChanged, this, &cSocketWidget::SocketAudioChanged);
    CreateLEDs();
    // A resize that came before the binding placed nothing, so the LEDs get their first position
    // here.
    LayoutLEDs();
}

// A socket with a preamp gets the 48V LED, an input without one gets none, and an output gets POL
// plus, when its stereo link mask is not zero, a stereo LED.
void cSocketWidget::CreateLEDs()
{
    QFont font(QStringLiteral("Arial"), 8);
    font.setBold(true);
    char name[64];
    // Held until the method returns, so it covers the name counter, the creation of the drivers
    // and their links.
    cRegistryLocker lock;
    if (mSocket->HasPreamp())
    {
        mIndicatorLED = new cLEDWidget(this);
        mIndicatorLED->SetColour(QColor(255, 32, 32));
        mIndicatorLED->SetText(font, CommonText("48V"));
        std::snprintf(name, sizeof name, "SocketWidget PhantomDriver %d", sDriverCount++);
        mIndicatorDriver = new cLEDWidgetDriver(mIndicatorLED, name);
        LinkLEDs(false);
        return;
    }
    if (mSocket->IsInput())
    {
        return;
    }
    mIndicatorLED = new cLEDWidget(this);
    if (mSocket->GetStereoLinkMask() != 0)
    {
        mStereoLED = new cLEDWidget(this);
        mStereoLED->SetColour(QColor(32, 255, 32));
        const bool left = (mSocket->GetSocketNumber() % 2) == 0;
        mStereoLED->SetText(font, tr("%1 %2", "%1:'St', %2:'L'/'R'")
                                      .arg(QCoreApplication::translate("Channel Types", "St"),
                                           left ? QStringLiteral("L") : QStringLiteral("R")));
        mStereoLED->SetMask(mSocket->GetStereoLinkMask());
        std::snprintf(name, sizeof name, "SocketWidget AviomStDriver %d", sDriverCount++);
        mStereoDriver = new cLEDWidgetDriver(mStereoLED, name);
        connect(mStereoLED, &cLEDWidget::StateChanged, this, &cSocketWidget::AviomStateChanged);
    }
    mIndicatorLED->SetColour(QColor(255, 255, 32));
    mIndicatorLED->SetText(font, CommonText("POL"));
    std::snprintf(name, sizeof name, "SocketWidget POLDriver %d", sDriverCount++);
    mIndicatorDriver = new cLEDWidgetDriver(mIndicatorLED, name);
    // One call after both drivers exist, since it links the polarity and the stereo LED together.
    LinkLEDs(false);
}

void cSocketWidget::LinkLEDs(bool unlink)
{
    const std::string prefix = cChannelModelConfiguration::Current()->UnitPathPrefix();
    char path[160];
    if (mSocket->IsInput())
    {
        if (mIndicatorDriver)
        {
            mIndicatorDriver->Link(mSocket->GetPreampObjectName(), kPhantomPowerParam, unlink);
        }
    }
    else if (mIndicatorDriver && mSocket->GetPolarityParam() != 0)
    {
        std::snprintf(path, sizeof path, "%s%s", prefix.c_str(), ObjectName(OBJECT_OUTPUT_SOCKET_POLARITY));
        mIndicatorDriver->Link(path, mSocket->GetPolarityParam(), unlink);
    }
    // The unit prefix goes in front of the output paths only; the preamp's object name is used as
    // the socket gives it.
    if (mStereoDriver && mSocket->GetStereoLinkMask() != 0)
    {
        std::snprintf(path, sizeof path, "%s%s", prefix.c_str(), mSocket->GetAviomSourceName().toLatin1().constData());
        mStereoDriver->Link(path, mSocket->GetAviomRelativeParam(), unlink);
    }
}

void cSocketWidget::LayoutLEDs()
{
    if (!mSocket)
    {
        return;
    }
    const QRect left(3, kLEDTop, kLEDWidth, kLEDHeight);
    // Measured from the right edge: on a tile 80 wide the LED covers x 50 to 74, which leaves 5
    // pixels free. This is why a resize has to lay the LEDs out again.
    const QRect right(width() - 30, kLEDTop, kLEDWidth, kLEDHeight);
    const bool odd = (mSocket->GetSocketNumber() % 2) != 0;
    if (mStereoLED)
    {
        // The stereo LED sits on the side facing the partner tile and the polarity LED on the
        // other. Socket 4 is even, so stereo goes right and polarity left; socket 5 is the mirror
        // image.
        mStereoLED->setGeometry(odd ? left : right);
        if (mIndicatorLED)
        {
            mIndicatorLED->setGeometry(odd ? right : left);
        }
        return;
    }
    if (mIndicatorLED)
    {
        mIndicatorLED->setGeometry(IsPairConnector() && odd ? right : left);
    }
}

void cSocketWidget::SetSelected(bool selected)
{
    mSelected = selected;
    update();
}

void cSocketWidget::SocketAudioChanged()
{
    if (!mSocket)
    {
        return;
    }
    // The old channel is let go before the new one is fetched. Otherwise its later name and colour
    // changes would still reach this tile, and an unchanged channel would be connected twice.
    if (mChannel)
    {
        disconnect(mChannel, &cChannel::ChannelNameChanged, this, &cSocketWidget::ChannelNameChanged);
        disconnect(mChannel, &cChannel::ChannelColourChanged, this, &cSocketWidget::ChannelColourChanged);
    }
    mChannel = mSocket->GetPatchedChannel();
    if (mChannel)
    {
        connect(mChannel, &cChannel::ChannelNameChanged, this, &cSocketWidget::ChannelNameChanged);
        connect(mChannel, &cChannel::ChannelColourChanged, this, &cSocketWidget::ChannelColourChanged);
        mChannelName = mChannel->GetName();
        mOutlineColour = mChannel->GetColour().lighter(kLightFactor);
        mHatched = false;
    }
    else
    {
        mChannelName.clear();
        mOutlineColour = kUnpatchedOutline.lighter(kLightFactor);
        mHatched = true;
    }

    // The channel alone does not tell the whole patch, so the audio point at the other end is
    // looked up too. An input looks forward to the first point it feeds, an output looks back to
    // the point feeding it.
    const cAudioSendRecievePointManager* manager = nullptr;
    const cAudioPointState* point = nullptr;
    bool unassigned = false;
    bool utility = false;
    eAudioPointParentType owner = PARENT_NONE;
    if (mSocket->IsInput())
    {
        const cAudioSendPoint* own = mSocket->GetSendPoint();
        const cAudioRecievePoint* first =
            own && !own->GetRecievePoints().isEmpty() ? own->GetRecievePoints().first() : nullptr;
        if (first)
        {
            point = first;
            manager = first->GetManager();
            // The manager has one special target and one special source that stand for "not
            // assigned"; being patched to those is recognised by comparing pointers.
            unassigned = manager && first == manager->GetInvalidTarget();
            utility = first->GetType() == TARGET_TALKBACK || first->GetType() == TARGET_PAFL;
            owner = first->GetParentType();
        }
    }
    else
    {
        const cAudioRecievePoint* own = mSocket->GetRecievePoint();
        const cAudioSendPoint* feeding = own ? own->GetSendPoint() : nullptr;
        if (feeding)
        {
            point = feeding;
            manager = feeding->GetManager();
            unassigned = manager && feeding == manager->GetMutedSource();
            utility = IsUtilitySourceType(feeding->GetType());
            owner = feeding->GetParentType();
        }
    }
    mDescription = point ? point->GetShortDescription() : QString();
    // These cases override what the channel gave, and the first match wins, so an unassigned point
    // is shown as such even if it is also a utility type. A point owned by another socket only
    // loses the hatching: without a channel it keeps the orange outline.
    if (point && unassigned)
    {
        mOutlineColour = kUnassignedOutline;
        mHatched = false;
    }
    else if (point && utility)
    {
        mOutlineColour = kUnpatchedOutline.lighter(kLightFactor);
        mHatched = false;
    }
    else if (point && owner == PARENT_SOCKET)
    {
        mHatched = false;
    }
    // The description names a single point, so the dots tell that there are more.
    if (mSocket->HasSeveralDestinations())
    {
        mDescription += QStringLiteral(" ") + QCoreApplication::translate("cUIPunctuationOnlyTr", "...", "Text elide");
    }
    // Runs once all fields are settled and before the signal, so a derived tile and then the
    // listeners see the finished state.
    UpdateExtras();
    emit AudioChanged(this);
    update();
}

void cSocketWidget::ChannelNameChanged(QString NewName, cChannel* /*Channel*/)
{
    mChannelName = NewName;
    cDrawingUtility::UpdateLater(this);
}

void cSocketWidget::ChannelColourChanged(eLCDBacklightColours /*LCDColour*/, QColor Colour, cChannel* /*Channel*/)
{
    mOutlineColour = Colour.lighter(kLightFactor);
    cDrawingUtility::UpdateLater(this);
}

void cSocketWidget::AviomStateChanged()
{
    cDrawingUtility::UpdateLater(this);
}

void cSocketWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    // Passes the selection as it was before the touch. A slot may change it through SetSelected
    // while the signal is being handled.
    emit Touched(this, mSelected);
    update();
}

void cSocketWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutLEDs();
}

void cSocketWidget::paintEvent(QPaintEvent* /*event*/)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    QPainterPath path;
    // Inset to leave room for the pen: on a tile 80 wide the path runs from x 1 to 78, and the pen
    // of width 2 covers 0 to 79.
    path.addRoundedRect(QRectF(1, 1, w - 3, h - 2), 3, 3, Qt::AbsoluteSize);

    if (mHatched)
    {
        const QImage& texture = cImageManager::Instance()->mTextureImages->mRed_Construction_Lines_Tilable_364x364;
        // The clip keeps the texture inside the rounded corners. It is lifted again before the
        // outline is drawn, or the outer half of the pen would be cut off.
        painter.setClipPath(path);
        // Centred, so a texture larger than the tile starts outside it: 364 on a width of 80 gives
        // x = 40 - 182 = -142.
        painter.drawImage((w / 2) - (texture.width() / 2), (h / 2) - (texture.height() / 2), texture);
        painter.setClipping(false);
    }
    if (mSelected)
    {
        // Half transparent, so the hatching stays visible under the selection.
        painter.fillPath(path, QColor(160, 160, 0, 128));
    }
    painter.setPen(QPen(mOutlineColour, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(path);

    painter.setPen(Qt::white);
    painter.setFont(TileFont(8));
    painter.drawText(QRect(3, 2, w - 1, 15), Qt::AlignLeft | Qt::AlignTop, mDescription);
    painter.setFont(TileFont(10));
    painter.drawText(QRect(0, 13, w - 1, 33), Qt::AlignHCenter | Qt::AlignTop, mChannelName);
    painter.setFont(TileFont(8));

    const int iw = mConnectorImage.width();
    const int ih = mConnectorImage.height();
    const int top = h - 10 - ih;
    // A tile without a socket is laid out as an even one and shows the number 0.
    const bool even = !mSocket || (mSocket->GetSocketNumber() % 2) == 0;
    QRect numberRect(5, h - 15, 14, 10);
    if (IsPairConnector())
    {
        if (!mConnectorImage.isNull())
        {
            // The picture is centred on the edge shared with the partner. With a picture 40 wide
            // on a tile 80 wide, the even tile draws at x 60 and shows the left half, the odd one
            // draws at -20 and shows the right half.
            painter.drawImage(even ? w - iw / 2 : -(iw / 2), top - 5, mConnectorImage);
        }
        painter.drawText(even ? QRect(w - 15, h - 15, 10, 10) : QRect(5, h - 15, 10, 10), Qt::AlignCenter,
                         SideSuffix(even));
        // The side letter takes the left corner on an odd tile, so the number moves to the right.
        if (!even)
        {
            numberRect = QRect(w - 19, h - 15, 14, 10);
        }
    }
    else if (!mConnectorImage.isNull())
    {
        painter.drawImage((w - iw) / 2, top, mConnectorImage);
    }

    // Each tile draws 10 pixels up to the shared edge at the same height, so two linked neighbours
    // show one continuous dotted line. The white pen is restored afterwards for the number.
    if (mStereoLED && mStereoLED->GetState())
    {
        painter.setPen(QPen(QColor(255, 255, 255, 220), 2, Qt::DotLine, Qt::RoundCap, Qt::BevelJoin));
        if (even)
        {
            painter.drawLine(w - 10, h - 20, w, h - 20);
        }
        else
        {
            painter.drawLine(0, h - 20, 10, h - 20);
        }
        painter.setPen(Qt::white);
    }
    painter.drawText(numberRect, Qt::AlignCenter, QString::number(mSocket ? mSocket->GetSocketNumber() + 1 : 0));
}
