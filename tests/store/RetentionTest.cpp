#include "Retention.h"

#include "support/StoreFixture.h"

TEST(RetentionValuesTest, RawValuesTitlesAndAges)
{
    struct Row {
        Retention retention;
        const char* raw;
        const char* title;
        std::optional<qint64> age;
    };
    const Row rows[] = {
        {Retention::day, "day", "1 Tag", 86'400},
        {Retention::week, "week", "1 Woche", 604'800},
        {Retention::month, "month", "1 Monat", 2'678'400},
        {Retention::year, "year", "1 Jahr", 31'622'400},
        {Retention::unlimited, "unlimited", "Unbegrenzt", std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(Retentions::all[i], rows[i].retention);
        EXPECT_EQ(Retentions::rawValue(rows[i].retention), QLatin1String(rows[i].raw));
        EXPECT_EQ(Retentions::title(rows[i].retention), QString::fromUtf8(rows[i].title));
        EXPECT_EQ(Retentions::maximumAgeSeconds(rows[i].retention), rows[i].age);
        EXPECT_EQ(Retentions::fromRawValue(QLatin1String(rows[i].raw)), rows[i].retention);
    }
    EXPECT_FALSE(Retentions::fromRawValue(QStringLiteral("forever")).has_value());
}

using RetentionTest = StoreFixture;

TEST_F(RetentionTest, PrunesUnpinnedClipsStrictlyOlderThanThePeriod)
{
    struct Row {
        const char* name;
        qint64 age;
        bool pinned;
        bool kept;
    };
    const Row rows[] = {
        {"a day and a second", 86'401, false, false},
        {"exactly a day", 86'400, false, true},
        {"23:59 old", 86'340, false, true},
        {"pinned, a year old", 365 * 86'400, true, true},
    };
    const BoardRef board = store->createPinboard(QStringLiteral("P"));
    for (const Row& row : rows) {
        const ClipRef clip = addText(QString::fromLatin1(row.name), row.age);
        if (row.pinned)
            clip->setPinboard(board);
    }
    store->save();

    store->applyRetention(Retention::day);
    reopen();
    for (const Row& row : rows)
        EXPECT_EQ(texts().contains(QLatin1String(row.name)), row.kept) << row.name;
}

TEST_F(RetentionTest, MonthIsAlwaysThirtyOneDays)
{
    for (int month = 1; month <= 12; ++month) {
        now = QDateTime(QDate(2026, month, 10), QTime(3, 30), Qt::UTC);
        store->clearHistory();
        addText(QStringLiteral("30 days"), 30 * 86'400);
        addText(QStringLiteral("32 days"), 32 * 86'400);
        store->applyRetention(Retention::month);
        EXPECT_EQ(texts(), QStringList{"30 days"}) << "month " << month;
    }
}

TEST_F(RetentionTest, NothingPrunedMeansNothingAnnounced)
{
    addText(QStringLiteral("ancient"), 10 * 366 * 86'400);
    addText(QStringLiteral("fresh"));
    QSignalSpy changed(store.get(), &ClipStore::clipStoreChanged);
    store->applyRetention(Retention::unlimited);
    store->applyRetention(Retention::year);
    EXPECT_EQ(changed.count(), 1);
    store->applyRetention(Retention::year);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(texts(), QStringList{"fresh"});
}

TEST_F(RetentionTest, UnpinnedClipKeepsItsAgeAndIsPrunedNextTime)
{
    const BoardRef board = store->createPinboard(QStringLiteral("P"));
    const ClipRef clip = addText(QStringLiteral("old pin"), 40 * 86'400);
    clip->setPinboard(board);
    store->save();
    store->applyRetention(Retention::month);
    EXPECT_EQ(texts(), QStringList{"old pin"});

    store->deletePinboard(board);
    store->applyRetention(Retention::month);
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(RetentionTest, ClearHistoryKeepsPinnedAndAlwaysAnnounces)
{
    const BoardRef board = store->createPinboard(QStringLiteral("P"));
    addText(QStringLiteral("pinned"))->setPinboard(board);
    addText(QStringLiteral("loose"), 1);
    store->save();

    QSignalSpy changed(store.get(), &ClipStore::clipStoreChanged);
    store->clearHistory();
    EXPECT_EQ(texts(), QStringList{"pinned"});
    store->clearHistory();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(store->pinboards().size(), 1);
}
