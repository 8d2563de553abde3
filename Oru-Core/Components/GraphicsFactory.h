#pragma once

#include <QColor>
#include <QHash>
#include <QMutex>
#include <QPixmap>
#include <QSize>

class cSwitchImages;

// The program's one painter of shared widget pictures. Pictures it keeps are cached by their arguments; the
// switch picture sets it builds belong to the caller. Created on first use; the pictures are painted on the GUI
// thread.
class cGraphicsFactory
{
public:
    // The widget type the switch styles pass.
    static constexpr int kSwitchWidgetType = 30;
    static constexpr int kTabWidgetType = 17;

    static cGraphicsFactory* Instance();

    // A new two-state set of the nominal size, painted as a button with an LED bar: dark while off, bright while
    // on. All six pixmaps are set (pressed pictures shrunk, disabled ones shaded).
    cSwitchImages* GetLEDButtonImages(const QSize& size, int widgetType, const QColor* bright, const QColor* dark);
    // A new two-state set of the nominal size in the button look; variant 25 the standard one, 26 the alternative
    // (a blue face while on).
    cSwitchImages* GetSwitchButtonImages(const QSize& size, int widgetType, int variant);
    // A tab background with rounded top corners: graphics type 0 the selected tab, any other the unselected one;
    // sub-type 2 the alternative (darker) look. Cached by its arguments.
    QPixmap GetTabBackground(const QSize& size, int widgetType, int tabSubType, int graphicsType);

private:
    cGraphicsFactory() = default;

    QMutex mMutex;
    QHash<QString, QPixmap> mPixmaps;
};
