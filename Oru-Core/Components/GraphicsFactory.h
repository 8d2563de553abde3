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

    // The list box's pictures, cached by their arguments: its background (a grey rounded frame), the background
    // of a row, the row overlays (graphics type 0 orange, 1 blue, 3 yellow; another is an error and gives a null
    // picture) and the scroll-bar handle.
    QPixmap GetListboxBackground(const QSize& size);
    QPixmap GetListboxBoxBackground(const QSize& size);
    QPixmap GetListboxItemOverlay(const QSize& size, int graphicsType);
    QPixmap GetScrollBarHandle(const QSize& size);

private:
    cGraphicsFactory() = default;

    // The kept picture of a list image (kind and state as the list images are keyed), painted by the painter on
    // the first request.
    template <typename Painter>
    QPixmap ListImage(const QSize& size, int kind, int state, Painter paint);

    QMutex mMutex;
    QHash<QString, QPixmap> mPixmaps;
};
