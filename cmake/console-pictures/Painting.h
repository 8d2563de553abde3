#pragma once

// The drawing kit of the console's pictures: one dark console look (flat shapes, soft vertical gradients, rounded
// corners, 1-pixel highlights), the colours they share and a deterministic noise for the textures.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace Pictures
{
// The shared colours.
const QColor kWhite(240, 240, 240);
const QColor kLight(200, 202, 206);
const QColor kMid(120, 124, 132);
const QColor kDark(52, 55, 61);
const QColor kDeep(28, 30, 34);
const QColor kRed(214, 48, 40);
const QColor kGreen(52, 184, 72);
const QColor kBlue(44, 120, 214);
const QColor kAmber(240, 176, 32);
const QColor kCyan(0, 204, 255);

// The condensed sans face of the pictures' texts at a pixel size.
QFont Condensed(double pixels, int weight = QFont::Black);

// A transparent picture of the size with an antialiased painter on it.
QImage Transparent(int width, int height);
void Prepare(QPainter& painter);

// A vertical gradient from the colour lightened at the top to the colour darkened at the bottom.
QLinearGradient Vertical(const QRectF& rect, const QColor& colour, int lighter = 130, int darker = 130);

// A closed polygon through the points, each given as shares of the width and the height.
QPainterPath Polygon(double width, double height, std::initializer_list<QPointF> shares);

// A glossy disc filling the rectangle: the gradient body, a dark rim and a soft highlight at the top.
void Disc(QPainter& painter, const QRectF& rect, const QColor& colour);
// A warning triangle filling the rectangle, with an exclamation mark.
void WarningTriangle(QPainter& painter, const QRectF& rect, const QColor& colour);
// A glyph (one or two characters) centred in the rectangle, bold, of the height given as a share of it.
void Glyph(QPainter& painter, const QRectF& rect, const QString& text, const QColor& colour, double share);
// A cross and a tick as strokes in the rectangle.
void Cross(QPainter& painter, const QRectF& rect, const QColor& colour, double width);
void Tick(QPainter& painter, const QRectF& rect, const QColor& colour, double width);
// The power symbol: an open ring with a bar.
void Power(QPainter& painter, const QRectF& rect, const QColor& colour, double width);
// The three-pronged USB symbol filling the rectangle.
void USBSymbol(QPainter& painter, const QRectF& r, const QColor& colour);
// A rounded panel with the console's gradient and a 1-pixel top highlight.
void Panel(QPainter& painter, const QRectF& rect, const QColor& colour, double radius);

// A repeatable pseudo-random source: the same seed gives the same pictures on every build.
class cNoise
{
public:
    explicit cNoise(uint32_t seed) : mState(seed ? seed : 1) {}
    // Uniform in [0, 1).
    double Next()
    {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return static_cast<double>(mState) / 4294967296.0;
    }

private:
    uint32_t mState;
};

// One picture: its resource path (as the programs load it), its size and how it is drawn.
struct sPicture
{
    const char* mResource;
    int mWidth;
    int mHeight;
    void (*mDraw)(QImage& image);
};

// The pictures of each family, in any order; each list ends with a null entry.
extern const sPicture kIconPictures[];
extern const sPicture kSocketPictures[];
extern const sPicture kLogoPictures[];
extern const sPicture kTexturePictures[];
extern const sPicture kFaderPictures[];
extern const sPicture kShellPictures[];
extern const sPicture kTransportPictures[];
extern const sPicture kEQTypeSwitchPictures[];
extern const sPicture kAutoMixerPictures[];
extern const sPicture kMeterDigitPictures[];
extern const sPicture kLauncherPictures[];
extern const sPicture kUpdaterPictures[];

// Takes one drawn picture with its resource path; false when it could not be written.
using tEmitter = std::function<bool(const QString& resource, const QImage& image)>;

// The effect rack's pictures (FXPictures.cpp): each handed to the emitter once with its resource path; false when
// the emitter failed.
bool DrawFXPictures(const tEmitter& emitter);
// The compressor skins' pictures (CompSkins.cpp), handed to the emitter the same way.
bool DrawCompSkinPictures(const tEmitter& emitter);
// The surface's button pictures in all their states (SurfaceButtons.cpp), handed to the emitter the same way.
bool DrawSurfaceButtonPictures(const tEmitter& emitter);
} // namespace Pictures
