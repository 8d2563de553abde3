#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>

// A hand on the mouse of an X display, through the X test extension: the events it makes are the server's own
// input, as a real mouse's would be, and reach whichever program's window lies under the pointer. It also finds a
// top-level window by its title and size.
class cXTestPointer
{
public:
    explicit cXTestPointer(const QString& display);
    ~cXTestPointer();

    cXTestPointer(const cXTestPointer&) = delete;
    cXTestPointer& operator=(const cXTestPointer&) = delete;

    bool IsOpen() const;
    // The screen position of the top-left corner of a mapped window of that title and size (an empty size: any);
    // false when there is none.
    bool FindWindow(const QString& title, const QSize& size, QPoint* origin) const;

    void MoveTo(const QPoint& point);
    void Press();
    void Release();
    // Press, move in small steps to the end point, release.
    void Drag(const QPoint& from, const QPoint& to);
    void Click(const QPoint& point);
    // A press and its release sent together, as a short click of a mouse comes (no pause between them).
    void QuickClick(const QPoint& point);

private:
    void Flush();

    struct sDisplay;
    std::unique_ptr<sDisplay> mDisplay;
};
