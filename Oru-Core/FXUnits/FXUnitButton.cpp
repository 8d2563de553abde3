/*
 * Builds and keeps up to date one rack tile: both looks of its pictures, two text lines and two
 * meter bars. The constructor reads the unit's state once and then connects to its signals, so
 * later changes arrive as slot calls that touch just the affected piece. Family changes reload the
 * logos, while patching changes rerun the choice of meters. Painting only picks between pixmaps
 * prepared earlier, and a press hands the unit's index to the screen, which reports the new
 * selection back through SetSelected.
 */
#include "Oru-Core/FXUnits/FXUnitButton.h"

#include "Common/Shared/MeterPoint.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXFittedNames.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXPanelContext.h"
#include "Oru-Core/FXUnits/FXUnit.h"

#include <QMouseEvent>
#include <QPainter>

namespace
{
constexpr GAIN kFloor = -0x3000;
constexpr GAIN kFall = -768;

// Both corners belong to the rectangle, so the size is the difference plus one: Box(81, 0, 85, 44)
// is 5 wide and 45 high.
QRect Box(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

// Fed from a socket, a direct output, a mix, another effect or an FX send bus.
bool IsOutsideFeed(eAudioSourceType type)
{
    // The comparisons depend on the order of the enum, so a source type inserted before
    // SOURCE_DIRECT_OUTPUT or between the mix types counts as an outside feed too.
    return type <= SOURCE_DIRECT_OUTPUT || (type >= SOURCE_MONO_GROUP && type <= SOURCE_STEREO_MATRIX) ||
           type == SOURCE_FX_OUTPUT || type == SOURCE_FX_SEND;
}

// A channel's input, an FX return or a mix's external input.
bool IsChannelDestination(eAudioTargetType type)
{
    return type == TARGET_INPUT_CHANNEL_SOURCES || type == TARGET_FX_RETURN_INPUTS ||
           (type >= TARGET_MONO_GROUP_EXT_INS && type <= TARGET_STEREO_MATRIX_EXT_INS_RIGHT);
}
} // namespace

cFXUnitButton::cFXUnitButton(const sFXPanelContext& context, cFXUnitSelector* screen, cFXUnit* unit,
                             QWidget* parent)
    : QWidget(parent)
    , mImages(context.mImages)
    , mScreen(screen)
    , mFXUnit(unit)
{
    setFixedSize(91, 70);
    // Indices start at 0 and the plate at 1: unit index 4 shows 5, names its meters "FX Unit 05
    // Button Meter Left" and "Right", and asks for meter point index 4 again.
    const int number = unit ? unit->GetUnitIndex() + 1 : 0;
    mEffectFamily = unit ? unit->GetFXUnitType().mType : 0;
    LoadLogos();
    if (cFXImages* images = mImages)
    {
        mNumberBackground = QPixmap::fromImage(images->GetUnitNumberOff());
        mSelectedNumberBackground = QPixmap::fromImage(images->GetUnitNumberOn());
    }
    mNumber = new cTextDisplay(QStringLiteral("%1").arg(number),
                               SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_20_WHITE), this);
    mNumber->setGeometry(Box(1, 0, 24, 44));
    // The texts let mouse events through, so a press on the number or a name still reaches the
    // tile's mousePressEvent.
    mNumber->setAttribute(Qt::WA_TransparentForMouseEvents);
    mInputName = new cTextDisplay(QString(), SharedTextStyle(TEXT_STYLE_ARIAL_8_DEMIBOLD_WHITE), this);
    mInputName->setGeometry(Box(0, 46, 89, 57));
    mProgramName = new cTextDisplay(QString(), SharedTextStyle(TEXT_STYLE_ARIAL_8_DEMIBOLD_WHITE), this);
    mProgramName->setGeometry(Box(0, 58, 89, 69));
    for (cTextDisplay* text : {mInputName, mProgramName})
    {
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (unit)
    {
        ShowName(mInputName, unit->GetFirstInputSourceName());
        ShowName(mProgramName, unit->GetProgramName());
    }
    mLeftMeter = new cMeterWidget(this);
    mLeftMeter->setGeometry(Box(81, 0, 85, 44));
    mRightMeter = new cMeterWidget(this);
    mRightMeter->setGeometry(Box(86, 0, 90, 44));
    const QByteArray prefix = QByteArray("FX Unit ") + QByteArray::number(number).rightJustified(2, '0') +
                              " Button Meter ";
    // The order must match the loop below, where side 0 is the left meter and side 1 the right
    // one.
    const eMeterType points[2] = {METER_FX_RETURN_PRE_FADE_PRE_EQ_LEFT, METER_FX_RETURN_PRE_FADE_PRE_EQ_RIGHT};
    int side = 0;
    for (cMeterWidget* meter : {mLeftMeter, mRightMeter})
    {
        meter->Setup((prefix + (side == 0 ? "Left" : "Right")).constData(), kFloor, 0, 0, nullptr, 0x7FFF, kFall);
        meter->LinkToMeterPoint({points[side], static_cast<UBYTE>(number - 1)}, 0);
        ++side;
    }
    if (unit)
    {
        // Passing this as context ties the lambda to the tile: it runs in the tile's thread and
        // the connection ends when the tile is destroyed.
        connect(unit, &cFXUnit::FirstRecievePointNameChanged, this,
                [this](const QString& name) { ShowName(mInputName, name); });
        connect(unit, &cFXUnit::ProgramNameChanged, this,
                [this](const QString& name) { ShowName(mProgramName, name); });
        connect(unit, &cFXUnit::RecievePointUpdated, this, &cFXUnitButton::ShowHideMeters);
        connect(unit, &cFXUnit::SendPointUpdated, this, &cFXUnitButton::ShowHideMeters);
        connect(unit, &cFXUnit::ExpandedIOTypeChanged, this, &cFXUnitButton::ShowHideMeters);
        connect(unit, &cFXUnit::IFXDSPProgTypeChanged, this, &cFXUnitButton::IFXDSPProgTypeChanged);
    }
    if (QObject* notifier = context.mConfigurationNotifier)
    {
        // The notifier is known only as a QObject, so signal and slot are matched by name at run
        // time. Renaming ShowHideMeters without changing this string still compiles but loses the
        // connection.
        connect(notifier, SIGNAL(InputConfigurationChanged()), this, SLOT(ShowHideMeters()));
    }
    // Signals report only later changes, so the present patching has to be evaluated once here.
    ShowHideMeters();
}

cFXUnitButton::~cFXUnitButton() = default;

// Loads both looks of the family's logo at once, so that a change of selection needs only a
// repaint. Without an image source the pixmaps stay null and paintEvent skips them.
void cFXUnitButton::LoadLogos()
{
    if (cFXImages* images = mImages)
    {
        mLogo = QPixmap::fromImage(images->GetFXUnitButtonLogoOff(mEffectFamily));
        mSelectedLogo = QPixmap::fromImage(images->GetFXUnitButtonLogoOn(mEffectFamily));
    }
}

void cFXUnitButton::ShowName(cTextDisplay* display, const QString& name)
{
    FXFittedNames::Show(display, name, SharedTextStyle(TEXT_STYLE_ARIAL_8_DEMIBOLD_WHITE),
                        SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_8_WHITE));
}

void cFXUnitButton::SetSelected(bool selected)
{
    if (selected != mSelected)
    {
        mSelected = selected;
        cDrawingUtility::UpdateLater(this);
    }
}

void cFXUnitButton::IFXDSPProgTypeChanged(cFXUnit* Unit)
{
    const int family = Unit ? Unit->GetFXUnitType().mType : 0;
    // Programs of one family share their logo, so switching between them costs no reload and no
    // repaint.
    if (family != mEffectFamily)
    {
        mEffectFamily = family;
        LoadLogos();
        cDrawingUtility::UpdateLater(this);
    }
}

void cFXUnitButton::ShowHideMeters()
{
    if (!mFXUnit)
    {
        return;
    }
    const eAudioSourceType source = mFXUnit->GetFirstInputSourceType().mSourceType;
    const sAudioTarget target = mFXUnit->GetFirstOutputDestinationTarget();
    // One bar is the default; the branches below turn it into none or two. An FX send bus returned
    // to an FX return input passes the first test, because that target is a channel destination,
    // and gets two bars as a stereo target unless the unit has expanded I/O.
    bool left = true;
    bool right = false;
    if (IsOutsideFeed(source) && !IsChannelDestination(target.mTargetType))
    {
        left = false;
    }
    else if (mFXUnit->IsExpandedIO())
    {
        left = false;
    }
    else if (cFXUnit::IsStereoTarget(target.mTargetType, target.mTargetNumber) ||
             mFXUnit->HasTwoSeparateInputSources())
    {
        right = true;
    }
    mLeftMeter->setVisible(left);
    mRightMeter->setVisible(right);
}

void cFXUnitButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap& number = mSelected ? mSelectedNumberBackground : mNumberBackground;
    const QPixmap& logo = mSelected ? mSelectedLogo : mLogo;
    if (!number.isNull())
    {
        painter.drawPixmap(0, 0, number);
    }
    if (!logo.isNull())
    {
        // The logo starts where the number plate ends. A null plate has width 0, which moves the
        // logo to the left edge.
        painter.drawPixmap(number.width(), 0, logo);
    }
}

void cFXUnitButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && mScreen && mFXUnit)
    {
        mScreen->SelectFXUnit(mFXUnit->GetUnitIndex(), true);
    }
}
