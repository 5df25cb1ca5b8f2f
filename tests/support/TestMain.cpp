// Shared main of the unit tests. Before Qt starts, HOME and the XDG folders
// point into a fresh temporary folder, so no test ever reads or writes the
// user's own data, settings or runtime folder.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/paxlet-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    const auto point = [&](const char* variable, const QString& sub) {
        const QString path = home.filePath(sub);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setenv(variable, QFile::encodeName(path).constData(), 1);
    };
    point("HOME", QStringLiteral("home"));
    point("XDG_DATA_HOME", QStringLiteral("home/.local/share"));
    point("XDG_CONFIG_HOME", QStringLiteral("home/.config"));
    point("XDG_CACHE_HOME", QStringLiteral("home/.cache"));
    point("XDG_STATE_HOME", QStringLiteral("home/.local/state"));
    point("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
