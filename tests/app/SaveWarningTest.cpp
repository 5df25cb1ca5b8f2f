#include "SaveWarning.h"

#include "support/FakeNotifier.h"
#include "support/StoreFixture.h"

#include <QSystemTrayIcon>

#include <sqlite3.h>

namespace {

// Makes every insert of a clip fail, or lets them through again.
void refuseInserts(const QString& path, bool refuse)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    const char* sql = refuse ? "CREATE TRIGGER refuse BEFORE INSERT ON ClipItem "
                               "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"
                             : "DROP TRIGGER refuse";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class SaveWarningTest : public StoreFixture {
protected:
    QSystemTrayIcon tray{QIcon::fromTheme(QStringLiteral("edit-paste"))};
    FakeNotifier notifier;
};

TEST_F(SaveWarningTest, WarnsInTheTrayAndNotifiesOncePerEpisode)
{
    const qint64 normalIcon = tray.icon().cacheKey();
    SaveWarning warning(*store, tray, notifier);
    EXPECT_EQ(tray.toolTip(), QStringLiteral("Paxlet"));

    refuseInserts(storePath(), true);
    addText(QStringLiteral("secret one"));
    addText(QStringLiteral("secret two"));
    const QString expected = QStringLiteral("Verlauf kann nicht gesichert werden: ") + store->saveProblem();
    EXPECT_FALSE(store->saveProblem().isEmpty());
    EXPECT_EQ(tray.toolTip(), expected);
    EXPECT_NE(tray.icon().cacheKey(), normalIcon);
    ASSERT_EQ(notifier.sent.size(), 1);
    EXPECT_EQ(notifier.sent[0].first, QStringLiteral("Verlauf kann nicht gesichert werden"));
    EXPECT_EQ(notifier.sent[0].second, store->saveProblem());
    EXPECT_FALSE(tray.toolTip().contains(QStringLiteral("secret")));

    refuseInserts(storePath(), false);
    store->save();
    EXPECT_EQ(tray.toolTip(), QStringLiteral("Paxlet"));
    EXPECT_EQ(tray.icon().cacheKey(), normalIcon);

    // The next failure is a new episode.
    refuseInserts(storePath(), true);
    addText(QStringLiteral("secret three"));
    EXPECT_EQ(notifier.sent.size(), 2);
}

// The tooltip says that recording is interrupted, beside a save problem too.
TEST_F(SaveWarningTest, SaysWhileRecordingIsInterrupted)
{
    SaveWarning warning(*store, tray, notifier);
    warning.setRecordingInterrupted(true);
    EXPECT_EQ(tray.toolTip(), QStringLiteral("Paxlet: Aufzeichnung unterbrochen"));
    refuseInserts(storePath(), true);
    addText(QStringLiteral("secret"));
    EXPECT_TRUE(tray.toolTip().startsWith(QStringLiteral("Verlauf kann nicht gesichert werden: ")));
    EXPECT_TRUE(tray.toolTip().endsWith(QStringLiteral("\nAufzeichnung unterbrochen")));
    refuseInserts(storePath(), false);
    store->save();
    warning.setRecordingInterrupted(false);
    EXPECT_EQ(tray.toolTip(), QStringLiteral("Paxlet"));
}

} // namespace
