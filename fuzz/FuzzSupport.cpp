#include "FuzzSupport.h"

// The fuzz targets record the fast unwinder's short stacks (see StartWidgetApplication).
#define ORU_LEAK_STACKS_SHORT 1
#include "kit/LsanSuppressions.h"

#if defined(ORU_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace
{
// QCoreApplication keeps a reference to the count.
int gArgumentCount = 0;

// Allocations made while it lives are not reported as leaks (AddressSanitizer builds only).
class cLeakCheckPause
{
public:
#if defined(ORU_LEAK_CHECKED)
    cLeakCheckPause() { __lsan_disable(); }
    ~cLeakCheckPause() { __lsan_enable(); }
#endif
};
} // namespace

void FuzzSupport::StartCoreApplication(int* argc, char*** argv)
{
    gArgumentCount = *argc;
    new QCoreApplication(gArgumentCount, *argv);
}

void FuzzSupport::StartWidgetApplication(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    gArgumentCount = *argc;
    // The offscreen platform keeps its screen and the objects it registers until the end, and sets up
    // fontconfig for its font database on the first font it measures; fontconfig keeps a few blocks of that
    // with no pointer left to them. The stacks of those reports end at the first frame of Qt or fontconfig
    // (they have no frame pointers), where the suppressions for Qt's plugins cannot see them; so the platform
    // and the font database are set up here, with only Qt's code running while the leak check looks away.
    {
        cLeakCheckPause pause;
        new QApplication(gArgumentCount, *argv);
        QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Oru"));
        QFontDatabase().families();
    }
}

void FuzzSupport::Fail(const char* what)
{
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", what);
    std::abort();
}

bool FuzzSupport::WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString FuzzSupport::PathBelow(const QByteArray& name, int maxParts, int maxLength)
{
    QStringList parts;
    for (const QByteArray& part : name.split('/'))
    {
        if (parts.size() < maxParts && !part.isEmpty() && part != "." && part != ".." && !part.contains('\0'))
        {
            parts << QString::fromLatin1(maxLength < 0 ? part : part.left(maxLength));
        }
    }
    return parts.join(QLatin1Char('/'));
}

void FuzzSupport::MakeTreeEntry(cFuzzInput& input, const std::function<QString(cFuzzInput&)>& place)
{
    enum eKind
    {
        KIND_FILE = 0,
        KIND_FOLDER = 1,
        KIND_LINK = 2,
    };
    const std::uint8_t kind = input.Byte() % 3;
    const QString path = place(input);
    if (kind == KIND_LINK)
    {
        const QString target = place(input);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::link(target, path);
        return;
    }
    const QByteArray content = input.Counted();
    if (QFileInfo(path).isSymLink() || QFileInfo::exists(path))
    {
        return;
    }
    if (kind == KIND_FOLDER)
    {
        QDir().mkpath(path);
    }
    else
    {
        WriteFile(path, content);
    }
}

void FuzzSupport::WriteFileOrFail(const QString& path, const QByteArray& bytes, const char* failure)
{
    if (!WriteFile(path, bytes))
    {
        Fail(failure);
    }
}

QByteArray FuzzSupport::ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void FuzzSupport::Render(QWidget& widget)
{
    QImage image(widget.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    widget.render(&image);
}

void FuzzSupport::RenderAll(QWidget* const* widgets, std::size_t count)
{
    QApplication::sendPostedEvents();
    for (std::size_t k = 0; k < count; ++k)
    {
        Render(*widgets[k]);
    }
}
