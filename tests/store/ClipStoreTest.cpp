#include "ClipStore.h"

#include "support/SmallDisk.h"
#include "support/SpinUntil.h"
#include "support/StoreFixture.h"
#include "support/StoreLock.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <thread>

namespace {

// Runs SQL on the store file through a second connection, as another
// process would.
void execOnFile(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The count `sql` gives to another program reading the file; -1 when the
// query fails.
int countOnFile(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* count = nullptr;
    int result = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &count, nullptr) == SQLITE_OK && sqlite3_step(count) == SQLITE_ROW)
        result = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    sqlite3_close(db);
    return result;
}

// How many clips another program reading the file sees.
int clipsOnFile(const QString& path)
{
    return countOnFile(path, "SELECT count(*) FROM ClipItem");
}

} // namespace

using ClipStoreTest = StoreFixture;

TEST_F(ClipStoreTest, ListsClipsNewestFirstAndBoardsOldestFirst)
{
    addText(QStringLiteral("old"), 300);
    addText(QStringLiteral("new"), 0);
    addText(QStringLiteral("middle"), 100);
    EXPECT_EQ(texts(), (QStringList{"new", "middle", "old"}));

    now = now.addSecs(10);
    const BoardRef second = store->createPinboard(QStringLiteral("B"));
    now = now.addSecs(-20);
    const BoardRef first = store->createPinboard(QStringLiteral("A"));
    EXPECT_EQ(store->pinboards(), (QList<BoardRef>{first, second}));
}

TEST_F(ClipStoreTest, RepeatedContentMovesExistingClipToTop)
{
    const ClipRef original = addText(QStringLiteral("same"), 600);
    addText(QStringLiteral("other"), 60);
    const BoardRef board = store->createPinboard(QStringLiteral("Arbeit"));
    original->setPinboard(board);
    store->save();

    store->add(textClip(QStringLiteral("same"), QStringLiteral("org.gnome.gedit"), QStringLiteral("Gedit")));

    const QList<ClipRef> items = store->allItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], original);
    EXPECT_EQ(original->createdAt(), now);
    EXPECT_EQ(original->pinboard(), board);
    EXPECT_EQ(original->sourceBundleID(), QStringLiteral("org.gnome.gedit"));
}

// The plain text decides what is the same clip; the rich forms are those of
// the latest copy that had any.
TEST_F(ClipStoreTest, RepeatedCopyKeepsOrTakesOverTheRichForms)
{
    const auto formatted = [](const QByteArray& html) {
        const ClipRef clip = textClip(QStringLiteral("Rechnung"));
        clip->setHtmlData(html);
        return clip;
    };
    const ClipRef original = addText(QStringLiteral("Rechnung"), 60);
    store->add(formatted("<b>Rechnung</b>"));
    ASSERT_EQ(store->allItems(), QList<ClipRef>{original});
    EXPECT_EQ(original->htmlData(), QByteArray("<b>Rechnung</b>"));

    store->add(textClip(QStringLiteral("Rechnung")));
    store->add(formatted("<i>Rechnung</i>"));
    reopen();
    const ClipRef back = store->allItems().first();
    EXPECT_EQ(back->htmlData(), QByteArray("<i>Rechnung</i>"));
    EXPECT_FALSE(back->hasRtfData());

    store->updateText(back, QStringLiteral("Rechnung 2"));
    reopen();
    EXPECT_FALSE(store->allItems().first()->hasHtmlData());
}

// Stores from before HTML was kept get the column, and a list index that
// covers it, and keep every clip.
TEST_F(ClipStoreTest, AStoreFromBeforeHtmlIsUpgradedInPlace)
{
    addText(QStringLiteral("älter"), 1);
    const ClipRef rich = textClip(QStringLiteral("reich"));
    rich->setRtfData(QByteArray("{\\rtf1 reich}"));
    store->add(rich);
    store.reset();
    execOnFile(storePath(), "DROP INDEX ClipItem_list; ALTER TABLE ClipItem DROP COLUMN recognizedText; "
                            "ALTER TABLE ClipItem DROP COLUMN recognition; ALTER TABLE ClipItem DROP COLUMN htmlData");

    reopen();
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("reich"), QStringLiteral("älter")}));
    EXPECT_EQ(store->allItems().first()->rtfData(), QByteArray("{\\rtf1 reich}"));
    store->allItems().first()->setHtmlData(QByteArray("<p>reich</p>"));
    store->save();
    reopen();
    EXPECT_EQ(store->allItems().first()->htmlData(), QByteArray("<p>reich</p>"));
    EXPECT_EQ(countOnFile(storePath(), "SELECT count(*) FROM pragma_index_info('ClipItem_list') "
                                       "WHERE name = 'htmlData'"),
              1);
}

namespace {

ClipRef imageClip(const QByteArray& png)
{
    ClipItem::Content content;
    content.kind = ClipKind::image;
    content.imageData = png;
    content.imageWidth = 640;
    content.imageHeight = 480;
    content.contentHash = ContentHash::compute(QStringLiteral("image"), png);
    return std::make_shared<ClipItem>(content);
}

// The clip of `store` with the id of `clip`.
ClipRef sameClip(ClipStore& store, const ClipRef& clip)
{
    for (const ClipRef& item : store.allItems()) {
        if (item->id() == clip->id())
            return item;
    }
    return nullptr;
}

} // namespace

// Stores from before text was recognised in images get the columns, untried,
// and keep every clip with everything it had.
TEST_F(ClipStoreTest, AStoreFromBeforeRecognitionIsUpgradedInPlace)
{
    const ClipRef rich = textClip(QStringLiteral("reich"));
    rich->setHtmlData(QByteArray("<p>reich</p>"));
    store->add(rich);
    const ClipRef image = imageClip("png");
    store->add(image);
    store.reset();
    execOnFile(storePath(), "DROP INDEX ClipItem_list; ALTER TABLE ClipItem DROP COLUMN recognizedText; "
                            "ALTER TABLE ClipItem DROP COLUMN recognition");

    reopen();
    ASSERT_EQ(store->allItems().size(), 2);
    EXPECT_EQ(sameClip(*store, image)->imageData(), QByteArray("png"));
    EXPECT_EQ(sameClip(*store, image)->recognition(), ClipItem::Recognition::untried);
    EXPECT_EQ(sameClip(*store, rich)->htmlData(), QByteArray("<p>reich</p>"));
    store->recordRecognition(sameClip(*store, image), QStringLiteral("Rechnung 4711"));
    reopen();
    EXPECT_EQ(sameClip(*store, image)->recognizedText(), QStringLiteral("Rechnung 4711"));
    EXPECT_EQ(countOnFile(storePath(), "SELECT count(*) FROM pragma_index_info('ClipItem_list') "
                                       "WHERE name IN ('recognition', 'recognizedText')"),
              1);
}

// What was recognised stays with the clip on this computer only: it is no
// change to mirror, leaves the content hash alone and goes with the clip.
TEST_F(ClipStoreTest, RecognisedTextIsKeptWithoutBeingAChangeToMirror)
{
    const ClipRef invoice = imageClip("invoice");
    const ClipRef photo = imageClip("photo");
    store->add(photo);
    store->add(invoice);
    const qint64 sequence = store->localSequence();
    QSignalSpy changed(store.get(), &ClipStore::clipStoreChanged);

    store->recordRecognition(invoice, QStringLiteral("Rechnung 4711\nBetrag 12,50"));
    store->recordRecognition(photo, QString());
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(store->localSequence(), sequence);
    EXPECT_EQ(invoice->contentHash(), ContentHash::compute(QStringLiteral("image"), "invoice"));

    reopen();
    EXPECT_EQ(sameClip(*store, invoice)->recognition(), ClipItem::Recognition::found);
    EXPECT_EQ(sameClip(*store, invoice)->recognizedText(), QStringLiteral("Rechnung 4711\nBetrag 12,50"));
    EXPECT_EQ(sameClip(*store, photo)->recognition(), ClipItem::Recognition::nothingFound);
    EXPECT_EQ(sameClip(*store, photo)->recognizedText(), std::nullopt);
    EXPECT_TRUE(store->localChangesSince(sequence).isEmpty());

    store->deleteItem(sameClip(*store, invoice));
    EXPECT_EQ(countOnFile(storePath(), "SELECT count(*) FROM ClipItem WHERE recognizedText IS NOT NULL"), 0);
}

// Another image under the same clip (a change from another computer) is
// looked at again; the text of the old one is gone. A recognition that
// meets unsaved changes of its clip is written with them.
TEST_F(ClipStoreTest, RecognitionFollowsTheClipsImage)
{
    const ClipRef image = imageClip("first");
    store->add(image);
    store->recordRecognition(image, QStringLiteral("erstes Bild"));
    image->setImageData(QByteArray("second"));
    image->setContentHash(ContentHash::compute(QStringLiteral("image"), "second"));
    EXPECT_EQ(image->recognition(), ClipItem::Recognition::untried);
    EXPECT_EQ(image->recognizedText(), std::nullopt);
    store->recordRecognition(image, QStringLiteral("zweites Bild"));
    store->save();
    reopen();
    EXPECT_EQ(store->allItems().first()->recognizedText(), QStringLiteral("zweites Bild"));

    const ClipRef changed = store->allItems().first();
    changed->setImageData(QByteArray("third"));
    changed->setContentHash(ContentHash::compute(QStringLiteral("image"), "third"));
    store->save();
    reopen();
    EXPECT_EQ(store->allItems().first()->recognition(), ClipItem::Recognition::untried);
    EXPECT_EQ(countOnFile(storePath(), "SELECT count(*) FROM ClipItem WHERE recognizedText IS NOT NULL"), 0);
}

TEST_F(ClipStoreTest, RepeatedCopyWithoutSourceKeepsStoredSource)
{
    store->add(textClip(QStringLiteral("x"), QStringLiteral("org.a"), QStringLiteral("A")));
    store->add(textClip(QStringLiteral("x"), std::nullopt, QStringLiteral("B")));
    const ClipRef clip = store->allItems().first();
    EXPECT_EQ(clip->sourceBundleID(), QStringLiteral("org.a"));
    EXPECT_EQ(clip->sourceAppName(), QStringLiteral("B"));
}

TEST_F(ClipStoreTest, EmptyHashIsNeverADuplicate)
{
    for (int i = 0; i < 2; ++i) {
        ClipItem::Content content;
        content.text = QStringLiteral("no hash");
        store->add(std::make_shared<ClipItem>(content));
    }
    store->removeDuplicates();
    EXPECT_EQ(store->allItems().size(), 2);
}

TEST_F(ClipStoreTest, EveryAddSavesAndAnnounces)
{
    QSignalSpy changed(store.get(), &ClipStore::clipStoreChanged);
    addText(QStringLiteral("a"));
    addText(QStringLiteral("a"));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(ClipStoreTest, UpdateTextWithSameTextDoesNothing)
{
    const ClipRef clip = addText(QStringLiteral("same"));
    QSignalSpy changed(store.get(), &ClipStore::clipStoreChanged);
    store->updateText(clip, QStringLiteral("same"));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ClipStoreTest, UpdateTextDropsRtfRehashesAndKeepsKind)
{
    ClipItem::Content content;
    content.kind = ClipKind::link;
    content.text = QStringLiteral("https://a.example");
    content.rtfData = QByteArrayLiteral("{\\rtf1 a}");
    content.contentHash = QStringLiteral("h");
    const auto clip = std::make_shared<ClipItem>(content);
    store->add(clip);

    store->updateText(clip, QStringLiteral("https://b.example"));
    reopen();
    const ClipRef stored = store->allItems().first();
    EXPECT_EQ(stored->kind(), ClipKind::link);
    EXPECT_FALSE(stored->hasRtfData());
    EXPECT_EQ(stored->contentHash(), ContentHash::compute(QStringLiteral("link"), "https://b.example"));
}

TEST_F(ClipStoreTest, EditedClipEqualToNewerOneIsSweptAndHandsOverItsPin)
{
    const ClipRef older = addText(QStringLiteral("draft"), 100);
    const ClipRef newer = addText(QStringLiteral("final"), 0);
    const BoardRef board = store->createPinboard(QStringLiteral("P"));
    older->setPinboard(board);
    store->save();

    store->updateText(older, QStringLiteral("final"));

    EXPECT_EQ(store->allItems(), QList<ClipRef>{newer});
    EXPECT_EQ(newer->pinboard(), board);
}

TEST_F(ClipStoreTest, SweepKeepsNewestAndMovesItToAPinnedDuplicatesBoard)
{
    // Three clips with one hash, as they may arrive from another computer.
    QList<ClipRef> clips;
    for (int age : {0, 10, 20}) {
        ClipRef clip = textClip(QStringLiteral("dup"));
        clip->setCreatedAt(now.addSecs(-age));
        clip->setContentHash(QStringLiteral("dup") + QString::number(age));
        store->add(clip);
        clip->setContentHash(QStringLiteral("same"));
        clips.append(clip);
    }
    const BoardRef board = store->createPinboard(QStringLiteral("P"));
    clips[1]->setPinboard(board);
    store->save();

    QSignalSpy changed(store.get(), &ClipStore::clipStoreChanged);
    store->removeDuplicates();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(store->allItems(), QList<ClipRef>{clips[0]});
    EXPECT_EQ(clips[0]->pinboard(), board);
    reopen();
    EXPECT_EQ(store->allItems().size(), 1);
    EXPECT_EQ(store->allItems().first()->pinboard()->id(), board->id());
}

TEST_F(ClipStoreTest, SweepWithoutDuplicatesDoesNotSave)
{
    addText(QStringLiteral("a"));
    addText(QStringLiteral("b"));
    QSignalSpy changed(store.get(), &ClipStore::clipStoreChanged);
    store->removeDuplicates();
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ClipStoreTest, NewBoardsCycleThroughPalette)
{
    QStringList colors;
    for (int i = 0; i < 9; ++i)
        colors.append(store->createPinboard(QString::number(i))->colorHex());
    EXPECT_EQ(colors.mid(0, 8), Pinboard::palette);
    EXPECT_EQ(colors[8], QStringLiteral("#FF5F57"));
    EXPECT_EQ(store->createPinboard(QStringLiteral("x"), QStringLiteral("#123456"))->colorHex(), "#123456");
}

TEST_F(ClipStoreTest, DeletingBoardReturnsItsClipsToHistory)
{
    const BoardRef board = store->createPinboard(QStringLiteral("P"));
    QList<ClipRef> pinned;
    for (int i = 0; i < 3; ++i) {
        pinned.append(addText(QString::number(i), 100 * i));
        pinned.last()->setPinboard(board);
    }
    store->save();

    store->deletePinboard(board);
    reopen();
    EXPECT_TRUE(store->pinboards().isEmpty());
    const QList<ClipRef> items = store->allItems();
    ASSERT_EQ(items.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(items[i]->pinboard());
        EXPECT_EQ(items[i]->createdAt(), now.addSecs(-100 * i));
    }
}

TEST_F(ClipStoreTest, DeleteRemovesOneClip)
{
    const ClipRef gone = addText(QStringLiteral("gone"));
    addText(QStringLiteral("stays"), 5);
    store->deleteItem(gone);
    reopen();
    EXPECT_EQ(texts(), QStringList{"stays"});
}

TEST_F(ClipStoreTest, EveryPropertyRoundTrips)
{
    const BoardRef board = store->createPinboard(QStringLiteral("Bilder"), QStringLiteral("#0A84FF"));
    ClipItem::Content content;
    content.kind = ClipKind::image;
    content.imageData = QByteArray("\x89PNG\0\1", 6);
    content.imageWidth = 640;
    content.imageHeight = 480;
    content.filePaths = {QStringLiteral("/tmp/ä b"), QStringLiteral("/x")};
    content.sourceBundleID = QStringLiteral("org.gimp.GIMP");
    content.sourceAppName = QStringLiteral("GNU Bildbearbeitung");
    content.contentHash = QStringLiteral("abc");
    const auto clip = std::make_shared<ClipItem>(content);
    clip->setPinboard(board);
    store->add(clip);

    reopen();
    const ClipRef back = store->allItems().first();
    EXPECT_EQ(back->id(), clip->id());
    EXPECT_EQ(back->createdAt(), clip->createdAt());
    EXPECT_EQ(back->kindRaw(), QStringLiteral("image"));
    EXPECT_FALSE(back->text().has_value());
    EXPECT_FALSE(back->hasRtfData());
    EXPECT_FALSE(back->hasHtmlData());
    EXPECT_EQ(back->imageData(), content.imageData);
    EXPECT_EQ(back->imageWidth(), 640);
    EXPECT_EQ(back->imageHeight(), 480);
    EXPECT_EQ(back->filePaths(), content.filePaths);
    EXPECT_EQ(back->sourceBundleID(), content.sourceBundleID);
    EXPECT_EQ(back->sourceAppName(), content.sourceAppName);
    EXPECT_EQ(back->contentHash(), QStringLiteral("abc"));
    ASSERT_TRUE(back->pinboard());
    EXPECT_EQ(back->pinboard()->name(), QStringLiteral("Bilder"));
    EXPECT_EQ(back->pinboard()->colorHex(), QStringLiteral("#0A84FF"));
    EXPECT_EQ(back->pinboard()->items(), QList<ClipItem*>{back.get()});
}

TEST_F(ClipStoreTest, UnusualTextRoundTripsUnchanged)
{
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    QString loneSurrogates = QStringLiteral("x");
    loneSurrogates.append(QChar(0xD800));
    loneSurrogates.append(QStringLiteral("y"));
    loneSurrogates.append(QChar(0xDC00));
    const QString huge(50 * 1024 * 1024, QChar(u'ß'));
    const QList<QString> samples{withNul, loneSurrogates, huge, QString()};
    for (int i = 0; i < samples.size(); ++i)
        addText(samples[i], i);

    reopen();
    const QList<ClipRef> items = store->allItems();
    ASSERT_EQ(items.size(), samples.size());
    for (int i = 0; i < samples.size(); ++i) {
        ASSERT_TRUE(items[i]->text().has_value());
        EXPECT_TRUE(*items[i]->text() == samples[i]) << "sample " << i;
    }
}

// Stored texts are read from the file when asked for, whatever their length
// or content; writing the row again for another change must keep them.
TEST_F(ClipStoreTest, LongTextsComeBackWholeThroughEveryOtherChange)
{
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QStringList samples{QString(300, u'a'), QString(301, u'b'), smiley.repeated(150), smiley.repeated(151),
                              QString(100000, u'\u00FC') + QChar(0) + QStringLiteral("Ende")};
    for (int i = 0; i < samples.size(); ++i)
        addText(samples[i], samples.size() - i);
    QStringList newestFirst = samples;
    std::reverse(newestFirst.begin(), newestFirst.end());
    EXPECT_EQ(texts(), newestFirst) << "after the save that stored them";

    // Changes of other fields write the row again; its text must stay.
    reopen();
    const BoardRef board = store->createPinboard(QStringLiteral("Lang"));
    for (const ClipRef& clip : store->allItems()) {
        clip->setPinboard(board);
        clip->setSourceAppName(QStringLiteral("Texteditor"));
    }
    store->save();
    EXPECT_EQ(texts(), newestFirst);
    reopen();
    EXPECT_EQ(texts(), newestFirst);

    // Copying a long text again moves its clip to the top, text and all.
    addText(samples[3]);
    EXPECT_EQ(texts().first(), samples[3]);
    EXPECT_EQ(texts().size(), samples.size());

    const ClipRef edited = store->allItems().last();
    store->updateText(edited, QString(300, u'e'));
    reopen();
    EXPECT_EQ(texts().last(), QString(300, u'e'));
}

TEST_F(ClipStoreTest, StoredTextsAreNotHeldInMemory)
{
    addText(QStringLiteral("kurz"), 1);
    addText(QString(5000, u'l'));
    const QStringList changed{QStringLiteral("anderswo geändert"), QStringLiteral("anderswo geändert")};
    execOnFile(storePath(), "UPDATE ClipItem SET text = 'anderswo geändert'");
    EXPECT_EQ(texts(), changed) << "clips added in this run";
    reopen();
    EXPECT_EQ(texts(), changed) << "clips read back";
}

// Stores made before the clips were listed from an index get it once, and
// keep every clip.
TEST_F(ClipStoreTest, AStoreWithoutTheListIndexGetsItOnOpening)
{
    addText(QStringLiteral("älter"), 1);
    addText(QString(4000, u'n'));
    store.reset();
    execOnFile(storePath(), "DROP INDEX ClipItem_list");

    reopen();
    EXPECT_EQ(texts(), (QStringList{QString(4000, u'n'), QStringLiteral("älter")}));
    EXPECT_EQ(countOnFile(storePath(), "SELECT count(*) FROM sqlite_master WHERE name = 'ClipItem_list'"), 1);
}

TEST_F(ClipStoreTest, ImageBytesAreReadOnlyWhenAsked)
{
    ClipItem::Content content;
    content.kind = ClipKind::image;
    content.imageData = QByteArray(30 * 1024 * 1024, 'x');
    content.contentHash = QStringLiteral("big");
    store->add(std::make_shared<ClipItem>(content));
    reopen();

    // With the bytes gone from the file after opening, a clip that had
    // loaded them would still hold them.
    execOnFile(storePath(), "DELETE FROM ExternalData");
    const ClipRef clip = store->allItems().first();
    EXPECT_TRUE(clip->hasImageData());
    EXPECT_FALSE(clip->imageData().has_value());
}

TEST_F(ClipStoreTest, FailedSaveIsLoggedAnnouncedAndKeptPending)
{
    execOnFile(storePath(), "CREATE TRIGGER refuse BEFORE INSERT ON ClipItem "
                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    QSignalSpy changed(store.get(), &ClipStore::clipStoreChanged);
    addText(QStringLiteral("secret text"));
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_TRUE(logLines[0].startsWith(QStringLiteral("Paxlet: Speichern fehlgeschlagen: ")));
    EXPECT_FALSE(logLines[0].contains(QStringLiteral("secret")));

    execOnFile(storePath(), "DROP TRIGGER refuse");
    store->save();
    reopen();
    EXPECT_EQ(texts(), QStringList{"secret text"});
}

TEST_F(ClipStoreTest, SaveThatMeetsALockStaysPendingAndGoesThroughOnceItIsReleased)
{
    addText(QStringLiteral("before"), 10);
    QSignalSpy changed(store.get(), &ClipStore::clipStoreChanged);
    {
        StoreLock lock(storePath(), StoreLock::Kind::writing);
        addText(QStringLiteral("while locked"));
        EXPECT_EQ(changed.count(), 1);
        // Tried again and again while the lock lasts, logged once.
        QTest::qWait(3 * ClipStore::firstSaveRetryMs);
        EXPECT_EQ(clipsOnFile(storePath()), 1);
        ASSERT_EQ(logLines.size(), 1);
        EXPECT_TRUE(logLines[0].startsWith(QStringLiteral("Paxlet: Speichern fehlgeschlagen: ")));
    }
    // Nothing else saves: the store tries again by itself.
    EXPECT_TRUE(spinUntil([&] { return clipsOnFile(storePath()) == 2; }, 4 * ClipStore::lastSaveRetryMs));
    EXPECT_GE(changed.count(), 2);
    const int announced = changed.count();
    QTest::qWait(2 * ClipStore::firstSaveRetryMs);
    EXPECT_EQ(changed.count(), announced) << "kept trying after the save went through";
    reopen();
    EXPECT_EQ(texts(), (QStringList{"while locked", "before"}));
}

TEST_F(ClipStoreTest, CommittedPagesAreCopiedIntoTheStoreFileInTheBackground)
{
    const qint64 before = QFileInfo(storePath()).size();
    constexpr int images = 6;
    for (int i = 0; i < images; ++i) {
        ClipItem::Content content;
        content.kind = ClipKind::image;
        content.imageData = QByteArray(1 << 20, char('a' + i));
        content.contentHash = ContentHash::compute(QStringLiteral("image"), *content.imageData);
        store->add(std::make_shared<ClipItem>(content));
    }
    EXPECT_TRUE(spinUntil([&] { return QFileInfo(storePath()).size() > before + (images - 2) * (1 << 20); }, 10000))
        << "the log was never copied into the file";
    reopen();
    QSet<QByteArray> read;
    for (const ClipRef& clip : store->allItems())
        read.insert(clip->imageData().value_or(QByteArray()));
    EXPECT_EQ(read.size(), images);
    EXPECT_TRUE(read.contains(QByteArray(1 << 20, 'f')));
}

TEST_F(ClipStoreTest, SaveBeforeExitWaitsForALockReleasedWithinTheBound)
{
    StoreLock lock(storePath(), StoreLock::Kind::writing);
    addText(QStringLiteral("last copy"));
    std::thread release([&lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(ClipStore::openBusyBoundMs / 4));
        lock.release();
    });
    store->saveBeforeExit();
    release.join();
    EXPECT_EQ(clipsOnFile(storePath()), 1);
}

// A store on a disk of its own that the test fills up and frees again.
class ClipStoreFullDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!disk.mounted())
            GTEST_SKIP() << "mounting a small disk needs root";
        SystemLog::setSink([this](const QString& line) { logLines.append(line); });
        open();
    }

    void TearDown() override
    {
        store.reset();
        SystemLog::setSink({});
    }

    void open() { store = std::make_unique<ClipStore>(std::nullopt, disk.filePath(QStringLiteral("store"))); }

    // As another program leaves the file when it closes it last: the log
    // merged into the file and the files beside it gone.
    void closeCleanly() { execOnFile(disk.filePath(QStringLiteral("store/Paxlet.store")), "SELECT count(*) FROM ClipItem"); }

    // The texts the file holds, read by a fresh store once there is room.
    QStringList textsOnFile()
    {
        store.reset();
        open();
        return StoreFixture::textsOf(*store);
    }

    SmallDisk disk;
    QStringList logLines;
    std::unique_ptr<ClipStore> store;
};

TEST_F(ClipStoreFullDiskTest, SavesOnAFullDiskAreReportedOnceAndGoThroughWhenRoomReturns)
{
    store->add(StoreFixture::textClip(QStringLiteral("before")));
    QSignalSpy problem(store.get(), &ClipStore::saveProblemChanged);
    disk.fill();
    for (const char* text : {"first while full", "second while full"})
        store->add(StoreFixture::textClip(QString::fromLatin1(text) + QString(20000, u'.')));

    EXPECT_EQ(problem.count(), 1);
    EXPECT_EQ(store->saveProblem(), QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei."));
    EXPECT_EQ(logLines.size(), 1);
    EXPECT_EQ(store->allItems().size(), 3) << "recorded clips are kept in memory";

    disk.free();
    store->save();
    EXPECT_EQ(problem.count(), 2);
    EXPECT_TRUE(store->saveProblem().isEmpty());
    EXPECT_EQ(textsOnFile().size(), 3);
}

TEST_F(ClipStoreFullDiskTest, AStoreOnAFullDiskOpensForReadingAndBecomesWritableWithRoom)
{
    store->add(StoreFixture::textClip(QStringLiteral("kept")));
    store.reset();
    closeCleanly();
    disk.fill();

    open();
    EXPECT_TRUE(store->isReadOnly());
    EXPECT_TRUE(store->saveProblem().startsWith(QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.")));
    EXPECT_TRUE(store->saveProblem().contains(QStringLiteral("nur zum Lesen")));
    ASSERT_EQ(store->allItems().size(), 1);
    EXPECT_EQ(store->allItems().first()->text(), QStringLiteral("kept"));
    store->add(StoreFixture::textClip(QStringLiteral("while read-only")));
    EXPECT_TRUE(store->isReadOnly());

    disk.free();
    store->save();
    EXPECT_FALSE(store->isReadOnly());
    EXPECT_TRUE(store->saveProblem().isEmpty());
    EXPECT_EQ(textsOnFile(), (QStringList{"while read-only", "kept"}));
}

TEST_F(ClipStoreFullDiskTest, ImagesAndLongTextsSavedBeforeStayReadableAfterTheStoreBecameWritable)
{
    ClipItem::Content content;
    content.kind = ClipKind::image;
    content.imageData = QByteArray(5000, 'p');
    content.contentHash = ContentHash::compute(QStringLiteral("image"), *content.imageData);
    store->add(std::make_shared<ClipItem>(content));
    const QString longText(3000, u'T');
    store->add(StoreFixture::textClip(longText));
    store.reset();
    closeCleanly();
    disk.fill();
    open();
    disk.free();
    store->add(StoreFixture::textClip(QStringLiteral("after")));
    ASSERT_FALSE(store->isReadOnly());
    // Found by kind: clips saved within the same millisecond keep no order.
    QStringList texts;
    for (const ClipRef& clip : store->allItems()) {
        if (clip->kind() == ClipKind::image)
            EXPECT_EQ(clip->imageData(), content.imageData);
        else
            texts.append(clip->text().value_or(QString()));
    }
    EXPECT_TRUE(texts.contains(longText));
    EXPECT_EQ(texts.size(), 2);
}
