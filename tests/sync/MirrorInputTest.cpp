// Everything in the sync folder is written by other computers and sync
// engines: these tests feed the importer broken, foreign and hostile files.
#include "support/MirrorFixture.h"
#include "support/StoreFixture.h"

#include "BlobFolder.h"
#include "DeviceFolder.h"
#include "SyncController.h"

#include <QFile>
#include <QSettings>
#include <QTest>

namespace {

class MirrorInputTest : public MirrorFixture {
protected:
    void SetUp() override
    {
        MirrorFixture::SetUp();
        local = open(QStringLiteral("local"));
        FolderMirror::Options noCompaction = MirrorComputer::quiet();
        noCompaction.compactBytes = 64 * 1024 * 1024;
        remote = open(QStringLiteral("remote"), noCompaction);
        remote->mirror->exportNow(); // an empty snapshot; what follows goes to the journal
        write(QStringLiteral("first"));
        local->mirror->importNow();
        ASSERT_EQ(local->texts(), QStringList{QStringLiteral("first")});
        local->events.clear();
    }

    DeviceFolder remoteFolder() const { return DeviceFolder(remote->mirror->containerPath(), remote->store->deviceId()); }
    QString remoteJournal() const { return remoteFolder().journalPath(remoteFolder().generation()); }

    // The remote computer records a clip and writes it out.
    void write(const QString& text)
    {
        now = now.addSecs(1);
        remote->store->add(StoreFixture::textClip(text));
        remote->mirror->exportNow();
    }

    ClipRef writeImage(char fill)
    {
        now = now.addSecs(1);
        ClipItem::Content picture;
        picture.kind = ClipKind::image;
        picture.imageData = QByteArray(5000, fill);
        picture.contentHash = ContentHash::compute(QStringLiteral("image"), *picture.imageData);
        auto clip = std::make_shared<ClipItem>(picture);
        remote->store->add(clip);
        remote->mirror->exportNow();
        return clip;
    }

    static void append(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(bytes);
    }

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    static void put(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray lineFor(const QString& text)
    {
        const QByteArray before = read(remoteJournal());
        write(text);
        const QByteArray after = read(remoteJournal());
        put(remoteJournal(), before);
        remote->store->deleteItem(remote->store->allItems().first());
        return after.mid(before.size());
    }

    void expectLastImport(const std::optional<QString>& error)
    {
        ASSERT_FALSE(local->events.isEmpty());
        EXPECT_TRUE(local->events.last().finished);
        EXPECT_EQ(local->events.last().succeeded, !error.has_value());
        EXPECT_EQ(local->events.last().error, error);
    }

    void expectNoClipContentLogged()
    {
        for (const QString& line : std::as_const(logLines)) {
            EXPECT_TRUE(line.startsWith(QStringLiteral("Paxlet: "))) << line.toStdString();
            for (const char* text : {"first", "second", "third", "secret"})
                EXPECT_FALSE(line.contains(QLatin1String(text))) << line.toStdString();
        }
    }

    std::unique_ptr<MirrorComputer>& local = a;
    std::unique_ptr<MirrorComputer>& remote = b;
};

const QString corrupt = QStringLiteral("Ein Eintrag eines anderen Computers ist beschädigt und wurde übersprungen.");
const QString newer = QStringLiteral("Ein anderer Computer verwendet eine neuere Version von Paxlet.");
const QString blobProblem = QStringLiteral("Bild- oder RTF-Daten eines anderen Computers fehlen oder sind beschädigt.");

TEST_F(MirrorInputTest, HalfWrittenLineWaitsAndBrokenLinesAreSkipped)
{
    append(remoteJournal(), QByteArray(R"({"v":1,"entity":"ClipIt)"));
    local->mirror->importNow();
    EXPECT_EQ(local->texts(), QStringList{QStringLiteral("first")});
    EXPECT_TRUE(local->events.isEmpty()); // an incomplete last line is no error: the rest is still coming
    EXPECT_TRUE(logLines.isEmpty());

    // It never is completed: the line is broken. Lines after it are read.
    append(remoteJournal(), QByteArray("secret garbage\n") + QByteArray(JournalRecord::maxLineBytes + 10, 'x') + '\n'
                                + "[1,2]\n{\"v\":1}\n");
    write(QStringLiteral("second"));
    local->mirror->importNow();
    EXPECT_EQ(local->texts(), (QStringList{"second", "first"}));
    expectLastImport(corrupt);
    EXPECT_EQ(logLines.size(), 4);
    expectNoClipContentLogged();

    // Skipped for good: the next import reads only what is new.
    local->events.clear();
    write(QStringLiteral("third"));
    local->mirror->importNow();
    EXPECT_EQ(local->texts(), (QStringList{"third", "second", "first"}));
    expectLastImport(std::nullopt);
}

TEST_F(MirrorInputTest, LinesThatNameOtherDevicesOrUnsafeBlobsAreRefused)
{
    const QByteArray line = lineFor(QStringLiteral("secret"));
    const QByteArray remoteId = remote->store->deviceId().toUtf8();
    const QByteArray otherId = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
    QByteArray forged = QByteArray(line).replace(remoteId, otherId);
    QByteArray traversal = QByteArray(line).replace("\"imageData\":null", "\"imageData\":\"../../../../etc/passwd\"");
    QByteArray badId = QByteArray(line).replace("\"id\":\"", "\"id\":\"{");
    QByteArray textAsNumber = QByteArray(line).replace("\"text\":\"secret\"", "\"text\":7");
    ASSERT_NE(traversal, line);
    ASSERT_NE(textAsNumber, line);
    append(remoteJournal(), forged + traversal + badId + textAsNumber);
    local->mirror->importNow();
    EXPECT_EQ(local->texts(), QStringList{QStringLiteral("first")});
    expectLastImport(corrupt);
    expectNoClipContentLogged();
}

TEST_F(MirrorInputTest, NewerFormatWaitsForANewerVersionWhileLaterLinesAreApplied)
{
    QByteArray future = lineFor(QStringLiteral("secret"));
    future.replace("\"v\":1}", "\"v\":2,\"w\":\"new\"}");
    ASSERT_TRUE(future.contains("\"v\":2"));
    append(remoteJournal(), future);
    write(QStringLiteral("second"));
    for (int run = 0; run < 2; ++run) {
        local->mirror->importNow();
        EXPECT_EQ(local->texts(), (QStringList{"second", "first"}));
        expectLastImport(newer);
    }
    EXPECT_EQ(logLines.size(), 1);
    const QString position = local->store->mirrorState(QStringLiteral("position/") + remote->store->deviceId());
    EXPECT_EQ(position.section(u':', 2).toLongLong(), read(remoteJournal()).indexOf(future));
}

TEST_F(MirrorInputTest, MissingOrWrongBlobIsReportedAndAppliedOnceItIsThere)
{
    struct Row {
        const char* name;
        std::function<void(const QString& path)> damage;
    };
    const Row rows[] = {
        {"missing", [](const QString& path) { QFile::remove(path); }},
        {"other bytes", [](const QString& path) { put(path, QByteArray(5000, 'z')); }},
        {"a folder", [](const QString& path) { QFile::remove(path), QDir().mkpath(path); }},
    };
    char fill = 'a';
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        local->events.clear();
        const ClipRef image = writeImage(++fill);
        const QString blob = QDir(remoteFolder().blobsPath()).filePath(BlobFolder::nameFor(*image->imageData()));
        const QByteArray bytes = read(blob);
        row.damage(blob);
        write(QStringLiteral("after %1").arg(fill));
        local->mirror->importNow();
        EXPECT_EQ(local->texts().first(), QStringLiteral("after %1").arg(fill));
        EXPECT_EQ(local->store->allItems().size(), remote->store->allItems().size() - 1);
        expectLastImport(blobProblem);

        QDir(blob).removeRecursively();
        put(blob, bytes);
        local->mirror->importNow();
        EXPECT_EQ(local->contents(), remote->contents());
        expectLastImport(std::nullopt);
    }
    EXPECT_EQ(logLines.size(), 3);
}

TEST_F(MirrorInputTest, BlobArrivingLateIsNoErrorWithinTheGracePeriod)
{
    FolderMirror::Options patient = MirrorComputer::quiet();
    patient.blobGraceMs = 3600 * 1000;
    local->attach(syncFolder(), patient);
    const ClipRef image = writeImage('g');
    const QString blob = QDir(remoteFolder().blobsPath()).filePath(BlobFolder::nameFor(*image->imageData()));
    const QByteArray bytes = read(blob);
    QFile::remove(blob);
    local->mirror->importNow();
    ASSERT_TRUE(local->events.last().finished);
    EXPECT_FALSE(local->events.last().succeeded);
    EXPECT_FALSE(local->events.last().error);
    EXPECT_TRUE(logLines.isEmpty());
    put(blob, bytes);
    local->mirror->importNow();
    EXPECT_EQ(local->contents(), remote->contents());
}

// Only the exact names of devices, snapshots, journals and blobs are read:
// temporary files and conflict copies of Syncthing, Nextcloud/ownCloud and
// Dropbox, symbolic links and odd folder names are passed over.
TEST_F(MirrorInputTest, SyncEngineFilesAndForeignNamesAreIgnored)
{
    const QByteArray line = lineFor(QStringLiteral("secret"));
    const QFileInfo journal(remoteJournal());
    const QString base = journal.completeBaseName(); // journal-<g>
    for (const QString& name :
         {QStringLiteral(".syncthing.%1.jsonl.tmp"), QStringLiteral("%1.sync-conflict-20260315-120000-ABCDEFG.jsonl"),
          QStringLiteral(".~%1.jsonl"), QStringLiteral("%1 (conflicted copy 2026-03-15 120000).jsonl"),
          QStringLiteral("%1 (Laptop's conflicted copy 2026-03-15).jsonl"), QStringLiteral("%1.jsonl.part"),
          QStringLiteral("snapshot-99 (conflicted copy).jsonl"), QStringLiteral("snapshot-099.jsonl")})
        put(journal.dir().filePath(name.arg(base)), line);

    const QString container = local->mirror->containerPath();
    const QString stranger = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QByteArray strangerLine = QByteArray(line).replace(remote->store->deviceId().toUtf8(), stranger.toUtf8());
    for (const QString& folder : {stranger.toUpper(), QStringLiteral("{%1}").arg(stranger), QStringLiteral("..."),
                                  stranger + QStringLiteral(".sync-conflict-20260315-120000-ABCDEFG")})
        put(QDir(container).filePath(folder + QStringLiteral("/snapshot-1.jsonl")), strangerLine);
    QTemporaryDir elsewhere;
    put(elsewhere.filePath(QStringLiteral("snapshot-1.jsonl")), strangerLine);
    ASSERT_TRUE(QFile::link(elsewhere.path(), QDir(container).filePath(stranger)));

    local->mirror->importNow();
    EXPECT_EQ(local->texts(), QStringList{QStringLiteral("first")});
    EXPECT_TRUE(local->events.isEmpty());
}

TEST_F(MirrorInputTest, ReplacedJournalIsReadAgainFromTheSnapshot)
{
    write(QStringLiteral("second"));
    local->mirror->importNow();
    put(remoteJournal(), QByteArray());
    write(QStringLiteral("third"));
    local->mirror->importNow();
    EXPECT_EQ(local->texts(), (QStringList{"third", "second", "first"}));
}

// The sync folder goes away, or the own folder cannot be written: the
// problem is reported, nothing local is lost and the next export catches up.
TEST_F(MirrorInputTest, UnwritableOrVanishingFolderLosesNothing)
{
    QSignalSpy accountChanged(local->mirror.get(), &Mirror::accountChanged);
    local->mirror->exportNow();
    const QString own = local->deviceFolder();
    ASSERT_TRUE(QDir(own).removeRecursively());
    put(own, "in the way"); // a file where the folder belongs
    now = now.addSecs(1);
    local->store->add(StoreFixture::textClip(QStringLiteral("secret")));
    local->mirror->exportNow();
    expectLastImport(QStringLiteral("Der Abgleichsordner ist nicht beschreibbar."));
    ASSERT_EQ(logLines.size(), 1);
    expectNoClipContentLogged();

    ASSERT_TRUE(QDir(syncFolder()).removeRecursively());
    now = now.addSecs(1);
    local->store->add(StoreFixture::textClip(QStringLiteral("second")));
    local->events.clear();
    local->mirror->exportNow();
    local->mirror->importNow();
    EXPECT_TRUE(local->events.isEmpty());
    EXPECT_EQ(accountChanged.count(), 1);
    bool available = true;
    local->mirror->checkAccount([&](bool answer) { available = answer; });
    EXPECT_FALSE(available);

    QDir().mkpath(syncFolder());
    local->mirror->exportNow();
    expectLastImport(std::nullopt);
    EXPECT_EQ(accountChanged.count(), 2);
    MirrorComputer joining(root.filePath(QStringLiteral("joining")), syncFolder());
    joining.mirror->importNow();
    EXPECT_EQ(joining.texts(), (QStringList{"second", "secret"})); // what the local computer changed
    remote->mirror->exportNow(); // the other computer writes its own again
    joining.mirror->importNow();
    EXPECT_EQ(joining.texts(), (QStringList{"second", "secret", "first"}));
}

TEST_F(MirrorInputTest, LinkInPlaceOfTheOwnFolderIsNeverWrittenThrough)
{
    local->mirror->exportNow();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(local->deviceFolder()).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), local->deviceFolder()));
    now = now.addSecs(1);
    local->store->add(StoreFixture::textClip(QStringLiteral("secret")));
    local->mirror->exportNow();
    expectLastImport(QStringLiteral("Im Abgleichsordner steht eine Verknüpfung, wo ein Ordner sein sollte."));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// One import reads a bounded number of bytes; the rest follows right after.
TEST_F(MirrorInputTest, LargeBacklogIsReadInPortions)
{
    for (const char* text : {"second", "third", "fourth"})
        write(QString::fromLatin1(text));
    FolderMirror::Options smallPortions = MirrorComputer::quiet();
    smallPortions.maxBatchBytes = 1;
    local = open(QStringLiteral("portions"), smallPortions);
    local->mirror->importNow();
    EXPECT_LT(local->texts().size(), 4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return local->texts().size() == 4; }, 5000));
    EXPECT_EQ(local->contents(), remote->contents());
}

TEST_F(MirrorInputTest, SyncPaneShowsWhatTheMirrorDoes)
{
    QSettings defaults(root.filePath(QStringLiteral("defaults.conf")), QSettings::IniFormat);
    SyncController controller(true, &defaults);
    controller.setActiveAtLaunch(true);
    controller.setMirror(local->mirror.get());
    controller.start(local->store.get());
    for (int turn = 0; turn < 2; ++turn)
        QCoreApplication::processEvents(); // the mirror's first run and its events
    QStringList shown;
    QObject::connect(&controller, &SyncController::statusChanged,
                     [&] { shown.append(controller.status().text()); });

    append(remoteJournal(), "broken\n");
    local->mirror->importNow();
    QCoreApplication::processEvents();
    write(QStringLiteral("second"));
    local->mirror->importNow();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Wird abgeglichen …"), QStringLiteral("Fehler: ") + corrupt,
                                  QStringLiteral("Wird abgeglichen …"), QStringLiteral("Aktiv")}));
    EXPECT_TRUE(controller.lastSync());
}

} // namespace
