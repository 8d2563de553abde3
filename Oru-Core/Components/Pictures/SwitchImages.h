#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QPixmap>
#include <QSize>

#include <array>
#include <vector>

class QWidget;

// The pictures of a switch: for each state three pixmaps, one per display state (up, down, disabled), and the
// painting of one of them stretched over a widget. A set is filled once after construction and then only read;
// sets are shared between switches. GUI thread.
class cSwitchImages
{
public:
    enum eDisplayState
    {
        UP = 0,
        DOWN = 1,
        DISABLED = 2,
    };
    static constexpr int kDisplayStates = 3;

    explicit cSwitchImages(UBYTE numberOfStates);
    virtual ~cSwitchImages();

    cSwitchImages(const cSwitchImages&) = delete;
    cSwitchImages& operator=(const cSwitchImages&) = delete;

    // The nominal size: that of derived pixmaps, and the size a switch compares with its own.
    virtual void SetSize(const QSize& size);
    virtual void SetSize(int width, int height);
    // Replacing a pixmap that is not null is logged (the new one replaces it all the same).
    virtual void SetPixmap(UBYTE state, eDisplayState displayState, const QPixmap& pixmap);

    // Loads a picture file (a resource path) into the slot, replacing silently; a file that cannot be loaded
    // leaves a null pixmap.
    void LoadPixmap(UBYTE state, eDisplayState displayState, const char* fileName);
    // A one-state set of the nominal size whose three display states are the same file. The caller owns it.
    static cSwitchImages* CreateSingleImage(const char* fileName, const QSize& size);

    UBYTE GetNumberOfStates() const { return mNumberOfStates; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    QSize GetSize() const { return QSize(mWidth, mHeight); }
    float GetPressedScale() const { return mPressedScale; }
    QPixmap GetPixmap(UBYTE state) const;
    QPixmap GetDownPixmap(UBYTE state) const;
    QPixmap GetDisabledPixmap(UBYTE state) const;

    // The down picture of every state: its up picture shrunk by the factor about the centre of the nominal size.
    void CreatePressedImages(float factor);
    // The disabled picture of every state: its up picture under a translucent dark grey silhouette of itself.
    void GenerateDisabledImages();

    // Paints the pixmap of the state and display state stretched over the widget inside the margins (top, right,
    // bottom, left). Invalid arguments are logged and paint nothing; a null pixmap paints nothing.
    void Paint(QWidget* widget, UBYTE state, eDisplayState displayState, int top, int right, int bottom,
               int left) const;

private:
    int mWidth = 0;
    int mHeight = 0;
    const UBYTE mNumberOfStates;
    std::vector<std::array<QPixmap, kDisplayStates>> mPixmaps;
    float mPressedScale = 1.0f;
};

// A set filled from picture files of the program's resources.
class cSwitchImageFiles : public cSwitchImages
{
public:
    explicit cSwitchImageFiles(UBYTE numberOfStates);
    ~cSwitchImageFiles() override;
};
