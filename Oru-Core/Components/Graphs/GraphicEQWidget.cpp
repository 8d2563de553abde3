/*
 * Builds a row of band faders with their drivers and paints the panel and gain scale behind them.
 * Setup must come first and works once; it creates the faders, applies the style and then creates
 * the network driver. Style changes and resizes lay the row out again and mark two cached pixmaps
 * as outdated. The next paint event rebuilds those from the style's table row and the current
 * fader geometry, then draws them.
 */
#include "Oru-Core/Components/Graphs/GraphicEQWidget.h"

#include "Common/Shared/SharedFonts.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Graphs/GraphicEQBands.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace
{
enum eBackground
{
    BACKGROUND_NONE,
    BACKGROUND_PLAIN,
    BACKGROUND_BLUE_POWDER_COAT,
    BACKGROUND_BRUSHED_ALUMINIUM,
    BACKGROUND_GREEN_VINYL,
    BACKGROUND_BLUE_BRUSHED_ALUMINIUM,
};
enum eLogo
{
    LOGO_NONE,
    LOGO_CONSTANT_Q,
    LOGO_NON_CONSTANT_Q,
    LOGO_REVA_V,
    LOGO_HYBRID,
};

// The look of one fader style.
struct sStyleRow
{
    int mKind; // 0 lines across the bank, 2 and 3 ticks between the faders
    int mLineWidth;
    QRgb mLine;
    QRgb mZero;
    int mLabelWidth;
    // Distance used to place the right-hand labels. It is the label width plus 3 in each row, so
    // both widths end 5 pixels before the right edge.
    int mRightOffset;
    // Gives shorter ticks and leaves out those at -6 and +6 dB.
    bool mSmall;
    eBackground mBackground;
    eLogo mLogo;
    QRgb mFrame;
};

const QRgb kWhite = qRgba(255, 255, 255, 255);
const QRgb kBlack = qRgba(0, 0, 0, 255);
const QRgb kDarkGrey = qRgba(28, 28, 28, 255);
const QRgb kMidGrey = qRgba(128, 128, 128, 255);

// Indexed by the fader style's value, so the order of rows must follow that enumeration. From row
// 3 on, each graphic-EQ type has three rows: large, editor and overview.
const sStyleRow kStyles[kFaderStyleCount + 1] = {
    {0, 1, kWhite, kWhite, 21, 24, true, BACKGROUND_PLAIN, LOGO_CONSTANT_Q, kBlack},
    {2, 1, qRgba(255, 255, 255, 140), kWhite, 21, 24, false, BACKGROUND_BLUE_POWDER_COAT, LOGO_NONE, kBlack},
    {2, 1, qRgba(255, 255, 255, 140), kWhite, 21, 24, true, BACKGROUND_BLUE_POWDER_COAT, LOGO_NONE, kBlack},
    {3, 1, qRgba(255, 255, 255, 150), kWhite, 21, 24, false, BACKGROUND_PLAIN, LOGO_CONSTANT_Q, kBlack},
    {3, 1, qRgba(255, 255, 255, 150), kWhite, 14, 17, false, BACKGROUND_PLAIN, LOGO_CONSTANT_Q, kBlack},
    {3, 1, qRgba(255, 255, 255, 150), kWhite, 14, 17, true, BACKGROUND_PLAIN, LOGO_CONSTANT_Q, kBlack},
    {0, 2, kBlack, kBlack, 21, 24, false, BACKGROUND_BRUSHED_ALUMINIUM, LOGO_NON_CONSTANT_Q, kBlack},
    {0, 2, kBlack, kBlack, 14, 17, false, BACKGROUND_BRUSHED_ALUMINIUM, LOGO_NON_CONSTANT_Q, kBlack},
    {0, 2, kBlack, kBlack, 14, 17, true, BACKGROUND_BRUSHED_ALUMINIUM, LOGO_NON_CONSTANT_Q, kBlack},
    {3, 1, kDarkGrey, kBlack, 21, 24, false, BACKGROUND_GREEN_VINYL, LOGO_REVA_V, kDarkGrey},
    {3, 1, kDarkGrey, kBlack, 14, 17, false, BACKGROUND_GREEN_VINYL, LOGO_REVA_V, kDarkGrey},
    {3, 1, kDarkGrey, kBlack, 14, 17, true, BACKGROUND_GREEN_VINYL, LOGO_REVA_V, kDarkGrey},
    {2, 1, kMidGrey, kWhite, 21, 24, false, BACKGROUND_BLUE_BRUSHED_ALUMINIUM, LOGO_HYBRID, kBlack},
    {2, 1, kMidGrey, kWhite, 14, 17, false, BACKGROUND_BLUE_BRUSHED_ALUMINIUM, LOGO_HYBRID, kBlack},
    {2, 1, kMidGrey, kWhite, 14, 17, true, BACKGROUND_BLUE_BRUSHED_ALUMINIUM, LOGO_HYBRID, kBlack},
    // any other value
    {0, 1, kWhite, kWhite, 21, 24, false, BACKGROUND_NONE, LOGO_NONE, kBlack},
};

// The extra last row catches values outside the enumeration, so callers always get a valid row.
const sStyleRow& StyleRow(eFaderStyle style)
{
    return style >= 0 && style < kFaderStyleCount ? kStyles[style] : kStyles[kFaderStyleCount];
}

// Gains are in steps of 1/256 dB around 0x8000: 0x7400 is 3072 below it, or -12 dB, and 0x8C00 is
// +12 dB. Labels come every 3 dB.
const UWORD kLabelMarks[] = {0x7400, 0x7700, 0x7A00, 0x7D00, 0x8000, 0x8300, 0x8600, 0x8900, 0x8C00};
const UWORD kLineMarks[] = {0x7400, 0x8000, 0x8C00};
// One tick every 6 dB; the loop that draws them relies on the odd positions being -6 and +6 dB.
const UWORD kTickMarks[] = {0x7400, 0x7A00, 0x8000, 0x8600, 0x8C00};

// A text style of a font and a colour that lives as long as the program.
const sTextStyle* MakeStyle(eSharedFont font, const QColor& colour)
{
    return new sTextStyle{SharedFontEntry(font), new QColor(colour)};
}

struct sLabelStyles
{
    const sTextStyle* mSwiss9White = MakeStyle(FONT_SWISS_CONDENSED_9, Qt::white);
    const sTextStyle* mSwiss6White = MakeStyle(FONT_SWISS_CONDENSED_6, Qt::white);
    const sTextStyle* mSwiss9Black = MakeStyle(FONT_SWISS_CONDENSED_9, Qt::black);
    const sTextStyle* mSwiss6Black = MakeStyle(FONT_SWISS_CONDENSED_6, Qt::black);
    const sTextStyle* mArialWhite = MakeStyle(FONT_ARIAL_7_BOLD, Qt::white);
    const sTextStyle* mArialYellow = MakeStyle(FONT_ARIAL_7_BOLD, QColor(255, 255, 0));
};

const sLabelStyles& LabelStyles()
{
    // Built on the first call, not at program start, so the shared fonts are not asked for during
    // static initialisation.
    static const sLabelStyles styles;
    return styles;
}

// The label text style and the highlighted one of a fader style.
std::pair<const sTextStyle*, const sTextStyle*> LabelStylesOf(eFaderStyle style)
{
    const sLabelStyles& s = LabelStyles();
    switch (style)
    {
    case 1:
    case 3:
    case 12:
        return {s.mSwiss9White, s.mSwiss9White};
    case 4:
    case 13:
        return {s.mSwiss6White, s.mSwiss6White};
    case 6:
    case 9:
        return {s.mSwiss9Black, s.mSwiss9Black};
    case 7:
    case 10:
        return {s.mSwiss6Black, s.mSwiss6Black};
    default:
        // Styles 0, 2, 5, 8, 11 and 14 end up here, the ones with mSmall set. Only here does the
        // highlighted label differ, turning from white to yellow; the other styles return the same
        // look twice.
        return {s.mArialWhite, s.mArialYellow};
    }
}

// The gain of a scale mark without decimals: "+12", "0", "-6".
QString MarkText(UWORD gain)
{
    // For example, 0x8900 is 2304 above 0x8000 and gives "+9"; 0x7A00 gives "-6", with the sign
    // coming from the number itself.
    const int decibels = (static_cast<int>(gain) - 0x8000) / 256;
    return decibels > 0 ? QStringLiteral("+%1").arg(decibels) : QString::number(decibels);
}

const QImage* TextureOf(eBackground background)
{
    cTextureImages* textures = cImageManager::Instance()->mTextureImages;
    switch (background)
    {
    case BACKGROUND_BLUE_POWDER_COAT:
        return &textures->mBlue_Powder_Coat_760x235;
    case BACKGROUND_BRUSHED_ALUMINIUM:
        return &textures->mBrushed_Aluminium_800x410;
    case BACKGROUND_GREEN_VINYL:
        return &textures->mGreen_Vinyl_800x400;
    case BACKGROUND_BLUE_BRUSHED_ALUMINIUM:
        return &textures->mBlue_Brushed_Aluminium_800x410;
    default:
        // Null covers both the plain and the empty background; the caller tells them apart.
        return nullptr;
    }
}

void DrawLogo(QPainter& painter, eLogo logo)
{
    cImageManager* images = cImageManager::Instance();
    switch (logo)
    {
    case LOGO_CONSTANT_Q:
        painter.drawImage(7, 6, images->mGEQConstQLogo);
        break;
    case LOGO_NON_CONSTANT_Q:
        painter.drawImage(7, 6, images->mGEQNonConstQLogo);
        break;
    case LOGO_REVA_V:
        painter.drawImage(7, 7, images->mGEQRevaVLogo);
        break;
    case LOGO_HYBRID:
        painter.drawImage(7, 8, images->mGEQHybridLogo);
        break;
    default:
        break;
    }
}
} // namespace

cGraphicEQWidget::cGraphicEQWidget(QWidget* parent) : QWidget(parent) {}

cGraphicEQWidget::~cGraphicEQWidget() = default;

void cGraphicEQWidget::Setup(const char* name, UBYTE bands, eFaderStyle style, bool withLabels,
                             cExternalControllerInterface* manager)
{
    if (mSetUp)
    {
        LOG_ERROR("Recalling Setup() of GEQ NYI");
        return;
    }
    mBands = bands;
    mWithLabels = withLabels;
    mLayout = new QHBoxLayout(this);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
    // This stretch and the one after the last fader share the leftover width and keep the row
    // centred, which the scale drawing counts on.
    mLayout->addStretch();
    for (int i = 0; i < bands; ++i)
    {
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        mLayout->addLayout(column);
        auto* fader = new cFaderWidget(this);
        column->addWidget(fader, 1);
        mFaders.append(fader);
        if (withLabels)
        {
            // Bands beyond the 28 in the table get an empty label, so mLabels and mFaders keep
            // matching indexes.
            auto* label = new cTextDisplay(
                QString::fromLatin1(i < GraphicEQBands::kBands ? GraphicEQBands::kLabels[i] : ""), nullptr, this);
            label->SetAlignment(Qt::AlignCenter);
            label->setFixedHeight(9);
            column->addWidget(label);
            mLabels.append(label);
        }
        // Numbers start at 1 and are padded to two digits: the first band of "GEQ" is "GEQ Fader
        // 01".
        const QByteArray driverName = QByteArray(name) + QByteArray(" Fader ") + QByteArray::number(i + 1).rightJustified(2, '0');
        mDriverNames.append(driverName);
        mDrivers.append(new cUserControlDriverWrapper(sKivCCFormat{1, 1, 0}, fader, driverName.constData(),
                                                      kMinimumGain, kMaximumGain, 0, manager, LINEAR));
        fader->SetAlwaysDrag(true);
        // The band number is captured by value, so each fader reports its own index. With this
        // widget as context, the connection ends when the widget is destroyed.
        connect(fader, &cUserControl::ConnectionChanged, this, [this, i] { FaderConnectedToExternalControlChanged(i); });
    }
    mLayout->addStretch();
    // Set before SetStyle, which refuses to work until the flag is true.
    mSetUp = true;
    SetStyle(style);
    // Comes last, so that a driver's call to SetBypassed finds the faders in place and the flag
    // set.
    CreateGraphicEQDriver(name, bands);
}

void cGraphicEQWidget::SetStyle(eFaderStyle style)
{
    if (!mSetUp)
    {
        LOG_ERROR("Don't SetStyle() before Setup()");
        return;
    }
    if (style == mStyle)
    {
        return;
    }
    // Stored before LayOut, because the width reserved for the labels depends on the style.
    mStyle = style;
    for (cFaderWidget* fader : mFaders)
    {
        fader->SetFaderStyle(style);
    }
    // Read after the faders have taken the new style, since MarkY places the scale by the cap
    // height. One fader is enough, as they share a style.
    mCapHeight = mFaders.isEmpty() ? 0 : mFaders.first()->GetCapHeight();
    LayOut();
    const auto styles = LabelStylesOf(style);
    mLabelStyle = styles.first;
    mHighlightedLabelStyle = styles.second;
    for (int i = 0; i < mLabels.size(); ++i)
    {
        // A band under external control keeps its highlight across the style change.
        mLabels[i]->SetStyle(mFaders[i]->IsShownAsConnected() ? mHighlightedLabelStyle : mLabelStyle);
        mLabels[i]->SetText(QString::fromLatin1(i < GraphicEQBands::kBands ? GraphicEQBands::kLabels[i] : ""));
    }
    mScaleDirty = true;
    mBackgroundDirty = true;
    cDrawingUtility::UpdateLater(this);
}

void cGraphicEQWidget::SetBypassed(bool bypassed)
{
    if (!mSetUp)
    {
        LOG_ERROR("SetBypassed() called before Setup() (don't link before to Setup())");
        return;
    }
    // The exchange stores the new state and returns the old one in a single step, so the faders
    // are only touched on a real change.
    if (mBypassed.exchange(bypassed) == bypassed)
    {
        return;
    }
    for (cFaderWidget* fader : mFaders)
    {
        fader->SetDisplayState(bypassed ? 1 : 0);
    }
}

void cGraphicEQWidget::SetWidgetName(const char* name)
{
    setObjectName(QString::fromLatin1(name));
}

const char* cGraphicEQWidget::GetBandFaderNetObjectName(UBYTE band) const
{
    if (!mSetUp)
    {
        LOG_ERROR("GetFaderDriver() called before Setup()");
        return nullptr;
    }
    // The pointer leads into the stored name, not to a copy, so the caller must not free it. A
    // band past the end gives null.
    return band < mDriverNames.size() ? mDriverNames.at(band).constData() : nullptr;
}

void cGraphicEQWidget::FaderConnectedToExternalControlChanged(int band)
{
    // Without labels the list is empty, and the faders still report their connections.
    if (!mWithLabels || band < 0 || band >= mLabels.size())
    {
        return;
    }
    mLabels[band]->SetStyle(mFaders[band]->IsShownAsConnected() ? mHighlightedLabelStyle : mLabelStyle);
}

int cGraphicEQWidget::ReservedWidth() const
{
    if (!mWithLabels)
    {
        return 0;
    }
    // Room for the gain labels on both sides: 34 is twice a 3-pixel inset plus a 14-pixel label,
    // 48 is the same with a 21-pixel label.
    return mStyle == 4 || mStyle == 7 || mStyle == 10 || mStyle == 13 ? 34 : 48;
}

void cGraphicEQWidget::LayOut()
{
    // Also keeps the division by the number of bands from meeting zero.
    if (!mSetUp || mBands == 0)
    {
        return;
    }
    const UWORD usable = static_cast<UWORD>(width() - ReservedWidth());
    // Every fader gets the same whole number of pixels. At a width of 800 with labels, 752 / 28
    // gives 26, the row takes 728 and the remaining 24 are split between the stretches on top of
    // the reserved 48.
    const int faderWidth = usable / mBands;
    mFaderRowWidth = static_cast<UWORD>(faderWidth * mBands);
    // With labels, the upper 32 pixels leave room for the logo and header strip.
    mLayout->setContentsMargins(0, mWithLabels ? 32 : 15, 0, mWithLabels ? 9 : 15);
    for (cFaderWidget* fader : mFaders)
    {
        fader->setFixedWidth(faderWidth);
    }
    for (cTextDisplay* label : mLabels)
    {
        label->setFixedWidth(faderWidth);
    }
}

void cGraphicEQWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (mSetUp)
    {
        LayOut();
        mScaleDirty = true;
        mBackgroundDirty = true;
    }
}

void cGraphicEQWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (mSetUp && event->type() == QEvent::EnabledChange)
    {
        for (cFaderWidget* fader : mFaders)
        {
            // Disabling the panel also blocks external control of each fader, and enabling it
            // lifts the block.
            fader->SetExternalControlBlocked(!isEnabled());
        }
    }
}

// Gives the widget y at which the middle of a fader cap stands for a gain. The cap's middle can
// only travel the fader's height less one cap: with y 32, height 220 and cap 20 it runs from 242
// up to 42, and a gain halfway between the limits lands on 142. Needs at least one fader.
int cGraphicEQWidget::MarkY(UWORD gain) const
{
    const cFaderWidget* first = mFaders.first();
    const int travel = first->height() - mCapHeight;
    const int top = first->y() + mCapHeight / 2;
    const int bottom = top + travel;
    const double span = kMaximumGain - kMinimumGain;
    return bottom - static_cast<int>(std::floor(static_cast<double>(gain - kMinimumGain) * travel / span));
}

void cGraphicEQWidget::RebuildScale()
{
    mScaleDirty = false;
    mScale = QPixmap(size());
    mScale.fill(Qt::transparent);
    // MarkY needs a first fader, and the division by mBands below needs a band; the scale then
    // stays transparent.
    if (mFaders.isEmpty())
    {
        return;
    }
    const sStyleRow& row = StyleRow(mStyle);
    QPainter painter(&mScale);
    cDrawingUtility::SetRenderHints(&painter);
    if (mLabelStyle && mLabelStyle->mFontEntry && mLabelStyle->mFontEntry->mFont)
    {
        painter.setFont(*mLabelStyle->mFontEntry->mFont);
    }
    const int W = width();
    if (mWithLabels && mLabelStyle)
    {
        painter.setPen(*mLabelStyle->mColour);
        for (const UWORD mark : kLabelMarks)
        {
            // The text box is 20 pixels high, so starting 10 above the mark centres the text on
            // it.
            const int y = static_cast<int>(std::trunc(MarkY(mark) - 10.0));
            const QString text = MarkText(mark);
            painter.drawText(QRect(3, y, row.mLabelWidth, 20), Qt::AlignRight | Qt::AlignVCenter, text);
            painter.drawText(QRect(W - 2 - row.mRightOffset, y, row.mLabelWidth, 20), Qt::AlignRight | Qt::AlignVCenter,
                             text);
        }
    }
    // Divides exactly, because LayOut stored a multiple of the number of bands.
    const int faderWidth = mFaderRowWidth / mBands;
    if (row.mKind == 0)
    {
        // With an even number of bands the lines reach from the middle of the first fader to the
        // middle of the last: 28 bands of 26 pixels give 364 - 13 = 351 to either side of the
        // centre.
        const double half = faderWidth * (mBands / 2) - faderWidth / 2.0;
        for (const UWORD mark : kLineMarks)
        {
            painter.setPen(QPen(QColor::fromRgba(mark == 0x8000 ? row.mZero : row.mLine), row.mLineWidth));
            const int y = MarkY(mark);
            painter.drawLine(QPointF(W / 2.0 - half, y), QPointF(W / 2.0 + half, y));
        }
        return;
    }
    // All gaps look alike, so one strip of ticks is drawn once, one fader wide, and stamped into
    // each gap.
    QPixmap tick(faderWidth, height());
    tick.fill(Qt::transparent);
    {
        // The inner block ends this painter before the strip is used as a source below.
        QPainter tickPainter(&tick);
        const int firstTop = mFaders.first()->y();
        for (int k = 0; k < 5; ++k)
        {
            // Leaves -12, 0 and +12 dB.
            if (row.mSmall && k % 2 == 1)
            {
                continue;
            }
            const UWORD mark = kTickMarks[k];
            const bool zero = mark == 0x8000;
            int length = 0;
            int penWidth = 0;
            if (row.mKind == 3)
            {
                // The zero tick is one pixel shorter but thicker than the others here: 7 against
                // 8, or 3 against 4 in the small look, with an odd line width. An even line width
                // takes one pixel off the others.
                length = zero ? (row.mSmall ? 3 : 7) : (row.mSmall ? 4 : 8) - (row.mLineWidth % 2 == 0 ? 1 : 0);
                penWidth = zero ? 2 : row.mLineWidth;
            }
            else
            {
                // This kind has short, thick marks: 3 long and 2 thick at a line width of 1.
                length = row.mSmall ? 1 : 3;
                penWidth = zero ? 2 : 2 * row.mLineWidth;
            }
            tickPainter.setPen(QPen(QColor::fromRgba(zero ? row.mZero : row.mLine), penWidth));
            // The strip is later drawn at the faders' top, so that offset is taken off here to
            // avoid counting it twice.
            const int y = MarkY(mark) - firstTop;
            tickPainter.drawLine(QPointF((faderWidth - length) / 2.0, y), QPointF((faderWidth + length) / 2.0, y));
        }
    }
    // There is one gap fewer than there are faders: 28 bands give g from 0 to 26, and a single
    // band gives none.
    for (int g = 0; g <= mBands - 2; ++g)
    {
        // Centres the strip on the border between fader g and the next. At a width of 800 with
        // 26-pixel faders, g = 0 gives 400 - 364 + 13 = 49; the strip's middle is then at 62,
        // where the first fader, starting at 36, ends.
        const int x = static_cast<int>(std::trunc(W / 2.0 + (g - mBands / 2) * faderWidth + faderWidth / 2.0));
        painter.drawPixmap(x, mFaders.first()->y(), tick);
    }
}

void cGraphicEQWidget::RebuildBackground()
{
    mBackgroundDirty = false;
    mBackground = QPixmap(size());
    mBackground.fill(Qt::transparent);
    const sStyleRow& row = StyleRow(mStyle);
    QPainter painter(&mBackground);
    cDrawingUtility::SetRenderHints(&painter);
    const int W = width();
    const int H = height();
    QPainterPath clip;
    // The half-pixel inset lets the one-pixel frame, drawn later on the same outline, fill whole
    // pixels. The clip keeps the corners outside the curve transparent.
    clip.addRoundedRect(QRectF(0.5, 0.5, W - 1, H - 1), 5, 5);
    painter.setClipPath(clip);
    if (const QImage* texture = TextureOf(row.mBackground))
    {
        // The texture is placed at its own size from the top left corner, not scaled; what exceeds
        // the outline is clipped.
        painter.drawImage(0, 0, *texture);
        if (mWithLabels)
        {
            DrawLogo(painter, row.mLogo);
        }
    }
    else if (row.mBackground == BACKGROUND_PLAIN)
    {
        if (mWithLabels)
        {
            // Fills the whole panel with the lighter grey first; the darker fill from y 23 down
            // leaves a header strip for the logo.
            painter.fillRect(rect(), QColor(60, 60, 60));
            painter.fillRect(QRect(0, 23, W, H - 23), QColor(40, 40, 40));
            DrawLogo(painter, LOGO_CONSTANT_Q);
        }
        else
        {
            painter.fillRect(rect(), QColor(40, 40, 40));
        }
    }
    // The clip follows the middle of the frame line and would cut off its outer half.
    painter.setClipping(false);
    // The fallback style has no background, so it gets no frame either and this pixmap stays
    // transparent.
    if (row.mBackground != BACKGROUND_NONE)
    {
        painter.setPen(QPen(QColor::fromRgba(row.mFrame), 1));
        painter.drawRoundedRect(QRectF(0.5, 0.5, W - 1, H - 1), 5, 5);
    }
}

void cGraphicEQWidget::paintEvent(QPaintEvent*)
{
    // The size is compared as well as the flag, so a pixmap made for another size is never drawn.
    // Several changes between two paints cost only one rebuild.
    if (mScaleDirty || mScale.size() != size())
    {
        RebuildScale();
    }
    if (mBackgroundDirty || mBackground.size() != size())
    {
        RebuildBackground();
    }
    QPainter painter(this);
    // The scale is transparent between its marks and has to go over the background; the faders and
    // labels are child widgets and appear on top of both.
    painter.drawPixmap(0, 0, mBackground);
    painter.drawPixmap(0, 0, mScale);
}
