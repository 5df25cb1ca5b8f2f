// Two computers in one process, each with its own store and mirror, sharing
// one sync folder.
#include "support/MirrorFixture.h"
#include "support/StoreFixture.h"

#include "DeviceFolder.h"

#include <QCryptographicHash>
#include <QDirIterator>

#include <functional>
#include <ostream>

namespace {

class MirrorPairTest : public MirrorFixture {
protected:
    void SetUp() override
    {
        MirrorFixture::SetUp();
        a = open(QStringLiteral("a"));
        b = open(QStringLiteral("b"));
    }

    // Both write what changed, then both read what the other wrote.
    void exchange()
    {
        for (MirrorComputer* computer : {a.get(), b.get()})
            computer->mirror->exportNow();
        for (MirrorComputer* computer : {a.get(), b.get()})
            computer->importNow();
    }

    ClipRef add(MirrorComputer& computer, const QString& text, qint64 secondsAgo = 0)
    {
        const QDateTime saved = now;
        now = now.addSecs(-secondsAgo);
        ClipRef clip = StoreFixture::textClip(text, QStringLiteral("org.example.editor"), QStringLiteral("Editor"));
        computer.store->add(clip);
        now = saved;
        return clip;
    }

    static ClipRef find(MirrorComputer& computer, const QString& text)
    {
        for (const ClipRef& clip : computer.store->allItems()) {
            if (clip->text() == text)
                return clip;
        }
        return nullptr;
    }

    static BoardRef board(MirrorComputer& computer, const QString& name)
    {
        for (const BoardRef& board : computer.store->pinboards()) {
            if (board->name() == name)
                return board;
        }
        return nullptr;
    }

    // Every file below `folder`, read as bytes.
    static QByteArray filesBelow(const QString& folder)
    {
        QByteArray all;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            file.open(QIODevice::ReadOnly);
            all += file.readAll();
        }
        return all;
    }

};

struct Scenario {
    const char* name;
    std::function<void(MirrorPairTest&, MirrorComputer&)> act;
    std::function<void(MirrorComputer&)> check;
};

void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class MirrorScenarioTest : public MirrorPairTest, public ::testing::WithParamInterface<Scenario> {
public:
    using MirrorPairTest::add;
    using MirrorPairTest::board;
    using MirrorPairTest::find;
};

// The history both computers start from: two old clips (one pinned), a text
// with RTF and HTML, and an image.
TEST_P(MirrorScenarioTest, ChangeOnOneComputerAppearsOnTheOther)
{
    const BoardRef lists = a->store->createPinboard(QStringLiteral("Listen"));
    add(*a, QStringLiteral("old"), 2 * 86400);
    add(*a, QStringLiteral("pinned old"), 3 * 86400)->setPinboard(lists);
    ClipItem::Content rich;
    rich.text = QStringLiteral("alpha");
    rich.rtfData = QByteArray("{\\rtf1 alpha}");
    rich.htmlData = QByteArray("<b>alpha</b>");
    rich.contentHash = ContentHash::compute(QStringLiteral("text"), "alpha");
    a->store->add(std::make_shared<ClipItem>(rich));
    now = now.addSecs(1);
    ClipItem::Content picture;
    picture.kind = ClipKind::image;
    picture.imageData = QByteArray(300000, '\x89');
    picture.imageWidth = 640;
    picture.imageHeight = 480;
    picture.contentHash = ContentHash::compute(QStringLiteral("image"), *picture.imageData);
    a->store->add(std::make_shared<ClipItem>(picture));
    exchange();
    ASSERT_EQ(b->contents(), a->contents());
    ASSERT_EQ(b->texts().size(), 4);

    now = now.addSecs(60);
    GetParam().act(*this, *a);
    exchange();
    EXPECT_EQ(b->contents(), a->contents());
    GetParam().check(*b);
    EXPECT_GT(b->remoteChanges, 0);
}

INSTANTIATE_TEST_SUITE_P(Edits, MirrorScenarioTest, ::testing::Values(
    Scenario{"add",
             [](MirrorPairTest&, MirrorComputer& a) { a.store->add(StoreFixture::textClip(QStringLiteral("gamma"))); },
             [](MirrorComputer& b) { EXPECT_EQ(b.texts().first(), QStringLiteral("gamma")); }},
    Scenario{"fold",
             [](MirrorPairTest&, MirrorComputer& a) { a.store->add(StoreFixture::textClip(QStringLiteral("old"))); },
             [](MirrorComputer& b) {
                 EXPECT_EQ(b.texts().first(), QStringLiteral("old"));
                 EXPECT_EQ(b.texts().count(QStringLiteral("old")), 1);
             }},
    Scenario{"pin",
             [](MirrorPairTest&, MirrorComputer& a) {
                 const BoardRef work = a.store->createPinboard(QStringLiteral("Arbeit"));
                 MirrorScenarioTest::find(a, QStringLiteral("alpha"))->setPinboard(work);
                 a.store->save();
             },
             [](MirrorComputer& b) {
                 EXPECT_EQ(MirrorScenarioTest::find(b, QStringLiteral("alpha"))->pinboard(),
                           MirrorScenarioTest::board(b, QStringLiteral("Arbeit")));
             }},
    Scenario{"rename",
             [](MirrorPairTest&, MirrorComputer& a) {
                 MirrorScenarioTest::board(a, QStringLiteral("Listen"))->setName(QStringLiteral("Privat"));
                 a.store->save();
             },
             [](MirrorComputer& b) { EXPECT_TRUE(MirrorScenarioTest::board(b, QStringLiteral("Privat"))); }},
    Scenario{"recolour",
             [](MirrorPairTest&, MirrorComputer& a) {
                 MirrorScenarioTest::board(a, QStringLiteral("Listen"))->setColorHex(QStringLiteral("#28C840"));
                 a.store->save();
             },
             [](MirrorComputer& b) {
                 EXPECT_EQ(MirrorScenarioTest::board(b, QStringLiteral("Listen"))->colorHex(), QStringLiteral("#28C840"));
             }},
    Scenario{"edit text",
             [](MirrorPairTest&, MirrorComputer& a) {
                 a.store->updateText(MirrorScenarioTest::find(a, QStringLiteral("alpha")), QStringLiteral("alpha 2"));
             },
             [](MirrorComputer& b) {
                 const ClipRef edited = MirrorScenarioTest::find(b, QStringLiteral("alpha 2"));
                 ASSERT_TRUE(edited);
                 EXPECT_FALSE(edited->hasRtfData());
                 EXPECT_FALSE(edited->hasHtmlData());
             }},
    Scenario{"delete",
             [](MirrorPairTest&, MirrorComputer& a) { a.store->deleteItem(MirrorScenarioTest::find(a, QStringLiteral("alpha"))); },
             [](MirrorComputer& b) { EXPECT_FALSE(b.texts().contains(QStringLiteral("alpha"))); }},
    Scenario{"retention",
             [](MirrorPairTest&, MirrorComputer& a) { a.store->applyRetention(Retention::day); },
             [](MirrorComputer& b) {
                 EXPECT_FALSE(b.texts().contains(QStringLiteral("old")));
                 EXPECT_TRUE(b.texts().contains(QStringLiteral("pinned old")));
             }},
    Scenario{"clear history",
             [](MirrorPairTest&, MirrorComputer& a) { a.store->clearHistory(); },
             [](MirrorComputer& b) { EXPECT_EQ(b.texts(), QStringList{QStringLiteral("pinned old")}); }},
    Scenario{"delete pinboard",
             [](MirrorPairTest&, MirrorComputer& a) {
                 a.store->deletePinboard(MirrorScenarioTest::board(a, QStringLiteral("Listen")));
             },
             [](MirrorComputer& b) {
                 EXPECT_TRUE(b.store->pinboards().isEmpty());
                 EXPECT_FALSE(MirrorScenarioTest::find(b, QStringLiteral("pinned old"))->pinboard());
             }}),
    [](const ::testing::TestParamInfo<Scenario>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Both computers change the same record before they see each other's change.
TEST_F(MirrorPairTest, ConcurrentEditsResolveTheSameWayOnBoth)
{
    struct Row {
        const char* name;
        int aSeconds;
        int bSeconds;
    };
    const QString greater = std::max(a->store->deviceId(), b->store->deviceId());
    const Row rows[] = {{"b later", 1, 2}, {"a later", 2, 1}, {"same millisecond", 1, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        a->store->createPinboard(name);
        add(*a, name);
        exchange();
        const QDateTime start = now;
        const BoardRef boardA = board(*a, name);
        const BoardRef boardB = board(*b, name);
        now = start.addSecs(row.aSeconds);
        boardA->setName(name + QStringLiteral(" A"));
        a->store->save();
        a->store->updateText(find(*a, name), name + QStringLiteral(" text A"));
        now = start.addSecs(row.bSeconds);
        boardB->setName(name + QStringLiteral(" B"));
        b->store->save();
        find(*b, name)->setPinboard(boardB);
        b->store->save();
        now = start.addSecs(10);
        exchange();

        const bool aWins = row.aSeconds > row.bSeconds
                           || (row.aSeconds == row.bSeconds && greater == a->store->deviceId());
        EXPECT_EQ(a->contents(), b->contents());
        EXPECT_EQ(boardA->name(), name + (aWins ? QStringLiteral(" A") : QStringLiteral(" B")));
        EXPECT_EQ(boardB->name(), boardA->name());
        EXPECT_EQ(bool(find(*b, name + QStringLiteral(" text A"))), aWins);
        now = start.addSecs(20);
    }
}

TEST_F(MirrorPairTest, ChangesArriveThroughTheIdentityMapAndTheStoreAnnouncement)
{
    add(*a, QStringLiteral("first"));
    exchange();
    const ClipRef onB = find(*b, QStringLiteral("first"));
    ASSERT_TRUE(onB);
    QSignalSpy changed(b->store.get(), &ClipStore::clipStoreChanged);
    QSignalSpy local(b->store.get(), &ClipStore::localChangesCommitted);
    b->events.clear();
    now = now.addSecs(5);
    const BoardRef board = a->store->createPinboard(QStringLiteral("Arbeit"));
    find(*a, QStringLiteral("first"))->setPinboard(board);
    a->store->save();
    exchange();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(local.count(), 0);
    EXPECT_EQ(onB->pinboard()->name(), QStringLiteral("Arbeit")); // the same object, updated
    EXPECT_EQ(b->events.size(), 2); // the import: started, ended
    EXPECT_TRUE(b->events.last().finished && b->events.last().succeeded);
}

TEST_F(MirrorPairTest, OnlyOwnChangesAreWrittenToTheOwnFolder)
{
    const ClipRef clip = add(*a, QStringLiteral("from a"));
    exchange();
    b->store->add(StoreFixture::textClip(QStringLiteral("from b")));
    exchange();
    const QByteArray bFiles = b->openedLines();
    EXPECT_FALSE(bFiles.contains(clip->id().toString(QUuid::WithoutBraces).toUtf8()));
    EXPECT_FALSE(bFiles.contains(a->store->deviceId().toUtf8()));
    EXPECT_TRUE(bFiles.contains("from b"));
    EXPECT_EQ(a->texts(), (QStringList{"from b", "from a"}));
}

TEST_F(MirrorPairTest, NothingIsAppliedTwiceAfterARestart)
{
    add(*a, QStringLiteral("one"));
    add(*a, QStringLiteral("two"));
    exchange();
    const std::string before = b->contents();
    b = std::make_unique<MirrorComputer>(root.filePath(QStringLiteral("b")), syncFolder());
    b->mirror->exportNow(); // a new run writes its own folder anew
    b->events.clear();
    QSignalSpy changed(b->store.get(), &ClipStore::clipStoreChanged);
    b->importNow();
    EXPECT_EQ(b->contents(), before);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(b->events.isEmpty());
}

TEST_F(MirrorPairTest, ChangesMadeWithoutMirroringAreWrittenAtTheNextStart)
{
    add(*a, QStringLiteral("mirrored"));
    exchange();
    a->mirror.reset();
    now = now.addSecs(5);
    add(*a, QStringLiteral("made offline"));
    a->store->deleteItem(find(*a, QStringLiteral("mirrored")));
    a->attach(syncFolder());
    exchange();
    EXPECT_EQ(b->texts(), QStringList{QStringLiteral("made offline")});
}

// After the own folder is lost, or with the journal compacted after every
// export, a computer that joins later still gets the whole history, and the
// folder holds one snapshot and only the blobs still used.
TEST_F(MirrorPairTest, NewComputerGetsEverythingFromSnapshots)
{
    for (const bool compactAlways : {false, true}) {
        SCOPED_TRACE(compactAlways ? "compacting after every export" : "own folder lost");
        const QString run = compactAlways ? QStringLiteral("compacting/") : QStringLiteral("lost/");
        FolderMirror::Options options = MirrorComputer::quiet();
        options.compactBytes = compactAlways ? 0 : 1024 * 1024;
        a = std::make_unique<MirrorComputer>(root.filePath(run + "a"), root.filePath(run + "Sync"), options);
        b = std::make_unique<MirrorComputer>(root.filePath(run + "b"), root.filePath(run + "Sync"), options);
        QDir().mkpath(root.filePath(run + "Sync"));

        const BoardRef board = a->store->createPinboard(QStringLiteral("Arbeit"));
        add(*a, QStringLiteral("pinned"))->setPinboard(board);
        a->store->save();
        now = now.addSecs(1);
        ClipRef image;
        for (const char fill : {'p', 'q'}) {
            ClipItem::Content picture;
            picture.kind = ClipKind::image;
            picture.imageData = QByteArray(1000, fill);
            picture.contentHash = ContentHash::compute(QStringLiteral("image"), *picture.imageData);
            image = std::make_shared<ClipItem>(picture);
            a->store->add(image);
            now = now.addSecs(1);
        }
        add(*b, QStringLiteral("from b"));
        exchange();
        a->store->deleteItem(image); // the second one
        a->store->deleteItem(find(*a, QStringLiteral("from b")));
        exchange();
        if (!compactAlways) {
            ASSERT_TRUE(QDir(a->deviceFolder()).removeRecursively());
        }
        a->mirror->exportNow();

        const DeviceFolder folder(a->mirror->containerPath(), a->store->deviceId());
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2); // the snapshot and its head
        EXPECT_EQ(QDir(folder.blobsPath()).entryList(QDir::Files).size(), 1);

        MirrorComputer c(root.filePath(run + "c"), root.filePath(run + "Sync"), options);
        c.importNow();
        EXPECT_EQ(c.contents(), a->contents());
        EXPECT_EQ(c.contents(), b->contents());
        EXPECT_EQ(c.texts(), (QStringList{QString(), QStringLiteral("pinned")}));
    }
}

// The sync folder lies on someone else's server: no text, name, digest or
// size of a clip can be read from it, only from the other computer's store.
TEST_F(MirrorPairTest, SyncFolderHoldsOnlyCiphertext)
{
    const BoardRef board = a->store->createPinboard(QStringLiteral("Geheimprojekt"));
    add(*a, QStringLiteral("secret short"))->setPinboard(board);
    a->store->save();
    const QString longText = QString(1536 * 1024, u'g') + QStringLiteral(" secret long");
    now = now.addSecs(1);
    add(*a, longText);
    ClipItem::Content picture;
    picture.kind = ClipKind::image;
    picture.imageData = QByteArray("PNG secret image ") + QByteArray(3000, 'i');
    picture.contentHash = ContentHash::compute(QStringLiteral("image"), *picture.imageData);
    const auto image = std::make_shared<ClipItem>(picture);
    now = now.addSecs(1);
    a->store->add(image);
    now = now.addSecs(1);
    add(*b, QStringLiteral("secret from b"));
    exchange();
    ASSERT_EQ(b->contents(), a->contents());

    const QByteArray all = filesBelow(syncFolder());
    for (const QByteArray& plain :
         {QByteArray("secret"), QByteArray("Geheimprojekt"), QByteArray("org.example.editor"), QByteArray("gggggggg"),
          QByteArray("iiiiiiii"), image->contentHash().toLatin1(),
          QCryptographicHash::hash(*picture.imageData, QCryptographicHash::Sha256).toHex(),
          image->id().toString(QUuid::WithoutBraces).toLatin1()})
        EXPECT_FALSE(all.contains(plain)) << plain.left(40).toStdString();
    // Short texts of different lengths seal to lines of one length.
    const QList<QByteArray> lines = filesBelow(b->deviceFolder()).split('\n');
    ASSERT_GE(lines.size(), 2);
    now = now.addSecs(1);
    add(*b, QStringLiteral("a much longer text than the one before, still short"));
    b->mirror->exportNow();
    const QList<QByteArray> after = filesBelow(b->deviceFolder()).split('\n');
    EXPECT_EQ(after[after.size() - 2].size(), lines[0].size());
}

} // namespace
