#include "AppSettings.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

const QList<ExcludedApp> defaultApps{
    {QStringLiteral("org.keepassxc.KeePassXC"), QStringLiteral("KeePassXC")},
    {QStringLiteral("org.gnome.seahorse.Application"), QStringLiteral("Passwörter und Verschlüsselung")},
    {QStringLiteral("org.kde.kwalletmanager5"), QStringLiteral("KWalletManager")},
    {QStringLiteral("com.bitwarden.desktop"), QStringLiteral("Bitwarden")},
    {QStringLiteral("1password"), QStringLiteral("1Password")},
};

QString settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Paxlet/Paxlet.conf");
}

// The settings as a start of the application reads them from the file.
std::unique_ptr<AppSettings> launch()
{
    auto* defaults = new QSettings(settingsPath(), QSettings::IniFormat);
    auto settings = std::make_unique<AppSettings>(defaults);
    defaults->setParent(settings.get());
    return settings;
}

// Qt keeps what this process wrote to a settings file in memory, typed as
// written, and reads the file again only when its size or time changed.
// Appending an empty line makes the next reader parse the file, as the next
// start of the application would.
void rereadFileFromNowOn()
{
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\n");
}

// Stores a value as an earlier run (or a hand edit) left it in the file.
void store(const QString& key, const QVariant& value)
{
    QSettings writer(settingsPath(), QSettings::IniFormat);
    writer.setValue(key, value);
    writer.sync();
    rereadFileFromNowOn();
}

void expectAllDefaults(const AppSettings& settings)
{
    EXPECT_EQ(settings.retention(), Retention::month);
    EXPECT_TRUE(settings.directPaste());
    EXPECT_FALSE(settings.plainTextMode());
    EXPECT_FALSE(settings.soundEffects());
    EXPECT_TRUE(settings.excludeConcealed());
    EXPECT_TRUE(settings.excludeTransient());
    EXPECT_FALSE(settings.syncEnabled());
    EXPECT_TRUE(settings.recognizeText());
    EXPECT_EQ(settings.shortcut(), Shortcut::defaultShortcut());
    EXPECT_EQ(settings.excludedApps(), defaultApps);
    EXPECT_EQ(settings.syncFolder(), QDir::homePath() + QStringLiteral("/Sync"));
}

TEST(AppSettingsTest, FirstStartHasDefaultsAndWritesNothing)
{
    const std::unique_ptr<AppSettings> settings = launch();
    expectAllDefaults(*settings);
    EXPECT_TRUE(settings->defaults().allKeys().isEmpty());
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

TEST(AppSettingsTest, TheUsersFileIsInTheConfigFolder)
{
    const std::unique_ptr<QSettings> usersFile = SettingsFile::openUsersFile();
    AppSettings settings(usersFile.get());
    EXPECT_EQ(&settings.defaults(), usersFile.get());
    EXPECT_EQ(settings.defaults().fileName().toStdString(), settingsPath().toStdString());
    settings.setSoundEffects(true);
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[General]\nsoundEffects=true\n"));
}

TEST(AppSettingsTest, AssignedValuesAreThereAtTheNextStart)
{
    const Shortcut shortcut{KeyPosition{QStringLiteral("AC08")}, Qt::ShiftModifier | Qt::ControlModifier,
                            QStringLiteral("Strg+Umschalt+K")};
    const QList<ExcludedApp> apps{{QStringLiteral("org.keepassxc.KeePassXC"), QStringLiteral("KeePassXC")}};
    {
        const std::unique_ptr<AppSettings> settings = launch();
        settings->setRetention(Retention::year);
        settings->setDirectPaste(false);
        settings->setPlainTextMode(true);
        settings->setSoundEffects(true);
        settings->setExcludeConcealed(false);
        settings->setExcludeTransient(false);
        settings->setSyncEnabled(true);
        settings->setShortcut(shortcut);
        settings->setExcludedApps(apps);
        settings->setSyncFolder(QStringLiteral("/srv/Nextcloud/Paxlet"));
    }
    rereadFileFromNowOn();
    const std::unique_ptr<AppSettings> next = launch();
    EXPECT_EQ(next->retention(), Retention::year);
    EXPECT_FALSE(next->directPaste());
    EXPECT_TRUE(next->plainTextMode());
    EXPECT_TRUE(next->soundEffects());
    EXPECT_FALSE(next->excludeConcealed());
    EXPECT_FALSE(next->excludeTransient());
    EXPECT_TRUE(next->syncEnabled());
    EXPECT_EQ(next->shortcut(), shortcut);
    EXPECT_EQ(next->excludedApps(), apps);
    EXPECT_EQ(next->syncFolder(), QStringLiteral("/srv/Nextcloud/Paxlet"));
}

TEST(AppSettingsTest, StoredFormsAreTextBoolsAndJsonData)
{
    const std::unique_ptr<AppSettings> settings = launch();
    settings->setRetention(Retention::week);
    settings->setSoundEffects(true);
    settings->setShortcut(Shortcut::defaultShortcut());
    settings->setExcludedApps({defaultApps[1]});

    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("retention=week\n"));
    EXPECT_TRUE(text.contains("soundEffects=true\n"));

    QSettings reader(settingsPath(), QSettings::IniFormat);
    EXPECT_EQ(reader.value("shortcut").typeId(), QMetaType::QByteArray);
    EXPECT_EQ(reader.value("shortcut").toByteArray(), QByteArray(R"({"carbonModifiers":2304,"display":"Strg+Alt+V","keyCode":9})"));
    EXPECT_EQ(reader.value("excludedApps").typeId(), QMetaType::QByteArray);
    EXPECT_EQ(reader.value("excludedApps").toByteArray(),
              QByteArray(R"([{"bundleID":"org.gnome.seahorse.Application","name":"Passwörter und Verschlüsselung"}])"));
}

TEST(AppSettingsTest, HandWrittenFileIsRead)
{
    QDir().mkpath(QFileInfo(settingsPath()).path());
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nretention=day\ndirectPaste=false\nplainTextMode=true\nsyncEnabled=true\n"
               "excludedApps=@ByteArray([])\ndidLaunchBefore=true\n");
    file.close();

    const std::unique_ptr<AppSettings> settings = launch();
    EXPECT_EQ(settings->retention(), Retention::day);
    EXPECT_FALSE(settings->directPaste());
    EXPECT_TRUE(settings->plainTextMode());
    EXPECT_TRUE(settings->syncEnabled());
    EXPECT_TRUE(settings->excludedApps().isEmpty()); // an empty list, not the defaults
    EXPECT_EQ(settings->shortcut(), Shortcut::defaultShortcut());
    EXPECT_EQ(settings->defaults().value("didLaunchBefore").toString(), QStringLiteral("true"));
}

// Assigning every property its current value: the value is written (over
// whatever the file held) and only that property's signal fires, once.
struct Assignment {
    const char* key;
    std::function<void(AppSettings&)> assign;
};

TEST(AppSettingsTest, AssigningTheSameValueWritesAndNotifies)
{
    const std::vector<Assignment> assignments{
        {"retention", [](AppSettings& s) { s.setRetention(s.retention()); }},
        {"directPaste", [](AppSettings& s) { s.setDirectPaste(s.directPaste()); }},
        {"plainTextMode", [](AppSettings& s) { s.setPlainTextMode(s.plainTextMode()); }},
        {"soundEffects", [](AppSettings& s) { s.setSoundEffects(s.soundEffects()); }},
        {"excludeConcealed", [](AppSettings& s) { s.setExcludeConcealed(s.excludeConcealed()); }},
        {"excludeTransient", [](AppSettings& s) { s.setExcludeTransient(s.excludeTransient()); }},
        {"syncEnabled", [](AppSettings& s) { s.setSyncEnabled(s.syncEnabled()); }},
        {"recognizeText", [](AppSettings& s) { s.setRecognizeText(s.recognizeText()); }},
        {"shortcut", [](AppSettings& s) { s.setShortcut(s.shortcut()); }},
        {"excludedApps", [](AppSettings& s) { s.setExcludedApps(s.excludedApps()); }},
        {"syncFolder", [](AppSettings& s) { s.setSyncFolder(s.syncFolder()); }},
    };
    for (const Assignment& a : assignments)
        store(a.key, QStringLiteral("banana"));

    const std::unique_ptr<AppSettings> settings = launch();
    expectAllDefaults(*settings);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const auto spy = [&](void (AppSettings::*signal)()) { spies.push_back(std::make_unique<QSignalSpy>(settings.get(), signal)); };
    spy(&AppSettings::retentionChanged);
    spy(&AppSettings::directPasteChanged);
    spy(&AppSettings::plainTextModeChanged);
    spy(&AppSettings::soundEffectsChanged);
    spy(&AppSettings::excludeConcealedChanged);
    spy(&AppSettings::excludeTransientChanged);
    spy(&AppSettings::syncEnabledChanged);
    spy(&AppSettings::recognizeTextChanged);
    spy(&AppSettings::shortcutChanged);
    spy(&AppSettings::excludedAppsChanged);
    spy(&AppSettings::syncFolderChanged);

    for (std::size_t i = 0; i < assignments.size(); ++i) {
        const Assignment& a = assignments[i];
        assignments[i].assign(*settings);
        for (std::size_t j = 0; j < spies.size(); ++j)
            EXPECT_EQ(spies[j]->count(), j <= i ? 1 : 0) << "after assigning " << a.key << ", signal " << j;
        QSettings reader(settingsPath(), QSettings::IniFormat);
        EXPECT_NE(reader.value(a.key), QVariant(QStringLiteral("banana"))) << a.key;
    }
    rereadFileFromNowOn();
    const std::unique_ptr<AppSettings> next = launch();
    expectAllDefaults(*next);
    EXPECT_EQ(next->defaults().allKeys().size(), int(assignments.size()));
}

TEST(AppSettingsTest, ChangesByOthersAreNotSeenAndAreOverwritten)
{
    const std::unique_ptr<AppSettings> settings = launch();
    const std::unique_ptr<AppSettings> other = launch();
    other->setRetention(Retention::day);
    EXPECT_EQ(settings->retention(), Retention::month);
    settings->setRetention(Retention::month);
    EXPECT_EQ(launch()->retention(), Retention::month);
}

struct BadValue {
    const char* key;
    QVariant stored;
};

void PrintTo(const BadValue& bad, std::ostream* out)
{
    QString shown = bad.stored.typeId() == QMetaType::QStringList ? bad.stored.toStringList().join(u',')
                                                                  : bad.stored.toString();
    shown.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() > 0x7e; });
    *out << bad.key << " as " << bad.stored.metaType().name() << ' ' << shown.left(40).toStdString();
}

class AppSettingsBadData : public ::testing::TestWithParam<BadValue> {};

// Unreadable values give the default without a complaint and stay stored.
TEST_P(AppSettingsBadData, FallsBackToTheDefaultAndKeepsTheValue)
{
    const BadValue& bad = GetParam();
    store(bad.key, bad.stored);
    const QVariant before = QSettings(settingsPath(), QSettings::IniFormat).value(bad.key);

    const std::unique_ptr<AppSettings> settings = launch();
    expectAllDefaults(*settings);
    EXPECT_EQ(settings->defaults().value(bad.key), before);
}

const QByteArray hugeKeyCode = R"({"keyCode":1e40,"carbonModifiers":2304,"display":"⌥⌘V"})";

INSTANTIATE_TEST_SUITE_P(Values, AppSettingsBadData, ::testing::Values(
    BadValue{"retention", QStringLiteral("banana")},
    BadValue{"retention", QStringLiteral("Week")},
    BadValue{"retention", QStringLiteral("")},
    BadValue{"retention", QByteArray("week")},
    BadValue{"retention", QStringList{"week", "day"}},
    BadValue{"retention", QString(100000, u'x')},
    BadValue{"directPaste", QStringLiteral("banana")},
    BadValue{"directPaste", 0},
    BadValue{"directPaste", QByteArray("false")},
    BadValue{"excludeConcealed", QStringLiteral("FALSE ")},
    BadValue{"excludeTransient", QStringList{"false", "false"}},
    BadValue{"plainTextMode", QStringLiteral("yes")},
    BadValue{"soundEffects", 1},
    BadValue{"syncEnabled", QStringLiteral("1")},
    BadValue{"recognizeText", QStringLiteral("no")},
    BadValue{"shortcut", QByteArray(R"({"keyCode":8,"carbonModifiers":256})")},
    BadValue{"shortcut", QByteArray("\x00\x01garbage{", 10)},
    BadValue{"shortcut", QByteArray("[]")},
    BadValue{"shortcut", hugeKeyCode},
    BadValue{"shortcut", QByteArray(R"({"keyCode":52,"carbonModifiers":256,"display":"⌘§"})")},
    BadValue{"shortcut", QByteArray(R"({"keyCode":8,"carbonModifiers":1280,"display":"⌘C"})")},
    BadValue{"shortcut", QStringLiteral(R"({"keyCode":8,"carbonModifiers":256,"display":"⌘C"})")},
    BadValue{"excludedApps", QByteArray("[{\"bundleID\":\"org.example\"}]")},
    BadValue{"excludedApps", QByteArray("{\"bundleID\":\"org.example\",\"name\":\"Example\"}")},
    BadValue{"excludedApps", QByteArray("[\"org.example\"]")},
    BadValue{"excludedApps", QByteArray("[{")},
    BadValue{"excludedApps", QStringLiteral("[]")},
    BadValue{"syncFolder", QStringLiteral("")},
    BadValue{"syncFolder", QStringLiteral("Sync")},
    BadValue{"syncFolder", QStringList{"/a", "/b"}},
    BadValue{"syncFolder", QByteArray("/srv/sync")}));

TEST(AppSettingsTest, CorruptFileGivesDefaults)
{
    QDir().mkpath(QFileInfo(settingsPath()).path());
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\xff\xfe[General\n=\n\x00\x01retention=@ByteArray(", 40));
    file.close();

    const std::unique_ptr<AppSettings> settings = launch();
    expectAllDefaults(*settings);
}

TEST(AppSettingsTest, IsExcludedMatchesBundleIdentifiersExactly)
{
    const std::unique_ptr<AppSettings> settings = launch();
    EXPECT_TRUE(settings->isExcluded(QStringLiteral("org.keepassxc.KeePassXC")));
    EXPECT_TRUE(settings->isExcluded(QStringLiteral("1password")));
    EXPECT_FALSE(settings->isExcluded(QStringLiteral("org.keepassxc.keepassxc")));
    EXPECT_FALSE(settings->isExcluded(QStringLiteral("KeePassXC")));
    EXPECT_FALSE(settings->isExcluded(QString()));

    settings->setExcludedApps({});
    EXPECT_FALSE(settings->isExcluded(QStringLiteral("org.keepassxc.KeePassXC")));
    EXPECT_TRUE(launch()->excludedApps().isEmpty());
}

} // namespace
