/*
 * Arranges groups of socket tiles in lines on a panel of fixed width and paints the frames, labels
 * and a black area for the sockets the connected device really has. SetSocketGroups has to come
 * first: it stores the positions that paintEvent reads and creates the tiles whose numbers
 * HandleDeviceConnection checks a device against. Connecting and disconnecting change only the
 * stored device state and ask for a repaint; the tiles stay as they are.
 */
#include "Oru-Core/Components/ChannelStrips/SocketGroupWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace
{
constexpr int kMargin = 7;
constexpr int kLineLimit = 783;
constexpr int kLineGap = 20;
constexpr int kGroupGap = 13;
const auto kInputPatchbay = static_cast<eUserPermissions>(30);
const auto kOutputPatchbay = static_cast<eUserPermissions>(31);
const QColor kPanel(50, 50, 50);
const QColor kLines(200, 200, 200);
} // namespace

cSocketGroupWidget::cSocketGroupWidget(bool connected, QWidget* parent, cFormBase* form)
    : QWidget(parent)
    , mForm(form)
    , mConnected(connected)
{
}

cSocketGroupWidget::~cSocketGroupWidget() = default;

// Works in two passes: the first places every group and thereby finds the panel's height, the
// second creates the tiles. The positions are written into the caller's own group objects, which
// mGroups then shares, so changing them elsewhere would move the painted frames but not the tiles.
void cSocketGroupWidget::SetSocketGroups(const tGroups& groups, const QString& title)
{
    mTitle = title;
    int x = kMargin;
    int y = kMargin;
    int lineHeight = 0;
    for (const std::shared_ptr<sSocketGroup>& group : groups)
    {
        // At least one tile per row, since the row count below divides by this number.
        const int perRow = std::max(1, group->mPerRow);
        const int w = perRow * kTileWidth;
        int right = x + w + kMargin;
        // Two groups 400 wide do not fit on one line: the first ends at 7 + 400 + 7 = 414, the
        // second would start at 420 and end at 827, beyond 783. It goes back to x = 7, below the
        // tallest group of the line just finished.
        if (right > kLineLimit)
        {
            y += lineHeight + kLineGap;
            x = kMargin;
            lineHeight = 0;
            right = w + 2 * kMargin;
        }
        // Rounds up, so 10 sockets at 8 per row need (10 + 7) / 8 = 2 rows.
        const int rows = (group->mCount + perRow - 1) / perRow;
        const int h = rows * (group->mTileHeight + 1) + 16;
        group->mLeft = x;
        group->mTop = y;
        // Right and bottom are the last pixels inside the group, hence the - 1, as with QRect.
        group->mRight = right - 1;
        group->mBottom = y + h - 1;
        x += w + kGroupGap;
        lineHeight = std::max(lineHeight, h);
    }
    setFixedSize(kWidth, y + lineHeight + kMargin);

    for (const std::shared_ptr<sSocketGroup>& group : groups)
    {
        const int perRow = std::max(1, group->mPerRow);
        for (int i = 0; i < group->mCount; ++i)
        {
            const int index = group->mFirstIndex + i;
            // A group may claim more sockets than its list holds. The rest of that group is then
            // left out, its frame keeps the size worked out from mCount, and the next group
            // carries on as usual.
            if (index < 0 || index >= group->mSockets.size())
            {
                LOG_ERROR("Socket group '%s' has no socket %d", qPrintable(group->mName), index);
                break;
            }
            auto* tile = new cSocketWidget(group->mSockets.at(index), this);
            // With 8 per row, tile 9 lands in column 1 of row 1. The offsets of 4 and 13 keep the
            // tiles off the frame and below the label.
            tile->setGeometry(group->mLeft + 4 + (i % perRow) * kTileWidth,
                              group->mTop + 13 + (i / perRow) * (group->mTileHeight + 1), kTileWidth,
                              group->mTileHeight);
            (group->mIsInput ? mInputTiles : mOutputTiles).append(tile);
            connect(tile, &cSocketWidget::Touched, this, &cSocketGroupWidget::SocketTouched);
            connect(tile, &cSocketWidget::AudioChanged, this, &cSocketGroupWidget::SocketAudioChanged);
        }
    }
    mGroups = groups;
    // A panel created as connected has had no device reported, so it counts all its tiles as
    // present.
    if (mConnected)
    {
        mDeviceInputs = static_cast<UBYTE>(mInputTiles.size());
        mDeviceOutputs = static_cast<UBYTE>(mOutputTiles.size());
    }
    for (cSocketWidget* tile : mInputTiles)
    {
        new cPermissionBlockingWidget(tile, mForm, kInputPatchbay);
    }
    for (cSocketWidget* tile : mOutputTiles)
    {
        new cPermissionBlockingWidget(tile, mForm, kOutputPatchbay);
    }
}

bool cSocketGroupWidget::HandleDeviceConnection(const QString& deviceName, UBYTE inputs, UBYTE outputs)
{
    // Both checks come before any member is changed, so a refused device leaves the previous state
    // standing. A device with fewer sockets than the panel is accepted.
    if (inputs > mInputTiles.size())
    {
        LOG_ERROR("Cannot HandleDeviceConnection where device has %d input sockets and this has %d input sockets",
                  static_cast<int>(inputs), static_cast<int>(mInputTiles.size()));
        return false;
    }
    if (outputs > mOutputTiles.size())
    {
        LOG_ERROR("Cannot HandleDeviceConnection where device has %d output sockets and this has %d output sockets",
                  static_cast<int>(outputs), static_cast<int>(mOutputTiles.size()));
        return false;
    }
    mConnected = true;
    mDeviceName = deviceName;
    mDeviceInputs = inputs;
    mDeviceOutputs = outputs;
    cDrawingUtility::UpdateLater(this);
    return true;
}

void cSocketGroupWidget::HandleDeviceDisconnection()
{
    // The device's name and counts remain stored, but the title and the black area ignore them
    // while this flag is false.
    mConnected = false;
    cDrawingUtility::UpdateLater(this);
}

QString cSocketGroupWidget::GetTitleText() const
{
    if (!mConnected)
    {
        return mTitle + tr(" (NO DEVICE - SETUP ONLY)");
    }
    // The name is empty when the panel was created as connected and no device has been reported
    // since; the title then stands alone.
    if (!mDeviceName.isEmpty())
    {
        return mTitle + tr(" (CONNECTED - %1)", "%1:Device name").arg(mDeviceName);
    }
    return mTitle;
}

QRect cSocketGroupWidget::GetConnectedArea() const
{
    if (!mConnected)
    {
        return QRect();
    }
    // A full match covers the whole widget, including the margin below the last tile, which the
    // calculation below would leave out.
    if (mDeviceInputs == mInputTiles.size() && mDeviceOutputs == mOutputTiles.size())
    {
        return rect();
    }
    // The area reaches down to the lower of the last input and last output tile in use. With 16
    // inputs that is tile 15; if its bottom pixel is 100, the height is 101. A device without
    // sockets leaves -1 and gives an empty rectangle.
    int bottom = -1;
    if (mDeviceInputs > 0 && mDeviceInputs <= mInputTiles.size())
    {
        bottom = std::max(bottom, mInputTiles.at(mDeviceInputs - 1)->geometry().bottom());
    }
    if (mDeviceOutputs > 0 && mDeviceOutputs <= mOutputTiles.size())
    {
        bottom = std::max(bottom, mOutputTiles.at(mDeviceOutputs - 1)->geometry().bottom());
    }
    return bottom < 0 ? QRect() : QRect(0, 0, width(), bottom + 1);
}

void cSocketGroupWidget::DrawLabel(QPainter& painter, const QString& text, int left, int top, int right,
                                   bool rightAligned, const QRect& connected) const
{
    const QFontMetrics metrics(painter.font());
    // Measured with the painter's current font, so the font must be set before the call. A text 60
    // wide gives (int)(60 * 1.33 + 4) = 83; right-aligned at right = 400, the box runs from 310 to
    // 392.
    const int w = static_cast<int>(metrics.horizontalAdvance(text) * 1.33 + 4);
    const QRect box = rightAligned ? QRect(QPoint(right - w - 7, top), QPoint(right - 8, top + 10))
                                   : QRect(QPoint(left + 8, top), QPoint(left + w + 7, top + 10));
    // The fill hides the frame line behind the text. It turns black only if the whole box lies in
    // the connected area, to match its surroundings.
    painter.fillRect(box, connected.contains(box) ? QColor(Qt::black) : kPanel);
    painter.drawText(box, Qt::AlignCenter, text);
}

void cSocketGroupWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // The half-pixel offset centres the one-pixel outline on whole pixels, which keeps its
    // straight edges sharp under antialiasing.
    outline.addRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 10, 10);
    painter.fillPath(outline, kPanel);
    const QRect connected = GetConnectedArea();
    if (!connected.isEmpty())
    {
        QPainterPath band;
        band.addRect(connected);
        // Intersecting with the outline keeps the black inside the panel's rounded corners.
        painter.fillPath(outline.intersected(band), Qt::black);
    }
    painter.setPen(QPen(kLines, 1));
    painter.drawPath(outline);

    painter.setFont(QFont(QStringLiteral("Swis721 BlkCn BT"), 10));
    for (const std::shared_ptr<sSocketGroup>& group : mGroups)
    {
        painter.setPen(QPen(kLines, 2));
        painter.drawRoundedRect(QRectF(group->mLeft + 1, group->mTop + 1, group->mRight - group->mLeft - 1,
                                       group->mBottom - group->mTop - 1),
                                5, 5);
        if (group->mRight > group->mLeft && !group->mName.isEmpty())
        {
            painter.setPen(kLines);
            DrawLabel(painter, group->mName, group->mLeft, group->mTop, group->mRight, true, connected);
        }
    }
    // The title shares the first group's top edge, at the left, while group names sit at the
    // right. Left alignment does not use the right edge, so 0 is passed for it.
    if (!mTitle.isEmpty() && !mGroups.isEmpty())
    {
        painter.setPen(kLines);
        const sSocketGroup& first = *mGroups.first();
        DrawLabel(painter, GetTitleText(), first.mLeft, first.mTop, 0, false, connected);
    }
}
