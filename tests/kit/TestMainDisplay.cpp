// The main of the widget tests that run on a real X server: each run starts a private Xvfb (on a display it
// picks itself), draws on it through the xcb platform and stops it at the end. Without Xvfb the tests draw off
// screen, as the other widget tests do. Listing the tests starts no server.

#include <QApplication>

#include "DefaultRootGuard.h"
#include "LsanSuppressions.h"
#include "TsanSuppressions.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStandardPaths>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
pid_t gServer = -1;

bool IsListing(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
        {
            return true;
        }
    }
    return false;
}

// Starts Xvfb and returns its display number, -1 when it could not.
int StartServer()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty())
    {
        return -1;
    }
    int channel[2];
    if (pipe(channel) != 0)
    {
        return -1;
    }
    const QByteArray path = program.toLocal8Bit();
    const std::string fd = std::to_string(channel[1]);
    gServer = fork();
    if (gServer == 0)
    {
        close(channel[0]);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
        {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        // A server of its own session, so that a signal meant for the tests does not reach it first.
        setsid();
        execl(path.constData(), "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(channel[1]);
    if (gServer < 0)
    {
        close(channel[0]);
        return -1;
    }
    std::string number;
    char c = 0;
    while (read(channel[0], &c, 1) == 1 && c != '\n')
    {
        number += c;
    }
    close(channel[0]);
    if (number.empty())
    {
        kill(gServer, SIGTERM);
        waitpid(gServer, nullptr, 0);
        gServer = -1;
        return -1;
    }
    return std::stoi(number);
}

void StopServer()
{
    if (gServer > 0)
    {
        kill(gServer, SIGTERM);
        waitpid(gServer, nullptr, 0);
        gServer = -1;
    }
}
} // namespace

int main(int argc, char** argv)
{
    const int display = IsListing(argc, argv) ? -1 : StartServer();
    if (display >= 0)
    {
        qputenv("DISPLAY", QByteArray(":") + QByteArray::number(display));
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    else
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int result = 0;
    {
        QApplication application(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        cDefaultRootGuard::Install();
        result = RUN_ALL_TESTS();
    }
    StopServer();
    return result;
}
