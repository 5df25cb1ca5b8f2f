// Everything in the sync folder is written by other computers and sync
// engines: these tests feed the importer broken, foreign and hostile files.
#include "support/MirrorFixture.h"
#include "support/StoreFixture.h"

#include "BlobFolder.h"
#include "DeviceFolder.h"
#include "DeviceHead.h"
#include "FolderKeyFile.h"
#include "JournalImporter.h"
#include "SealedLine.h"
#include "SyncController.h"
#include "SyncKey.h"
#include "SyncPassword.h"

#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <functional>

#include <sys/stat.h>
#include <sys/time.h>

namespace {

class MirrorInputTest : public MirrorFixture {
protected:
    void SetUp() override
    {
        MirrorFixture::SetUp();
        openReaderAndQuietWriter();
        remote->mirror->exportNow(); // an empty snapshot; what follows goes to the journal
        write(QStringLiteral("first"));
        local->importNow();
        ASSERT_EQ(local->texts(), QStringList{QStringLiteral("first")});
        local->finishPending();
        local->events.clear();
    }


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

    // Record lines sealed as the remote computer seals them, added to the
    // end of its file at `path`.
    void appendSealed(const QString& path, const QByteArray& lines)
    {
        QByteArray sealed;
        const qint64 start = QFileInfo(path).size();
        for (const QByteArray& line : lines.split('\n')) {
            if (line.isEmpty())
                continue;
            const qint64 offset = start + sealed.size();
            sealed += SealedLine::seal(*MirrorComputer::testKey(), remote->store->deviceId(),
                                       QFileInfo(path).fileName(), offset, line);
        }
        append(path, sealed);
    }

    static QString blobName(const ClipRef& clip) { return MirrorComputer::testKey()->blobName(*clip->imageData()); }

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

    // A line as the remote computer writes it, for a clip it does not hold.
    QByteArray lineFor(const QString& text, const QDateTime& at = QDateTime())
    {
        const ClipRef clip = StoreFixture::textClip(text);
        if (!at.isValid())
            now = now.addSecs(1);
        const qint64 time = (at.isValid() ? at : now).toMSecsSinceEpoch();
        ++crafted;
        clip->setCreatedAt(QDateTime::fromMSecsSinceEpoch(time, Qt::UTC));
        const LocalChange change{RecordType::clip, clip->id(), {time, remote->store->deviceId()},
                                 1000 + crafted, clip, nullptr};
        return JournalRecord::line(change, {}) + '\n';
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

    // What this process has read from files so far.
    static qint64 bytesRead()
    {
        QFile io(QStringLiteral("/proc/self/io"));
        if (!io.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : io.readAll().split('\n')) {
            if (line.startsWith("rchar:"))
                return line.mid(6).trimmed().toLongLong();
        }
        return -1;
    }

    QString positionOf(const QString& device) const
    {
        return local->store->mirrorState(QStringLiteral("position/") + device);
    }

    int crafted = 0;
    std::unique_ptr<MirrorComputer>& local = a;
    std::unique_ptr<MirrorComputer>& remote = b;
};

const QString corrupt = QStringLiteral("Ein Eintrag eines anderen Computers ist beschädigt und wurde übersprungen.");
const QString newer = QStringLiteral("Ein anderer Computer verwendet eine neuere Version von Paxlet.");
const QString blobProblem = QStringLiteral("Bild- oder RTF-Daten eines anderen Computers fehlen oder sind beschädigt.");
const QString cut = QStringLiteral("Eine Datei eines anderen Computers ist kürzer, als er sie geschrieben hat; ihr "
                                   "fehlen Einträge, bis sie wieder vollständig ist.");
const QString older = QStringLiteral("Im Ordner eines anderen Computers liegt ein älterer Stand, als schon gelesen "
                                     "wurde; er wird nicht übernommen, bis dieser Computer wieder schreibt.");
const QString notGenuine =
    QStringLiteral("Ein Eintrag eines anderen Computers ließ sich nicht als echt bestätigen und wurde übersprungen.");

TEST_F(MirrorInputTest, HalfWrittenLineWaitsAndBrokenLinesAreSkipped)
{
    append(writerJournal(), QByteArray(R"({"v":1,"entity":"ClipIt)"));
    local->importNow();
    EXPECT_EQ(local->texts(), QStringList{QStringLiteral("first")});
    EXPECT_TRUE(local->events.isEmpty()); // an incomplete last line is no error: the rest is still coming
    EXPECT_TRUE(logLines.isEmpty());

    // It never is completed: the line is broken. Lines after it are read.
    append(writerJournal(), QByteArray("secret garbage\n") + QByteArray(2 * JournalRecord::maxLineBytes, 'x') + '\n'
                                + "[1,2]\n{\"v\":1}\n");
    appendSealed(writerJournal(), lineFor(QStringLiteral("second")));
    local->importNow();
    EXPECT_EQ(local->texts(), (QStringList{"second", "first"}));
    expectLastImport(corrupt);
    EXPECT_EQ(logLines.size(), 2); // three broken lines and one of an older version
    expectNoClipContentLogged();

    // Skipped for good. The remote computer, finding its journal not as it
    // wrote it, starts a new generation without the broken lines.
    local->events.clear();
    write(QStringLiteral("third"));
    local->importNow();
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
    appendSealed(writerJournal(), forged + traversal + badId + textAsNumber);
    local->importNow();
    EXPECT_EQ(local->texts(), QStringList{QStringLiteral("first")});
    expectLastImport(corrupt);
    expectNoClipContentLogged();
}

TEST_F(MirrorInputTest, NewerFormatWaitsForANewerVersionWhileLaterLinesAreApplied)
{
    const QByteArray future = R"({"v":4,"key":"0123456789abcdef","w":"new"})" "\n";
    const qint64 futureAt = QFileInfo(writerJournal()).size();
    append(writerJournal(), future);
    appendSealed(writerJournal(), lineFor(QStringLiteral("second")));
    for (int run = 0; run < 2; ++run) {
        local->importNow();
        EXPECT_EQ(local->texts(), (QStringList{"second", "first"}));
        expectLastImport(newer);
    }
    EXPECT_EQ(logLines.size(), 1);
    // Held on its own: reading goes on behind it.
    const QString held = local->store->mirrorState(QStringLiteral("held/") + remote->store->deviceId());
    EXPECT_EQ(held.section(u':', 2).toLongLong(), futureAt);
    const QString position = local->store->mirrorState(QStringLiteral("position/") + remote->store->deviceId());
    EXPECT_EQ(position.section(u':', 2).toLongLong(), read(writerJournal()).size());
}

// Past the grace period (none here) the line is skipped; the record comes
// again with the other computer's next generation.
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
        const QString blob = QDir(writerFolder().blobsPath()).filePath(blobName(image));
        const QByteArray bytes = read(blob);
        row.damage(blob);
        write(QStringLiteral("after %1").arg(fill));
        local->importNow();
        EXPECT_EQ(local->texts().first(), QStringLiteral("after %1").arg(fill));
        EXPECT_EQ(local->store->allItems().size(), remote->store->allItems().size() - 1);
        expectLastImport(blobProblem);

        QDir(blob).removeRecursively();
        put(blob, bytes);
        put(writerJournal(), read(writerJournal())); // delivered again by a sync engine
        remote->mirror->exportNow(); // not as left: a new generation
        local->importNow();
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
    const QString blob = QDir(writerFolder().blobsPath()).filePath(blobName(image));
    const QByteArray bytes = read(blob);
    QFile::remove(blob);
    local->importNow();
    ASSERT_TRUE(local->events.last().finished);
    EXPECT_FALSE(local->events.last().succeeded);
    EXPECT_FALSE(local->events.last().error);
    EXPECT_TRUE(logLines.isEmpty());
    put(blob, bytes);
    local->importNow();
    EXPECT_EQ(local->contents(), remote->contents());
}

// Only the exact names of devices, snapshots, journals and blobs are read:
// temporary files and conflict copies of Syncthing, Nextcloud/ownCloud and
// Dropbox and odd folder names are passed over.
TEST_F(MirrorInputTest, SyncEngineFilesAndForeignNamesAreIgnored)
{
    const QByteArray line = lineFor(QStringLiteral("secret"));
    const QFileInfo journal(writerJournal());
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

    local->importNow();
    EXPECT_EQ(local->texts(), QStringList{QStringLiteral("first")});
    EXPECT_TRUE(local->events.isEmpty());
}

TEST_F(MirrorInputTest, ReplacedJournalIsReadAgainFromTheSnapshot)
{
    write(QStringLiteral("second"));
    local->importNow();
    put(writerJournal(), QByteArray());
    write(QStringLiteral("third"));
    local->importNow();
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
    local->importNow();
    EXPECT_TRUE(local->events.isEmpty());
    EXPECT_EQ(accountChanged.count(), 1);
    bool available = true;
    local->mirror->checkAccount([&](bool answer) { available = answer; });
    EXPECT_FALSE(available);

    // The key file went with the folder: this computer does not write it
    // back from its own key, but waits for the password to be entered.
    QDir().mkpath(syncFolder());
    local->mirror->exportNow();
    expectLastImport(SyncPassword::behindText());
    EXPECT_EQ(accountChanged.count(), 2);
    EXPECT_FALSE(QFileInfo::exists(local->deviceFolder()));
    bool replaced = false;
    FolderKeyFile::write(FolderHandle::openPath(syncFolder()).ensureChild(QLatin1String(MirrorComputer::containerId),
                                                                         &replaced),
                         *MirrorComputer::testKey());
    local->mirror->exportNow();
    expectLastImport(std::nullopt);
    MirrorComputer joining(root.filePath(QStringLiteral("joining")), syncFolder());
    joining.importNow();
    EXPECT_EQ(joining.texts(), (QStringList{"second", "secret"})); // what the local computer changed
    remote->mirror->exportNow(); // the other computer writes its own again
    joining.importNow();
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
    local->importNow();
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

    append(writerJournal(), "broken\n");
    local->importNow();
    QCoreApplication::processEvents();
    write(QStringLiteral("second"));
    local->importNow();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Wird abgeglichen …"), QStringLiteral("Fehler: ") + corrupt,
                                  QStringLiteral("Wird abgeglichen …"), QStringLiteral("Aktiv")}));
    EXPECT_TRUE(controller.lastSync());
}


// Files written by someone else into this computer's own folder: nothing is
// read or written through them, they are reported once and the folder is
// written anew from the store, so the other computers still get everything.
TEST_F(MirrorInputTest, ForeignEntriesInTheOwnFolderAreReplacedNeverFollowed)
{
    QTemporaryDir elsewhere;
    const QString key = elsewhere.filePath(QStringLiteral("id_ed25519"));
    put(key, "PRIVATE KEY");
    const QString fifo = elsewhere.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Row {
        const char* name;
        std::function<void(MirrorInputTest&, const DeviceFolder&)> plant;
    };
    const Row rows[] = {
        {"journal linked to a private key",
         [&](MirrorInputTest&, const DeviceFolder& own) {
             QFile::remove(own.journalPath(own.generation()));
             QFile::link(key, own.journalPath(own.generation()));
         }},
        {"journal linked to /dev/zero",
         [&](MirrorInputTest&, const DeviceFolder& own) {
             QFile::remove(own.journalPath(own.generation()));
             QFile::link(QStringLiteral("/dev/zero"), own.journalPath(own.generation()));
         }},
        {"snapshot linked to a pipe",
         [&](MirrorInputTest&, const DeviceFolder& own) {
             const QString snapshot = own.snapshotPath(own.generation());
             QFile::remove(snapshot);
             QFile::link(fifo, snapshot);
         }},
        {"links at temporary names",
         [&](MirrorInputTest&, const DeviceFolder& own) {
             for (const QString& name : {QStringLiteral(".journal-%1.jsonl.paxlet-tmp"),
                                         QStringLiteral(".snapshot-%1.jsonl.paxlet-tmp")})
                 QFile::link(key, QDir(own.path()).filePath(name.arg(own.generation() + 1)));
             QFile::link(key, QDir(own.path()).filePath(QStringLiteral("snapshot-999999999.jsonl")));
         }},
        {"blobs folder linked away",
         [&](MirrorInputTest&, const DeviceFolder& own) {
             QDir(own.blobsPath()).removeRecursively();
             QFile::link(elsewhere.path(), own.blobsPath());
         }},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        local->mirror->exportNow();
        const DeviceFolder own(local->mirror->containerPath(), local->store->deviceId());
        row.plant(*this, own);
        local->events.clear();
        logLines.clear();
        now = now.addSecs(1);
        local->store->add(StoreFixture::textClip(QStringLiteral("secret %1").arg(++n)));
        local->mirror->exportNow();
        ASSERT_FALSE(local->events.isEmpty());
        EXPECT_FALSE(local->events.last().succeeded);
        EXPECT_TRUE(local->events.last().error);
        EXPECT_EQ(logLines.size(), 1);
        expectNoClipContentLogged();
        EXPECT_EQ(read(key), "PRIVATE KEY");
        EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::System).size(), 2);

        QDirIterator files(own.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QFileInfo file(files.next());
            EXPECT_FALSE(file.isSymLink()) << file.fileName().toStdString();
            EXPECT_FALSE(file.isFile() && read(file.filePath()).contains("PRIVATE KEY"));
        }
        remote->importNow();
        EXPECT_TRUE(remote->texts().contains(QStringLiteral("secret %1").arg(n)));
        local->events.clear();
        local->mirror->exportNow(); // written anew: no error any more
        EXPECT_FALSE(local->lastError());
    }
}

// Links, pipes and devices in the other computers' folders are not read:
// the import reports them and goes on with everything else.
TEST_F(MirrorInputTest, ForeignEntriesInOtherFoldersAreRefused)
{
    QTemporaryDir elsewhere;
    const QString key = elsewhere.filePath(QStringLiteral("id_ed25519"));
    put(key, "PRIVATE KEY");
    const QString container = local->mirror->containerPath();
    const QString stranger = QUuid::createUuid().toString(QUuid::WithoutBraces);
    put(elsewhere.filePath(QStringLiteral("snapshot-1.jsonl")),
        QByteArray(lineFor(QStringLiteral("secret"))).replace(remote->store->deviceId().toUtf8(), stranger.toUtf8()));
    ASSERT_TRUE(QFile::link(elsewhere.path(), QDir(container).filePath(stranger)));

    const ClipRef image = writeImage('l');
    const QString blob = QDir(writerFolder().blobsPath()).filePath(blobName(image));
    const QByteArray bytes = read(blob);
    QFile::remove(blob);
    ASSERT_TRUE(QFile::link(key, blob));
    local->importNow();
    EXPECT_EQ(local->texts(), QStringList{QStringLiteral("first")});
    EXPECT_FALSE(local->events.last().succeeded);
    expectNoClipContentLogged();

    // A journal that is a pipe or /dev/zero: refused at once, no waiting.
    for (const QString& target : {QStringLiteral("/dev/zero"), QString()}) {
        QFile::remove(writerJournal());
        if (target.isEmpty())
            ASSERT_EQ(::mkfifo(QFile::encodeName(writerJournal()).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(target, writerJournal()));
        local->events.clear();
        local->importNow();
        EXPECT_EQ(local->texts(), QStringList{QStringLiteral("first")});
    }
    QFile::remove(writerJournal());
    QFile::remove(blob);
    put(blob, bytes);
    remote->mirror->exportNow(); // finds its folder not as written: a new generation
    local->importNow();
    EXPECT_EQ(local->contents(), remote->contents());
}

// Another computer's record is checked before the store sees it.
TEST_F(MirrorInputTest, ForgedHashFutureDatesAndStrangeLinksAreNotTakenOnTrust)
{
    now = now.addSecs(1);
    const ClipRef iban = StoreFixture::textClip(QStringLiteral("DE02 1203 0000 0000 2020 51"));
    local->store->add(iban);
    QByteArray forged = lineFor(QStringLiteral("attacker's account"));
    forged.replace(ContentHash::compute(QStringLiteral("text"), "attacker's account").toUtf8(),
                   iban->contentHash().toUtf8());
    ASSERT_TRUE(forged.contains(iban->contentHash().toUtf8()));
    const QDateTime future(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC);
    QByteArray link = lineFor(QStringLiteral("javascript:alert(1)"));
    link.replace("\"kindRaw\":\"text\"", "\"kindRaw\":\"link\"");
    link.replace(ContentHash::compute(QStringLiteral("text"), "javascript:alert(1)").toUtf8(),
                 ContentHash::compute(QStringLiteral("link"), "javascript:alert(1)").toUtf8());
    const QByteArray lines = forged + link + lineFor(QStringLiteral("from the future"), future);
    // A batch a timer started reads the time when it starts: it ends before
    // the clock moves, and the folder changes only after that.
    local->settle();
    now = now.addSecs(1);
    appendSealed(writerJournal(), lines);
    local->importNow();
    expectLastImport(corrupt);
    local->store->removeDuplicates();
    EXPECT_EQ(local->texts(), (QStringList{QStringLiteral("from the future"), QStringLiteral("javascript:alert(1)"),
                                           iban->text().value(), QStringLiteral("first")}));
    const ClipRef fromFuture = local->store->allItems().first();
    EXPECT_EQ(fromFuture->createdAt(), now);
    EXPECT_EQ(local->store->stamp(fromFuture->id())->modifiedAtMs, now.toMSecsSinceEpoch());
    EXPECT_EQ(local->store->allItems()[1]->kind(), ClipKind::text);
}

// A held line is read again on its own: the lines behind it are applied
// at once, later imports read only what is new, and past the grace period
// the line is given up.
TEST_F(MirrorInputTest, HeldLineNeverHoldsUpTheLinesBehindIt)
{
    FolderMirror::Options patient = MirrorComputer::quiet();
    patient.blobGraceMs = 3600 * 1000;
    local->attach(syncFolder(), patient);
    const ClipRef image = writeImage('h');
    QFile::remove(QDir(writerFolder().blobsPath()).filePath(blobName(image)));
    QByteArray behind;
    for (int i = 0; i < 3000; ++i)
        behind += lineFor(QStringLiteral("behind %1").arg(i));
    appendSealed(writerJournal(), behind);
    local->importNow();
    EXPECT_EQ(local->store->allItems().size(), 3001);
    EXPECT_FALSE(local->events.last().error); // within the grace period

    local->settle(); // a batch asked for while the first ran
    QSignalSpy finished(local->mirror.get(), &FolderMirror::importFinished);
    for (int run = 0; run < 2; ++run) {
        local->events.clear();
        local->importNow();
        EXPECT_EQ(local->store->allItems().size(), 3001);
    }
    EXPECT_EQ(finished.count(), 2); // nothing moved: no batch follows by itself

    local->attach(syncFolder(), MirrorComputer::quiet()); // no grace left
    local->importNow();
    expectLastImport(blobProblem);
    EXPECT_TRUE(local->store->mirrorState(QStringLiteral("held/") + remote->store->deviceId()).isEmpty());
}

// Bytes of lines and of blobs count against one budget per batch; the
// batches follow one another until everything is there.
TEST_F(MirrorInputTest, BlobFloodIsReadInBoundedBatches)
{
    for (char fill = 'k'; fill < 'k' + 8; ++fill)
        writeImage(fill);
    FolderMirror::Options small = MirrorComputer::quiet();
    small.maxBatchBytes = 12000; // two images of 5,000 bytes and their lines
    local = open(QStringLiteral("small batches"), small);
    QSignalSpy finished(local->mirror.get(), &FolderMirror::importFinished);
    local->importNow();
    EXPECT_LT(local->store->allItems().size(), 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return local->contents() == remote->contents(); }, 10000));
    EXPECT_GE(finished.count(), 4);
}

// A folder of junk costs nothing to make: empty lines cost as much of a
// batch's budget as the shortest real line, and are reported per file with
// a count. The log keeps a few lines per file for a bounded number of files.
TEST_F(MirrorInputTest, FloodOfBrokenLinesIsChargedAndReportedPerFile)
{
    const QString container = local->mirror->containerPath();
    const QString flooder = QUuid::createUuid().toString(QUuid::WithoutBraces);
    constexpr qint64 emptyLines = 100000;
    put(DeviceFolder(container, flooder).snapshotPath(1), QByteArray(emptyLines, '\n'));
    write(QStringLiteral("second"));
    remote.reset(); // only one computer reads and logs
    local->importNow();
    // One batch holds about 23,000 such lines: it ends within the snapshot.
    EXPECT_TRUE(positionOf(flooder).startsWith(QStringLiteral("1:s:"))) << positionOf(flooder).toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return positionOf(flooder) == QStringLiteral("1:j:0"); }, 30000));
    local->settle();
    EXPECT_TRUE(local->texts().contains(QStringLiteral("second")));
    QStringList flooderLines = logLines.filter(flooder);
    ASSERT_FALSE(flooderLines.isEmpty());
    EXPECT_LE(flooderLines.size(), JournalImporter::maxLoggedPerPlace) << flooderLines.join(u'\n').toStdString();
    EXPECT_TRUE(flooderLines.first().startsWith(QStringLiteral("Paxlet: Abgleich: ") + corrupt))
        << flooderLines.first().toStdString();
    EXPECT_TRUE(flooderLines.first().contains(QStringLiteral(" Einträge)"))) << flooderLines.first().toStdString();

    logLines.clear();
    for (int i = 0; i < JournalImporter::maxLoggedPlaces + 40; ++i)
        put(DeviceFolder(container, QUuid::createUuid().toString(QUuid::WithoutBraces)).snapshotPath(1), "junk\n");
    local->importNow();
    EXPECT_GE(logLines.size(), BatchReader::maxProblems);
    EXPECT_LE(logLines.size(), JournalImporter::maxLoggedPlaces);
    expectNoClipContentLogged();
}

// A file of gigabytes without a line feed (sparse: it takes no disk) is
// searched for a line end once, within the batch's budget, and then passed
// over until it changes; the other computer's next generation arrives.
TEST_F(MirrorInputTest, HugeFileWithoutLineFeedIsSearchedOnceWithinTheBudget)
{
    QFile journal(writerJournal());
    ASSERT_TRUE(journal.open(QIODevice::ReadWrite));
    ASSERT_TRUE(journal.resize(journal.size() + 2LL * 1024 * 1024 * 1024));
    journal.close();
    const qint64 limit = FolderMirror::Options().maxBatchBytes + SealedLine::sealedBytes(JournalRecord::maxLineBytes);
    qint64 before = bytesRead();
    local->importNow();
    local->finishPending();
    expectLastImport(corrupt);
    EXPECT_LT(bytesRead() - before, limit + 8 * 1024 * 1024);
    for (int run = 0; run < 3; ++run) {
        before = bytesRead();
        local->importNow();
        EXPECT_LT(bytesRead() - before, 8 * 1024 * 1024);
    }
    EXPECT_EQ(logLines.size(), 1);

    write(QStringLiteral("second")); // finds its journal not as written: a new generation
    local->importNow();
    EXPECT_EQ(local->texts(), (QStringList{"second", "first"}));
}

TEST_F(MirrorInputTest, LongTextsTravelAsBlobs)
{
    const QString text = QString(1536 * 1024, u'ä') + QStringLiteral(" secret");
    write(text);
    local->importNow();
    EXPECT_EQ(local->texts().first(), text);
    EXPECT_EQ(local->contents(), remote->contents());
    EXPECT_LT(QFileInfo(writerJournal()).size(), 100000);
}

TEST_F(MirrorInputTest, FilesAreTheUsersAloneWhateverTheUmask)
{
    const mode_t previous = ::umask(0);
    writeImage('u');
    ::umask(previous);
    QDirIterator entries(remote->mirror->containerPath(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    int files = 0;
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if (!entry.filePath().contains(remote->store->deviceId()))
            continue;
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(entry.filePath()).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, entry.isDir() ? 0700u : 0600u) << entry.filePath().toStdString();
        files += entry.isFile();
    }
    EXPECT_GE(files, 3);
}

// A copy of the store (or of the whole home folder) on a second computer
// writes under the same device id. The one that finds lines it did not
// write in its folder takes a new id and keeps everything.
TEST_F(MirrorInputTest, DuplicatedDeviceIdIsDetectedAndTheLaterOneRenewsIt)
{
    local->mirror->exportNow();
    const QString copyFolder = root.filePath(QStringLiteral("copy"));
    local.reset();
    QDir().mkpath(copyFolder);
    for (const QString& name : QDir(root.filePath(QStringLiteral("local"))).entryList(QDir::Files))
        QFile::copy(QDir(root.filePath(QStringLiteral("local"))).filePath(name), QDir(copyFolder).filePath(name));
    local = open(QStringLiteral("local"));
    const QString id = local->store->deviceId();
    now = now.addSecs(1);
    local->store->add(StoreFixture::textClip(QStringLiteral("only on the original")));
    local->mirror->exportNow();

    auto copy = std::make_unique<MirrorComputer>(copyFolder, syncFolder());
    ASSERT_EQ(copy->store->deviceId(), id);
    now = now.addSecs(1);
    copy->store->add(StoreFixture::textClip(QStringLiteral("only on the copy")));
    logLines.clear();
    copy->mirror->exportNow();
    EXPECT_NE(copy->store->deviceId(), id);
    EXPECT_EQ(local->store->deviceId(), id);
    EXPECT_EQ(logLines.size(), 1);

    local->mirror->exportNow();
    remote->importNow();
    EXPECT_TRUE(remote->texts().contains(QStringLiteral("only on the original")));
    EXPECT_TRUE(remote->texts().contains(QStringLiteral("only on the copy")));
    copy->importNow();
    EXPECT_TRUE(copy->texts().contains(QStringLiteral("only on the original")));
    EXPECT_TRUE(copy->texts().contains(QStringLiteral("first")));
    copy.reset();
}

// The own journal put back to an older version by a sync engine: every line
// in it was written here, so this computer keeps its device id and writes a
// new generation. Only lines of changes its store never made mean that a
// copy of the store writes under its id.
TEST_F(MirrorInputTest, OwnJournalPutBackKeepsTheDeviceId)
{
    now = now.addSecs(1);
    local->store->add(StoreFixture::textClip(QStringLiteral("one")));
    local->mirror->exportNow();
    const DeviceFolder own(local->mirror->containerPath(), local->store->deviceId());
    const QString journal = own.journalPath(own.generation());
    const QByteArray older = read(journal);
    now = now.addSecs(1);
    local->store->add(StoreFixture::textClip(QStringLiteral("two")));
    local->mirror->exportNow();
    const QString id = local->store->deviceId();

    local->attach(syncFolder()); // as after a restart
    put(journal, older);
    logLines.clear();
    now = now.addSecs(1);
    local->store->add(StoreFixture::textClip(QStringLiteral("three")));
    local->mirror->exportNow();
    EXPECT_EQ(local->store->deviceId(), id);
    EXPECT_TRUE(logLines.isEmpty()) << logLines.join(u'\n').toStdString();
    remote->importNow();
    for (const char* text : {"one", "two", "three"})
        EXPECT_TRUE(remote->texts().contains(QLatin1String(text))) << text;
    EXPECT_EQ(DeviceFolder::deviceIds(local->mirror->containerPath()).size(), 2);
}

// A device folder no computer wrote for the retention period (an old
// computer, or an id given up) is removed unread; the others are read.
TEST_F(MirrorInputTest, DeviceFolderUnwrittenForTheRetentionPeriodIsRemoved)
{
    FolderMirror::Options aging = MirrorComputer::quiet();
    aging.deviceMaxAgeMs = 31LL * 24 * 3600 * 1000;
    local->attach(syncFolder(), aging);
    const DeviceFolder gone(local->mirror->containerPath(), QUuid::createUuid().toString(QUuid::WithoutBraces));
    put(gone.snapshotPath(1), "junk\n");
    const timeval longAgo[2] = {{now.addDays(-40).toSecsSinceEpoch(), 0}, {now.addDays(-40).toSecsSinceEpoch(), 0}};
    for (const QString& path : {gone.snapshotPath(1), gone.path()})
        ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), longAgo), 0);
    write(QStringLiteral("second"));
    local->importNow();
    EXPECT_FALSE(QFileInfo::exists(gone.path()));
    EXPECT_TRUE(QFileInfo::exists(writerFolder().path()));
    EXPECT_EQ(local->texts(), (QStringList{"second", "first"}));
    expectLastImport(std::nullopt);
}

// Whole lines cut off the end of a journal leave lines that all open; the
// head says where the journal ends. Within the grace period (a sync engine
// may bring the head first) the import is not counted a success; after it,
// the cut is reported, once. The lines that are there are taken, the rest
// once the file is whole again.
TEST_F(MirrorInputTest, CutJournalIsReportedOnceUntilItIsWholeAgain)
{
    write(QStringLiteral("second"));
    write(QStringLiteral("third"));
    const QByteArray whole = read(writerJournal());
    put(writerJournal(), whole.left(whole.lastIndexOf('\n', whole.size() - 2) + 1));

    FolderMirror::Options patient = MirrorComputer::quiet();
    patient.blobGraceMs = 60000;
    local->attach(syncFolder(), patient);
    local->importNow();
    EXPECT_EQ(local->texts(), (QStringList{"second", "first"}));
    ASSERT_FALSE(local->events.isEmpty());
    EXPECT_FALSE(local->events.last().succeeded);
    EXPECT_EQ(local->events.last().error, std::nullopt);

    local->attach(syncFolder()); // no grace
    local->events.clear();
    local->importNow();
    expectLastImport(cut);
    local->events.clear();
    local->importNow();
    EXPECT_TRUE(local->events.isEmpty());
    EXPECT_EQ(logLines.filter(cut).size(), 1) << logLines.join(u'\n').toStdString();

    put(writerJournal(), whole);
    local->importNow();
    EXPECT_EQ(local->texts(), (QStringList{"third", "second", "first"}));
    expectLastImport(std::nullopt);
    expectNoClipContentLogged();
}

// An older generation put back while its computer is away (an old copy
// restored, or replayed by someone with access to the folder) is not read
// and is reported once, also by a computer that joins only then: the head
// of a computer that read the newer one says so. The computer's next
// generation is read as usual.
TEST_F(MirrorInputTest, OlderGenerationPutBackIsRefused)
{
    write(QStringLiteral("second"));
    const QDir folder(writerFolder().path());
    QHash<QString, QByteArray> saved;
    for (const QString& name : folder.entryList(QDir::Files))
        saved.insert(name, read(folder.filePath(name)));
    ASSERT_TRUE(saved.contains(QLatin1String(DeviceHead::fileName)));
    put(writerJournal(), QByteArray()); // not as written: the next export starts a generation
    write(QStringLiteral("third"));
    local->importNow();
    ASSERT_EQ(local->texts(), (QStringList{"third", "second", "first"}));
    const QString position = positionOf(remote->store->deviceId());
    now = now.addSecs(1);
    local->store->add(StoreFixture::textClip(QStringLiteral("local")));
    local->mirror->exportNow(); // its head names what it has read

    for (const QString& name : folder.entryList(QDir::Files))
        ASSERT_TRUE(QFile::remove(folder.filePath(name)));
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        put(folder.filePath(it.key()), it.value());
    local->events.clear();
    local->importNow();
    expectLastImport(older);
    EXPECT_EQ(positionOf(remote->store->deviceId()), position);
    local->events.clear();
    local->importNow();
    EXPECT_TRUE(local->events.isEmpty());
    EXPECT_EQ(logLines.filter(older).size(), 1) << logLines.join(u'\n').toStdString();
    MirrorComputer joining(root.filePath(QStringLiteral("joining")), syncFolder());
    joining.importNow();
    EXPECT_EQ(joining.lastError(), older);
    EXPECT_EQ(joining.texts(), QStringList{QStringLiteral("local")});

    write(QStringLiteral("fourth"));
    local->importNow();
    EXPECT_EQ(local->texts(), (QStringList{"fourth", "local", "third", "second", "first"}));
    expectLastImport(std::nullopt);
    joining.events.clear();
    joining.importNow();
    EXPECT_EQ(joining.texts(), local->texts());
    EXPECT_EQ(joining.lastError(), std::nullopt);
}

// Heads made up in many folders (no key needed) cost a batch's budget once:
// a head that does not open is not read again until it changes.
TEST_F(MirrorInputTest, MadeUpHeadsAreReadOnceUntilTheyChange)
{
    const QString container = remote->mirror->containerPath();
    const QByteArray madeUp = QByteArray(8000, 'x') + '\n';
    QStringList heads;
    for (int i = 0; i < 200; ++i) {
        const DeviceFolder folder(container, QUuid::createUuid().toString(QUuid::WithoutBraces));
        heads.append(QDir(folder.path()).filePath(QLatin1String(DeviceHead::fileName)));
        put(heads.last(), madeUp);
    }
    const qint64 before = bytesRead();
    local->importNow();
    const qint64 first = bytesRead() - before;
    EXPECT_GE(first, 200 * 8000);
    expectLastImport(corrupt);
    local->events.clear();
    write(QStringLiteral("second"));
    const qint64 again = bytesRead();
    local->importNow();
    EXPECT_LT(bytesRead() - again, first / 4);
    EXPECT_EQ(local->texts(), (QStringList{"second", "first"}));
    expectLastImport(std::nullopt);

    put(heads.first(), madeUp + madeUp); // changed: read again
    local->importNow();
    expectLastImport(corrupt);
}

// A computer whose store was put back from a backup remembers an older
// generation than the others have read, and its folder is lost: what the
// others' heads say of it takes its next generation past what they read.
TEST_F(MirrorInputTest, StorePutBackFromABackupWritesPastWhatTheOthersRead)
{
    const QString writtenKey = QStringLiteral("written/") + remote->store->deviceId();
    const QString backup = remote->store->mirrorState(writtenKey);
    for (const char* text : {"second", "third"}) {
        put(writerJournal(), QByteArray()); // not as written: the next export starts a generation
        write(QLatin1String(text));
    }
    local->importNow();
    now = now.addSecs(1);
    local->store->add(StoreFixture::textClip(QStringLiteral("local")));
    local->mirror->exportNow();

    remote->store->setMirrorState(writtenKey, backup);
    ASSERT_TRUE(QDir(writerFolder().path()).removeRecursively());
    remote->attach(syncFolder()); // as after a restart
    remote->importNow();
    remote->finishPending();
    write(QStringLiteral("after the backup"));
    local->events.clear();
    local->importNow();
    EXPECT_TRUE(local->texts().contains(QStringLiteral("after the backup")));
    expectLastImport(std::nullopt);
    EXPECT_TRUE(logLines.filter(older).isEmpty()) << logLines.join(u'\n').toStdString();
}

// Files of a version that writes no head are read as before; a head that
// does not open is reported and the files are read all the same.
TEST_F(MirrorInputTest, FilesWithoutAGenuineHeadAreStillRead)
{
    // The lines added below make the writer take a new device id.
    const auto head = [this] { return QDir(writerFolder().path()).filePath(QLatin1String(DeviceHead::fileName)); };
    const struct {
        const char* name;
        std::function<void()> change;
        std::optional<QString> problem;
    } rows[] = {
        {"no head", [&] { ASSERT_TRUE(QFile::remove(head())); }, std::nullopt},
        {"forged head", [&] {
             QByteArray bytes = read(head());
             ASSERT_FALSE(bytes.isEmpty());
             bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == 'A' ? 'B' : 'A';
             put(head(), bytes);
         }, notGenuine},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        write(QStringLiteral("before ") + QLatin1String(row.name));
        row.change();
        appendSealed(writerJournal(), lineFor(QStringLiteral("after ") + QLatin1String(row.name)));
        local->events.clear();
        local->importNow();
        EXPECT_TRUE(local->texts().contains(QStringLiteral("after ") + QLatin1String(row.name)));
        expectLastImport(row.problem);

        MirrorComputer joining(root.filePath(QLatin1String(row.name)), syncFolder());
        joining.importNow();
        EXPECT_EQ(joining.texts(), local->texts());
        EXPECT_EQ(joining.lastError(), row.problem);
    }
}

} // namespace
