#pragma once

#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/Components/Services/ValueInterpreterExternalController.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Widget tests of the components: the console's external controller is present (as on the console) unless a
// test says otherwise, and nothing is left installed afterwards.
class cComponentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cComponentManagers::SetExternalControllerQuery([] { return true; });
    }
    void TearDown() override
    {
        cComponentManagers::SetExternalControllerQuery({});
        cComponentManagers::SetSwitchStyleManager(nullptr);
    }
};

// A mouse event of the left (or another) button at a point of the widget, delivered at once.
inline void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& point,
                      Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, point, widget->mapToGlobal(point), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A finger's touch on the widget: the left button pressed and released near its top left corner.
inline void Touch(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    SendMouse(widget, QEvent::MouseButtonPress, QPoint(5, 5));
    SendMouse(widget, QEvent::MouseButtonRelease, QPoint(5, 5));
}

// What the widget shows, on a transparent ground.
inline QImage Rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Runs the posted events (queued signals, deferred repaints).
inline void RunPostedEvents()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

// The bounding box of the pixels of an image that are not fully transparent (empty when there are none).
inline QRect PaintedArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            if (qAlpha(image.pixel(x, y)) != 0)
            {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

// Whether some pixel has exactly the colour, fully opaque.
inline bool HasPixelOfColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            if (image.pixel(x, y) == colour.rgba())
            {
                return true;
            }
        }
    }
    return false;
}

// A widget that counts its paint events and runs an optional check after each one.
template <class tWidget>
class cPaintCounted : public tWidget
{
public:
    using tWidget::tWidget;

    int mPaints = 0;
    std::function<void()> mAfterPaint;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        tWidget::paintEvent(event);
        ++mPaints;
        if (mAfterPaint)
        {
            mAfterPaint();
        }
    }
};

// The touch-and-turn encoder's manager: records the calls and tells the control (any widget with the
// ConnectedToExternalControl and DisconnectedFromExternalControl slots) as the real one does.
class cRecordingExternalController : public cExternalControllerInterface
{
public:
    bool HasExternalController() const override { return true; }
    void ConnectWidget(QWidget* widget, const char* objectName, UWORD valueParameter, UWORD rangeParameter,
                       eControlType type) override
    {
        mCalls.push_back("connect " + std::string(objectName) + " " + std::to_string(valueParameter) + " " +
                         std::to_string(rangeParameter) + " " + std::to_string(type));
        QMetaObject::invokeMethod(widget, "ConnectedToExternalControl");
    }
    void DisconnectWidget(QWidget* widget) override
    {
        mCalls.push_back("disconnect");
        QMetaObject::invokeMethod(widget, "DisconnectedFromExternalControl");
    }
    void ForgetWidget(QWidget*) override { mCalls.push_back("forget"); }

    std::vector<std::string> mCalls;
};

// Whether the picture shows the icon with its top-left corner at the point: every fully opaque pixel of the icon
// is there unchanged (its soft edges blend with what lies under them). An icon without opaque pixels is shown
// nowhere.
inline bool ShowsIconAt(const QImage& picture, const QImage& icon, const QPoint& at)
{
    const QImage converted = icon.convertToFormat(QImage::Format_ARGB32);
    const QImage shown = picture.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < converted.height(); ++y)
    {
        for (int x = 0; x < converted.width(); ++x)
        {
            if (qAlpha(converted.pixel(x, y)) != 255)
            {
                continue;
            }
            ++opaque;
            const QPoint p = at + QPoint(x, y);
            if (!shown.rect().contains(p) || shown.pixel(p) != converted.pixel(x, y))
            {
                return false;
            }
        }
    }
    return opaque > 0;
}
