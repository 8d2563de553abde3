/*
 * Paints a dark form, places captions on it, feeds it synthetic mouse clicks and renders it to a
 * PNG. A caller normally builds the form, adds children to it, touches them if needed and saves
 * last. The output folder is one value shared by the whole process, read at each save, so it has
 * to be set before the first one.
 */
#include "Gallery.h"

#include "Common/Shared/SharedFonts.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <cstdio>
#include <deque>

namespace
{
QString& Folder()
{
    static QString folder = QStringLiteral(".");
    return folder;
}

// The form's ground, painted by the form itself.
class cGalleryForm : public QWidget
{
public:
    cGalleryForm(const QString& title, const QSize& size)
        : mTitle(title)
    {
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient ground(0, 0, 0, height());
        ground.setColorAt(0.0, QColor(58, 58, 62));
        ground.setColorAt(1.0, QColor(28, 28, 30));
        painter.fillRect(rect(), ground);
        QLinearGradient band(0, 0, 0, kTitleHeight);
        band.setColorAt(0.0, QColor(80, 80, 86));
        band.setColorAt(1.0, QColor(48, 48, 52));
        painter.fillRect(QRect(0, 0, width(), kTitleHeight), band);
        painter.setPen(QColor(255, 255, 255, 40));
        painter.drawLine(0, 0, width(), 0);
        painter.setPen(QColor(10, 10, 10));
        painter.drawLine(0, kTitleHeight, width(), kTitleHeight);
        painter.setPen(QColor(235, 235, 235));
        painter.setFont(*SharedFontEntry(FONT_ARIAL_12)->mFont);
        painter.drawText(QRect(10, 0, width() - 20, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft, mTitle);
    }

private:
    static constexpr int kTitleHeight = 24;
    QString mTitle;
};

// Caption styles are shared records that must outlive their displays: one per colour asked for.
const sTextStyle* CaptionStyle(const QColor& colour)
{
    // Deques, because push_back on them leaves existing elements where they are; a vector could
    // move them and break the pointers held by styles and captions. Both grow together, so
    // colours[i] belongs to styles[i].
    static std::deque<QColor> colours;
    static std::deque<sTextStyle> styles;
    for (size_t i = 0; i < colours.size(); ++i)
    {
        if (colours[i] == colour)
        {
            return &styles[i];
        }
    }
    colours.push_back(colour);
    styles.push_back(sTextStyle{SharedFontEntry(FONT_ARIAL_9), &colours.back()});
    return &styles.back();
}
} // namespace

namespace Gallery
{
QString OutputFolder()
{
    return Folder();
}

void SetOutputFolder(const QString& folder)
{
    Folder() = folder;
}

QWidget* NewForm(const QString& title, const QSize& size)
{
    return new cGalleryForm(title, size);
}

cTextDisplay* Caption(QWidget* parent, const QString& text, int x, int y, int width, const QColor& colour)
{
    auto* caption = new cTextDisplay(text, CaptionStyle(colour), parent);
    caption->SetAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption->setGeometry(x, y, width, 14);
    return caption;
}

void Touch(QWidget* widget, const QPoint& at)
{
    // Both events are delivered synchronously to the same widget, so it must survive its own press
    // handler.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

QString Save(QWidget& form, const QString& name)
{
    form.show();
    // Flushing events before the size is read lets pending layout and resizing reach the image.
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    QImage image(form.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show through wherever the form paints
    // nothing or blends.
    image.fill(Qt::black);
    form.render(&image);
    QDir().mkpath(Folder());
    // The path is made absolute, so the printed line does not depend on the reader's current
    // folder.
    const QString path = QDir(Folder()).absoluteFilePath(name + QStringLiteral(".png"));
    if (!image.save(path, "PNG"))
    {
        std::fprintf(stderr, "could not write %s\n", path.toLocal8Bit().constData());
        return QString();
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
    // Piped output is usually block-buffered; flushing hands over each path at once.
    std::fflush(stdout);
    return path;
}
} // namespace Gallery
