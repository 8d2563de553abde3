/*
 * Shows one mixer channel as a tile with a number above a name panel, or an empty key as a bare
 * tile. The constructors end in Setup, which resolves the key to a channel, builds the panels and
 * subscribes to the channel's name and colour changes. Those changes come back through SetName,
 * which rebuilds the name panel, and SetColour, which tints both panels. An empty key builds no
 * panels, so later calls test the panel pointers first. The minimum size is cached, and whatever
 * may change it clears mMinimumSizeValid before calling updateGeometry.
 */
#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"

#include "Common/Shared/SharedFonts.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
constexpr int kInteractiveMinimum = 38;
constexpr int kTileHeight = 88;
constexpr int kWideWidth = 66;
constexpr int kNarrowWidth = 40;
constexpr int kCompactWidth = 29;
constexpr int kNumberHeight = 24;
// The long and short sides of the name panel, swapped when the name stands upright: 58 fits across
// the wide tile's 66, and 21 across the compact tile's 29.
constexpr int kNameLong = 58;
constexpr int kNameShort = 21;
// The main panel's preset, the name panel's.
constexpr int kMainPreset = 6;
constexpr int kNamePreset = 9;

const QColor kOverlayColour(255, 255, 255, 80);
const QColor kInvalidFill(40, 40, 40, 150);
const QColor kSelectedBrush(255, 200, 0, 200);
const QColor kUnselectedBrush(255, 255, 255, 50);
// Each line of the text, ended in "..." where it is wider than the tile's panel (whose margins it may use).
QString Elided(const QString& text, const sTextStyle* style, int width)
{
    const QFontMetrics metrics(*style->mFontEntry->mFont);
    // elidedText measures its text as a single line, so the two lines of a compact label have to
    // be cut separately.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
    {
        line = metrics.elidedText(line, Qt::ElideRight, width);
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace

cChannelStripWidget::cChannelStripWidget(sChannelStripKey key, bool interactive, bool showFullLabel, bool compact,
                                         int style, QWidget* parent)
    : QWidget(parent)
    , mInteractive(interactive)
    , mShowFullLabel(showFullLabel)
    , mCompact(compact)
    , mStyle(style)
{
    Setup(key);
}

// Only the key is taken from the channel; Setup looks the channel up again. A null channel gives a
// default key.
cChannelStripWidget::cChannelStripWidget(cChannel* channel, bool interactive, bool showFullLabel, bool compact,
                                         int style, QWidget* parent)
    : cChannelStripWidget(channel ? channel->GetChannelStripKey() : sChannelStripKey(), interactive, showFullLabel,
                          compact, style, parent)
{
}

// Builds a new tile from the same key and options instead of copying widgets. The copy has no
// parent, and neither the selection nor a spacer width is carried over.
cChannelStripWidget::cChannelStripWidget(const cChannelStripWidget& other)
    : QWidget(nullptr)
    , mInteractive(other.mInteractive)
    , mShowFullLabel(other.mShowFullLabel)
    , mCompact(other.mCompact)
    , mStyle(other.mStyle)
{
    Setup(other.mKey);
}

cChannelStripWidget::~cChannelStripWidget() = default;

cChannel* cChannelStripWidget::FindChannel() const
{
    cChannelManager* channels = cComponentManagers::GetChannelManager();
    if (!channels || mKey.mType == STRIP_NONE)
    {
        return nullptr;
    }
    if (mKey.mType == STRIP_MONO_FX_SEND || mKey.mType == STRIP_STEREO_FX_SEND)
    {
        // A send's key can outlast a change of the mixer configuration, so the send must exist in
        // the current one before its channel is looked up.
        const sMixerConfigurationSettings configuration = cChannelModelConfiguration::Current()->MixerConfiguration();
        if (!configuration.DoesMixChannelExist(mKey.mType, mKey.mNumber))
        {
            return nullptr;
        }
    }
    cChannel* channel = channels->GetChannelByKey(mKey);
    // The second channel of a stereo pair is shown as its pair.
    if (channel && channel->IsStereo() && !channel->IsPrimary() && channel->GetStereoPartner())
    {
        channel = channel->GetStereoPartner();
    }
    return channel;
}

void cChannelStripWidget::Setup(sChannelStripKey key)
{
    // The veil comes first because resizeEvent and changeEvent use it without a test, and because
    // a tile with an empty key leaves Setup early. Its geometry here is provisional; resizeEvent
    // fits it to the real size.
    mDisabledOverlay = new cColouredWidget(this, kOverlayColour);
    mDisabledOverlay->setGeometry(1, 1, width() - 2, height() - 2);
    mDisabledOverlay->hide();

    resize(sizeHint());
    // Qt deletes the tile once a close is accepted, so no pointer to it may be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);

    mKey = key;
    cChannel* channel = FindChannel();
    mHasChannel = channel != nullptr;
    // For the second channel of a stereo pair this is the partner's key, which the labels use.
    // mKey stays as it was given, and copies start from it.
    mChannelKey = channel ? channel->GetChannelStripKey() : mKey;
    if (mChannelKey.mType == STRIP_NONE)
    {
        // Without panels the tile shows only what paintEvent draws.
        return;
    }

    QString typeName = cOruUIUtility::GetShortChannelTypeName(mChannelKey.mType, true);
    // Numbers count from 0 and two neighbours form a pair: inputs 4 and 5 both ask for pair 2.
    if (mChannelKey.mType == STRIP_INPUT &&
        cChannelModelConfiguration::Current()->IsInputPairStereo(mChannelKey.mNumber / 2))
    {
        // The pattern is translated so that a language can put the stereo prefix after the type.
        typeName = QCoreApplication::translate("cUIArgumentOrderTr", "%1%2",
                                               "%1:Short stereo prefix, %2:Short channel type")
                       .arg(cOruUIUtility::GetShortStereoPrefix(), typeName);
    }
    const QString numberText = channel ? channel->GetChannelNumberText() : QString();
    const QString fullLabel =
        QStringLiteral("%1%2%3").arg(typeName, mCompact ? QStringLiteral("\n") : QStringLiteral(" "), numberText);

    // The texts count from 1: type value 2 with number 4 gives "2 5".
    mKeyText = QStringLiteral("%1 %2").arg(mChannelKey.mType).arg(mChannelKey.mNumber + 1);
    setObjectName(QStringLiteral("%1 Channel Strip %2")
                      .arg(cOruUIUtility::GetChannelTypeName(mChannelKey.mType, true, true))
                      .arg(mChannelKey.mNumber + 1));

    auto* tileLayout = new QVBoxLayout(this);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    mMainPanel = new cStyledPanel(this);
    // Takes effect at once, so width() is already right for the eliding below, before any layout
    // has run: 66 leaves 64 pixels for the text, 29 leaves 27. If the tile is wider than the
    // panel, the panel stays centred.
    mMainPanel->setFixedWidth(minimumSizeHint().width());
    tileLayout->addWidget(mMainPanel, 1, Qt::AlignHCenter);
    mMainPanel->SetStyle(kMainPreset, true);
    mMainPanel->SetBorderWidth(1);
    mMainLayout = new QVBoxLayout(mMainPanel);
    mMainLayout->setContentsMargins(2, 2, 2, 4);
    mMainLayout->setSpacing(3);

    const sTextStyle* numberStyle = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_8_WHITE);
    mNumberDisplay = new cTextDisplay(Elided(mShowFullLabel ? fullLabel : numberText, numberStyle,
                                             mMainPanel->width() - 2),
                                      numberStyle, mMainPanel);
    mNumberDisplay->setFixedHeight(kNumberHeight);
    mMainLayout->addWidget(mNumberDisplay, 0);

    if (channel)
    {
        mName = channel->GetName();
        // The colour comes before the name, because SetName gives the new panel's border the
        // current mColour.
        SetColour(channel->GetLCDBacklightColour());
        // With this tile as context, Qt ends the connection when either side is destroyed. The
        // lambda also picks one of the SetName overloads.
        connect(channel, &cChannel::ChannelNameChanged, this, [this](QString name) { SetName(name); });
        connect(channel, &cChannel::ChannelColourChanged, this,
                [this](eLCDBacklightColours colour) { SetColour(colour); });
        SetName(mName, true);
    }
    else
    {
        mName = tr("INVALID");
        mColour = QColor(255, 255, 255, 200);
        // Set directly and not through SetColour: with mHasChannel false, ApplyPanelColour leaves
        // this texture alone on later resizes.
        mMainPanel->SetBackgroundImage(cImageManager::Instance()->mTextureImages->mRed_Construction_Lines_Tilable_364x364,
                                       kInvalidFill);
        // Not shortened, so that a longer translation of the word stays whole.
        SetName(mName, false);
    }
}

void cChannelStripWidget::SetName(QString name, bool truncate)
{
    if (!mMainPanel)
    {
        return;
    }
    // The old panel takes its layout and its text display with it and drops out of mMainLayout by
    // itself. mNameDisplay points to a deleted object until it is set again below.
    delete mNamePanel;
    mNamePanel = new cStyledPanel(mMainPanel);
    mMainLayout->addWidget(mNamePanel, 0, Qt::AlignHCenter | Qt::AlignBottom);
    mNamePanel->SetStyle(kNamePreset, true);
    mNamePanel->SetBorderColour(mColour);
    mNamePanel->SetCornerRadius(3);
    mNamePanel->SetBorderWidth(2);
    auto* nameLayout = new QVBoxLayout(mNamePanel);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->setSpacing(1);

    if (truncate)
    {
        name = name.left(kNameLength);
    }
    mNameDisplay = new cTextDisplay(name, SharedTextStyle(TEXT_STYLE_ARIAL_8_DEMIBOLD_WHITE), mNamePanel);
    if (mStyle == kWideStyle)
    {
        mNamePanel->setFixedSize(kNameLong, kNameShort);
    }
    else
    {
        mNamePanel->setFixedSize(kNameShort, kNameLong);
        mNameDisplay->SetOrientation(cTextDisplay::ORIENTATION_VERTICAL);
    }
    nameLayout->addWidget(mNameDisplay, 0);
    // A child made while its parent is already on screen starts hidden.
    mNamePanel->show();

    mName = name;
    mMinimumSizeValid = false;
    updateGeometry();
}

void cChannelStripWidget::SetName(QString name)
{
    SetName(name, true);
}

void cChannelStripWidget::SetColour(eLCDBacklightColours colour)
{
    const QColor& screen = cOruUIUtility::GetBacklightQColor(colour);
    // Lightens each component by 60, capped at 255: (0, 100, 230) becomes (60, 160, 255).
    mColour = QColor(std::min(screen.red() + 60, 255), std::min(screen.green() + 60, 255),
                     std::min(screen.blue() + 60, 255), 200);
    ApplyPanelColour();
    if (mNamePanel)
    {
        mNamePanel->SetBorderColour(mColour);
    }
}

void cChannelStripWidget::ApplyPanelColour()
{
    if (mHasChannel && mMainPanel)
    {
        // A factor of 200 halves the brightness. darker() keeps the alpha of 200, so the fainter
        // 100 is set afterwards.
        QColor background = mColour.darker(200);
        background.setAlpha(100);
        mMainPanel->SetBackgroundColour(background);
    }
}

void cChannelStripWidget::SetVerticalTextArrangement(eVerticalTextArrangement arrangement)
{
    (void)arrangement;
    SetName(mName, true);
}

void cChannelStripWidget::SetStripWidth(UWORD width)
{
    setFixedWidth(width);
    mIsSpacer = true;
    // Cleared after mIsSpacer is set, since the resize above may already have filled the cache
    // with the width of an ordinary tile. A spacer's own minimum width is 0, so the fixed width
    // alone decides.
    mMinimumSizeValid = false;
    updateGeometry();
}

void cChannelStripWidget::SetSelected(bool selected)
{
    // Shown by the brush in paintEvent, so a tile that is not interactive looks the same either
    // way.
    mSelected = selected;
    cDrawingUtility::UpdateLater(this);
}

QSize cChannelStripWidget::minimumSizeHint() const
{
    if (!mMinimumSizeValid)
    {
        if (mIsSpacer)
        {
            mMinimumWidth = 0;
        }
        else if (mStyle == kNarrowStyle)
        {
            mMinimumWidth = mCompact ? kCompactWidth : kNarrowWidth;
        }
        else
        {
            mMinimumWidth = kWideWidth;
        }
        mMinimumHeight = kTileHeight;
        mMinimumSizeValid = true;
    }
    return QSize(mMinimumWidth, mMinimumHeight);
}

QSize cChannelStripWidget::sizeHint() const
{
    const QSize minimum = minimumSizeHint();
    if (!mInteractive)
    {
        return minimum;
    }
    // Takes the larger value on each side: a compact tile of 29 x 88 becomes 38 x 88, while 66 x
    // 88 stays.
    return minimum.expandedTo(QSize(kInteractiveMinimum, kInteractiveMinimum));
}

void cChannelStripWidget::mousePressEvent(QMouseEvent* event)
{
    // The base handler, which would ignore the event, is not called. Presses therefore stop at the
    // tile and do not reach its parent, even with another button or on a tile that is not
    // interactive.
    if (event->button() == Qt::LeftButton && mInteractive)
    {
        emit Touched(this, event->pos());
    }
}

void cChannelStripWidget::paintEvent(QPaintEvent* event)
{
    (void)event;
    if (!mInteractive)
    {
        return;
    }
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(mSelected ? kSelectedBrush : kUnselectedBrush);
    // The half pixel puts the one-pixel outline on pixel centres: at width 66 it runs from 0.5 to
    // 65.5 and stays inside the tile.
    painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    if (mChannelKey.mType == STRIP_NONE || mIsSpacer)
    {
        // After moving to the right edge and turning clockwise, x runs down and y runs left. The
        // text rectangle therefore has its sides swapped: 88 x 66 covers a tile of 66 x 88.
        painter.translate(width(), 0);
        painter.rotate(90);
        painter.setPen(Qt::white);
        painter.setFont(*SharedFontEntry(FONT_SWISS_BLACK_CONDENSED_13)->mFont);
        cDrawingUtility::SetRenderHints(&painter);
        painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, tr("Spacer"));
    }
}

void cChannelStripWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mMinimumSizeValid = false;
    updateGeometry();
    ApplyPanelColour();
    // Leaves a one-pixel rim free for the outline: a tile of 66 x 88 gets a veil of 64 x 86.
    mDisabledOverlay->setGeometry(1, 1, width() - 2, height() - 2);
}

void cChannelStripWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
    {
        return;
    }
    if (!isEnabled())
    {
        mDisabledOverlay->show();
        // Presses on the veil end there instead of travelling up to the tile and its parents.
        mDisabledOverlay->setAttribute(Qt::WA_NoMousePropagation, true);
        // The main panel is made after the veil and would otherwise cover it. A name panel rebuilt
        // while the tile is disabled still lies under the veil, being a child of the main panel.
        mDisabledOverlay->raise();
    }
    else
    {
        mDisabledOverlay->hide();
        mDisabledOverlay->setAttribute(Qt::WA_NoMousePropagation, false);
        mDisabledOverlay->lower();
    }
}
