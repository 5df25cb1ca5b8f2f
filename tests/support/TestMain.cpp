// Shared main of the unit tests. Before each test HOME and the XDG folders
// point into a fresh temporary folder, so no test ever reads or writes the
// user's own data, settings or runtime folder, nor what an earlier test of
// the same process left behind.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <sodium.h>

namespace {

class FreshHome : public ::testing::EmptyTestEventListener {
public:
    // False when no temporary folder could be made.
    bool enter()
    {
        m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/paxlet-test-XXXXXX"));
        if (!m_folder->isValid())
            return false;
        point("HOME", QStringLiteral("home"));
        point("XDG_DATA_HOME", QStringLiteral("home/.local/share"));
        point("XDG_CONFIG_HOME", QStringLiteral("home/.config"));
        point("XDG_CACHE_HOME", QStringLiteral("home/.cache"));
        point("XDG_STATE_HOME", QStringLiteral("home/.local/state"));
        point("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
        return true;
    }

private:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        if (!enter())
            std::abort();
    }

    void point(const char* variable, const QString& sub)
    {
        const QString path = m_folder->filePath(sub);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setenv(variable, QFile::encodeName(path).constData(), 1);
    }

    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace

int main(int argc, char* argv[])
{
    // The first home is in place before Qt starts; the listener outlives
    // the tests and is handed to GoogleTest, which deletes it.
    if (sodium_init() < 0)
        return 2;
    auto* home = new FreshHome;
    if (!home->enter())
        return 2;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(home);
    return RUN_ALL_TESTS();
}
