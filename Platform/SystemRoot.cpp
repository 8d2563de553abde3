/*
 * Places absolute paths under a root folder. A console build keeps the root empty, so paths stay
 * unchanged; other builds choose one at first use and may replace it through SetRoot.
 */
#include "Platform/SystemRoot.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>

namespace
{
QMutex& RootMutex()
{
    static QMutex mutex;
    return mutex;
}

// Callers hold RootMutex while they use the reference. The environment is read once, on the first
// call.
QString& RootText()
{
#ifdef ORU_CONSOLE_BUILD
    static QString root;
#else
    static QString root = [] {
        const QByteArray fromEnvironment = qgetenv("ORU_SANDBOX_ROOT");
        QString chosen = fromEnvironment.isEmpty() ? QString::fromLatin1(ORU_DEFAULT_SANDBOX_ROOT)
                                                   : QString::fromLocal8Bit(fromEnvironment);
        return QDir::cleanPath(QDir(chosen).absolutePath());
    }();
#endif
    return root;
}
} // namespace

QString cSystemRoot::Root()
{
    QMutexLocker lock(&RootMutex());
    return RootText();
}

void cSystemRoot::SetRoot(const QString& root)
{
#ifdef ORU_CONSOLE_BUILD
    Q_UNUSED(root);
#else
    QMutexLocker lock(&RootMutex());
    RootText() = QDir::cleanPath(QDir(root).absolutePath());
    // Kept as empty, since "/" before "/dev" would give "//dev".
    if (RootText() == QLatin1String("/"))
    {
        RootText().clear();
    }
#endif
}

// With root "/tmp/r", "/dev/x" becomes "/tmp/r/dev/x". Passing that result in again would add the
// root twice.
QString cSystemRoot::Path(const QString& absolutePath)
{
    if (!absolutePath.startsWith(QLatin1Char('/')))
    {
        return absolutePath;
    }
    return Root() + absolutePath;
}

QString cSystemRoot::HomeFolder()
{
#ifdef ORU_CONSOLE_BUILD
    return QDir::homePath();
#else
    return Path(QStringLiteral("/home/ubuntu"));
#endif
}

bool cSystemRoot::IsConsole()
{
#ifdef ORU_CONSOLE_BUILD
    return true;
#else
    return false;
#endif
}
