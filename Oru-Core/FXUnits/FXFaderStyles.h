#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Controls/FaderImageData.h"

#include <QColor>
#include <QPixmap>

#include <vector>

class cFXImages;
class cFaderWidget;

// The effect panels' fader skins: the short one (58 x 97) and the tall one (58 x 173).
enum eFXFaderStyle
{
    FX_FADER_STYLE_SHORT = 0,
    FX_FADER_STYLE_TALL = 1,
};

// One scale mark's line: x, y, width, height and colour.
struct sFXFaderRect
{
    UWORD mX;
    UWORD mY;
    UWORD mWidth;
    UWORD mHeight;
    QColor mColour;
};

// The scale of one skin: its size and its one-pixel lines, top to bottom, left before right.
struct sFXFaderBackground
{
    UWORD mWidth;
    UWORD mHeight;
    std::vector<sFXFaderRect> mRects;
};

// The image data of a fader in an effect panel's skin: the pitch doubler's cap pictures from the effect image
// registry (the select picture while the fader drives the surface control) over a scale of white and light grey
// marks, painted whole under the cap. The fader owns it. GUI thread.
class cFXFaderStyles : public cFaderImageData
{
public:
    // Installs itself as the fader's image data and takes the style; the caps are those of the effect pictures it
    // is handed (none without them).
    cFXFaderStyles(cFaderWidget* fader, int style, cFXImages* images);
    ~cFXFaderStyles() override;

    // The panels' entry: restyles the fader's skin, or gives the fader one.
    static void ApplyStyle(cFaderWidget* fader, int style, cFXImages* images);
    void SetStyleIfChanged(int style);
    // Caps, travel over the whole height, the size 58 x height; another style logs "Unhandled skin" and changes
    // nothing else.
    void SetStyle(int style);
    int GetStyle() const { return mStyle; }

    void CreateFader() override;
    void CreateBackground() override;

    // The scale of a style (null for another).
    static const sFXFaderBackground* Background(int style);

private:
    cFXImages* mImages = nullptr;
    int mStyle = -1;
    QPixmap mCapPicture;
    QPixmap mCapSelectPicture;
    UWORD mCapX = 4;
};
