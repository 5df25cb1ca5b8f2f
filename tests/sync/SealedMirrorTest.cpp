// The sync folder holds only what the user's own computers can open: these
// tests seal and open every kind of line, tamper with lines and blobs in
// the folder, and mirror with a wrong, a missing and a changed password.
#include "support/FakeKeyVault.h"
#include "support/MirrorFixture.h"
#include "support/StoreFixture.h"

#include "BlobFolder.h"
#include "DeviceFolder.h"
#include "DeviceHead.h"
#include "FolderKeyFile.h"
#include "JournalRecord.h"
#include "SealedLine.h"
#include "SyncController.h"
#include "SyncPassword.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QSettings>

#include <functional>

namespace {

const char* const newPassword = "renewed sync staple 42";

const QString forged =
    QStringLiteral("Ein Eintrag eines anderen Computers ließ sich nicht als echt bestätigen und wurde übersprungen.");
const QString corrupt = QStringLiteral("Ein Eintrag eines anderen Computers ist beschädigt und wurde übersprungen.");
const QString blobProblem = QStringLiteral("Bild- oder RTF-Daten eines anderen Computers fehlen oder sind beschädigt.");
const QString unsealed = QStringLiteral("Ein anderer Computer schreibt noch unverschlüsselt (eine ältere Version von "
                                        "Paxlet); seine Einträge werden nicht übernommen.");
const QString otherKey = QStringLiteral("Ein anderer Computer verwendet noch ein anderes Passwort für den Abgleich; "
                                        "seine Änderungen folgen, sobald dort das neue Passwort eingegeben ist.");

QByteArray read(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

ClipRef imageClip(char fill)
{
    ClipItem::Content picture;
    picture.kind = ClipKind::image;
    picture.imageData = QByteArray(5000, fill);
    picture.contentHash = ContentHash::compute(QStringLiteral("image"), *picture.imageData);
    return std::make_shared<ClipItem>(picture);
}

TEST(SealedLineTest, EveryRecordKindOpensAsWrittenAndNowhereElse)
{
    const std::shared_ptr<const SyncKey> key = MirrorComputer::testKey();
    const QString device = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const RecordStamp stamp{1773576000000, device};
    const ClipRef text = StoreFixture::textClip(QStringLiteral("secret text"));
    const ClipRef image = imageClip('s');
    const BoardRef board = std::make_shared<Pinboard>(QUuid::createUuid(), QDateTime::currentDateTimeUtc());
    board->setName(QStringLiteral("secret board"));
    const QString blob = key->blobName("bytes");
    const struct {
        const char* name;
        LocalChange change;
        JournalRecord::Blobs blobs;
    } rows[] = {
        {"text clip", {RecordType::clip, text->id(), stamp, 1, text, nullptr}, {}},
        {"image clip", {RecordType::clip, image->id(), stamp, 2, image, nullptr}, {blob, blob, QString()}},
        {"long text", {RecordType::clip, text->id(), stamp, 3, text, nullptr}, {QString(), QString(), blob}},
        {"board", {RecordType::pinboard, board->id(), stamp, 4, nullptr, board}, {}},
        {"deletion", {RecordType::clip, text->id(), stamp, 5, nullptr, nullptr}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray line = JournalRecord::line(row.change, row.blobs);
        const QByteArray sealed = SealedLine::seal(*key, device, QStringLiteral("journal-3.jsonl"), 4096, line);
        ASSERT_TRUE(sealed.endsWith('\n'));
        EXPECT_FALSE(sealed.contains("secret"));
        EXPECT_FALSE(sealed.contains(row.change.id.toString(QUuid::WithoutBraces).toLatin1()));
        const QByteArray stored = sealed.chopped(1);
        const SealedLine::Opened opened =
            SealedLine::open(*key, device, QStringLiteral("journal-3.jsonl"), 4096, stored);
        ASSERT_EQ(opened.problem, SealedLine::Problem::none);
        EXPECT_EQ(opened.line, line);
        const JournalRecord record = JournalRecord::parse(opened.line, device);
        ASSERT_EQ(record.problem(), JournalRecord::Problem::none);
        EXPECT_EQ(record.id(), row.change.id);
        EXPECT_EQ(record.sequence(), row.change.sequence);
        EXPECT_EQ(record.isDeletion(), row.change.isDeletion());
        EXPECT_EQ(record.blobs().image, row.blobs.image);
        EXPECT_EQ(record.blobs().text, row.blobs.text);

        // Anywhere else, with anything changed, it does not open.
        const QString otherDevice = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QByteArray flipped = stored;
        flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
        const struct {
            const char* name;
            QString device;
            QString file;
            qint64 offset;
            QByteArray bytes;
            SealedLine::Problem problem;
        } elsewhere[] = {
            {"flipped byte", device, "journal-3.jsonl", 4096, flipped, SealedLine::Problem::forged},
            {"truncated", device, "journal-3.jsonl", 4096, stored.chopped(7) + "\"}", SealedLine::Problem::forged},
            {"cut short", device, "journal-3.jsonl", 4096, stored.chopped(2), SealedLine::Problem::corrupt},
            {"moved within the file", device, "journal-3.jsonl", 4097, stored, SealedLine::Problem::forged},
            {"in the snapshot", device, "snapshot-3.jsonl", 4096, stored, SealedLine::Problem::forged},
            {"from an older generation", device, "journal-2.jsonl", 4096, stored, SealedLine::Problem::forged},
            {"in another device's file", otherDevice, "journal-3.jsonl", 4096, stored, SealedLine::Problem::forged},
            {"plain line of an older version", device, "journal-3.jsonl", 4096, line,
             SealedLine::Problem::unsealed},
        };
        for (const auto& place : elsewhere) {
            SCOPED_TRACE(place.name);
            const SealedLine::Opened refused = SealedLine::open(*key, place.device, place.file, place.offset,
                                                                place.bytes);
            EXPECT_EQ(refused.problem, place.problem);
            EXPECT_TRUE(refused.line.isEmpty());
        }
        const std::shared_ptr<const SyncKey> other = MirrorComputer::keyFor("another password");
        EXPECT_EQ(SealedLine::open(*other, device, QStringLiteral("journal-3.jsonl"), 4096, stored).problem,
                  SealedLine::Problem::otherKey);
    }
}

TEST(SealedLineTest, ShortTextsSealToOneSizeAndLongOnesToFewBuckets)
{
    const std::shared_ptr<const SyncKey> key = MirrorComputer::testKey();
    EXPECT_EQ(key->seal("a", "c").size(), key->seal(QByteArray(900, 'b'), "c").size());
    for (const qint64 size : {qint64(1), qint64(1023), qint64(70000), qint64(5 * 1000 * 1000)}) {
        const qint64 sealed = SyncKey::sealedSize(size);
        EXPECT_GE(sealed, size + 40);
        EXPECT_LE(sealed, std::max<qint64>(1024 + 40, size * 113 / 100 + 40)) << size;
        EXPECT_EQ(key->seal(QByteArray(size, 'x'), "c").size(), sealed);
    }
}

class SealedMirrorTest : public MirrorFixture {
protected:
    void SetUp() override
    {
        MirrorFixture::SetUp();
        openReaderAndQuietWriter();
        write(remote, QStringLiteral("first"));
        local->importNow();
        ASSERT_EQ(local->texts(), QStringList{QStringLiteral("first")});
        local->finishPending();
        local->events.clear();
    }

    void write(std::unique_ptr<MirrorComputer>& computer, const QString& text)
    {
        now = now.addSecs(1);
        computer->store->add(StoreFixture::textClip(text));
        computer->mirror->exportNow();
    }


    // The remote computer's two blobs, each put in place of the other.
    void swapWriterBlobs()
    {
        const QDir blobs(writerFolder().blobsPath());
        const QStringList names = blobs.entryList(QDir::Files);
        ASSERT_EQ(names.size(), 2);
        const QByteArray first = read(blobs.filePath(names[0]));
        put(blobs.filePath(names[0]), read(blobs.filePath(names[1])));
        put(blobs.filePath(names[1]), first);
    }

    // The computer with `key` sees the folder; nothing of it reaches its
    // store and it writes nothing into the folder.
    void expectLockedOut(std::shared_ptr<const SyncKey> key, const QString& problem)
    {
        QSettings defaults(root.filePath(QStringLiteral("defaults.conf")), QSettings::IniFormat);
        MirrorComputer other(root.filePath(QStringLiteral("other")), syncFolder(), MirrorComputer::quiet(), key);
        now = now.addSecs(1);
        other.store->add(StoreFixture::textClip(QStringLiteral("own clip")));
        SyncController controller(true, &defaults);
        controller.setActiveAtLaunch(true);
        controller.setMirror(other.mirror.get());
        controller.start(other.store.get());
        const QByteArray keyFile = read(QDir(other.mirror->containerPath()).filePath(FolderKeyFile::fileName));
        other.mirror->exportNow();
        other.importNow();
        QCoreApplication::processEvents();
        EXPECT_EQ(other.texts(), QStringList{QStringLiteral("own clip")});
        EXPECT_FALSE(QFileInfo::exists(other.deviceFolder()));
        EXPECT_EQ(read(QDir(other.mirror->containerPath()).filePath(FolderKeyFile::fileName)), keyFile);
        EXPECT_EQ(other.lastError(), problem);
        EXPECT_EQ(controller.status().text(), QStringLiteral("Fehler: ") + problem);
    }

    std::unique_ptr<MirrorComputer>& local = a;
    std::unique_ptr<MirrorComputer>& remote = b;
};

TEST_F(SealedMirrorTest, WrongOrMissingPasswordReadsAndWritesNothing)
{
    expectLockedOut(MirrorComputer::keyFor("wrong password"), SyncPassword::wrongText());
    EXPECT_EQ(SyncPassword::wrongText(), QStringLiteral("Das Passwort passt nicht zu diesem Sync-Ordner."));
    expectLockedOut(nullptr, SyncPassword::missingText());
    for (const QString& line : std::as_const(logLines))
        EXPECT_FALSE(line.contains(QLatin1String("own clip"))) << line.toStdString();
}

// A line or blob changed, cut, moved or swapped in the folder is refused
// and reported; nothing of it reaches the store. The remote computer then
// finds its files not as it wrote them and writes them anew.
TEST_F(SealedMirrorTest, TamperedLinesAndBlobsAreRefused)
{
    QByteArray olderGeneration;
    const struct {
        const char* name;
        bool image;
        std::function<void()> tamper;
        QString problem;
    } rows[] = {
        {"flipped byte", false, [this] {
             QByteArray journal = read(writerJournal());
             const qsizetype at = journal.lastIndexOf('\n', journal.size() - 2) + 100;
             journal[at] = journal[at] == 'A' ? 'B' : 'A';
             put(writerJournal(), journal);
         }, forged},
        {"truncated line", false, [this] {
             QByteArray journal = read(writerJournal());
             journal.remove(journal.size() - 60, 50);
             put(writerJournal(), journal);
         }, forged},
        {"line moved to another device's file", false, [this] {
             QByteArray journal = read(writerJournal());
             const qsizetype start = journal.lastIndexOf('\n', journal.size() - 2) + 1;
             const DeviceFolder stranger(remote->mirror->containerPath(),
                                         QUuid::createUuid().toString(QUuid::WithoutBraces));
             put(stranger.snapshotPath(1), journal.mid(start));
             journal.truncate(start);
             put(writerJournal(), journal);
         }, forged},
        {"line replayed from an older generation", false, [this, &olderGeneration] {
             QByteArray journal = read(writerJournal());
             journal.truncate(journal.lastIndexOf('\n', journal.size() - 2) + 1);
             put(writerJournal(), journal + olderGeneration);
         }, forged},
        {"blob swapped", true, [this] { swapWriterBlobs(); }, blobProblem},
    };
    int round = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString text = QStringLiteral("secret %1").arg(++round);
        if (row.image) {
            for (const char fill : {'x', 'y'}) {
                now = now.addSecs(1);
                remote->store->add(imageClip(fill));
            }
            remote->mirror->exportNow();
        } else {
            write(remote, text);
        }
        if (olderGeneration.isEmpty()) {
            QByteArray journal = read(writerJournal());
            olderGeneration = journal.mid(journal.lastIndexOf('\n', journal.size() - 2) + 1);
        }
        const std::string before = local->contents();
        row.tamper();
        local->events.clear();
        logLines.clear();
        local->importNow();
        EXPECT_EQ(local->contents(), before);
        // A journal cut short is reported as such too, maybe first.
        EXPECT_TRUE(local->lastError().has_value());
        EXPECT_TRUE(std::any_of(logLines.cbegin(), logLines.cend(), [&](const QString& line) {
            return line.startsWith(QStringLiteral("Paxlet: Abgleich: ") + row.problem);
        })) << logLines.join(u'\n').toStdString();
        for (const QString& line : std::as_const(logLines))
            EXPECT_FALSE(line.contains(QLatin1String("secret"))) << line.toStdString();

        if (row.image)
            row.tamper(); // swapped back
        put(writerJournal(), read(writerJournal())); // delivered again by a sync engine
        remote->mirror->exportNow(); // not as written: a new generation
        local->importNow();
        EXPECT_EQ(local->contents(), remote->contents());
    }
}

// Two of this computer's blobs swapped in the folder have the right names
// and sizes: the next generation opens them and writes them anew.
TEST_F(SealedMirrorTest, SwappedOwnBlobsAreWrittenAnewWithTheNextGeneration)
{
    for (const char fill : {'x', 'y'}) {
        now = now.addSecs(1);
        remote->store->add(imageClip(fill));
    }
    remote->mirror->exportNow();
    swapWriterBlobs();

    put(writerJournal(), read(writerJournal())); // delivered again by a sync engine: a new generation
    write(remote, QStringLiteral("second"));
    local->importNow();
    EXPECT_EQ(local->lastError(), std::nullopt);
    EXPECT_EQ(local->contents(), remote->contents());
}

// A new password renews the key file and this computer's files; the other
// computer is locked out until its user enters the new password too, and
// then gets everything, also what changed in the meantime.
TEST_F(SealedMirrorTest, ChangedPasswordRewritesOwnFilesAndAsksTheOthersAgain)
{
    write(remote, QStringLiteral("second")); // not read before the change
    FakeKeyVault vault;
    const QString container = QString::fromLatin1(MirrorComputer::containerId);
    const SyncPassword::Result renewed =
        SyncPassword::enter(syncFolder(), container, newPassword, true, vault, SyncKey::Limits::lowest());
    ASSERT_EQ(renewed.outcome, SyncPassword::Outcome::created);
    const QStringList oldBlobs = QDir(DeviceFolder(local->mirror->containerPath(), local->store->deviceId()).blobsPath())
                                     .entryList(QDir::Files);
    local->key = renewed.key;
    local->attach(syncFolder());
    write(local, QStringLiteral("after the change"));
    EXPECT_EQ(local->lastError(), std::nullopt);
    const QByteArray own = read(DeviceFolder(local->mirror->containerPath(), local->store->deviceId())
                                    .snapshotPath(DeviceFolder(local->mirror->containerPath(), local->store->deviceId())
                                                      .generation()));
    EXPECT_TRUE(own.contains(renewed.key->id()));
    EXPECT_FALSE(own.contains(MirrorComputer::testKey()->id()));

    local->importNow();
    EXPECT_EQ(local->lastError(), otherKey);
    EXPECT_FALSE(local->texts().contains(QStringLiteral("second")));
    write(remote, QStringLiteral("third"));
    remote->importNow();
    EXPECT_EQ(remote->lastError(), SyncPassword::behindText()); // it, not the other one, is behind

    FakeKeyVault remoteVault;
    EXPECT_EQ(SyncPassword::enter(syncFolder(), container, "old password", false, remoteVault,
                                  SyncKey::Limits::lowest())
                  .outcome,
              SyncPassword::Outcome::wrong);
    EXPECT_TRUE(remoteVault.secrets.isEmpty());
    const SyncPassword::Result entered =
        SyncPassword::enter(syncFolder(), container, newPassword, false, remoteVault, SyncKey::Limits::lowest());
    ASSERT_EQ(entered.outcome, SyncPassword::Outcome::accepted);
    EXPECT_EQ(entered.key->check(), renewed.key->check());
    remote->key = SyncPassword::stored(remoteVault, container);
    remote->attach(syncFolder());
    remote->mirror->exportNow();
    remote->importNow();
    local->importNow();
    EXPECT_EQ(local->contents(), remote->contents());
    EXPECT_TRUE(local->texts().contains(QStringLiteral("second")));
    EXPECT_TRUE(local->texts().contains(QStringLiteral("third")));
    EXPECT_TRUE(remote->texts().contains(QStringLiteral("after the change")));
}

// A computer that still holds the old key never writes its key file back,
// also when the folder's key file is gone or unreadable: it stops and says
// that it is the one behind. The password change holds, and every computer
// goes on once the new password is entered there.
TEST_F(SealedMirrorTest, PasswordChangeHoldsWhenTheKeyFileGoesMissing)
{
    auto third = open(QStringLiteral("third"));
    third->mirror->exportNow();
    third->importNow();
    ASSERT_EQ(third->lastError(), std::nullopt);
    remote->importNow();
    const QString container = QString::fromLatin1(MirrorComputer::containerId);
    const QString keyFile = QDir(local->mirror->containerPath()).filePath(FolderKeyFile::fileName);

    FakeKeyVault vault;
    const SyncPassword::Result renewed =
        SyncPassword::enter(syncFolder(), container, newPassword, true, vault, SyncKey::Limits::lowest());
    ASSERT_EQ(renewed.outcome, SyncPassword::Outcome::created);
    local->key = renewed.key;
    local->attach(syncFolder());
    write(local, QStringLiteral("after the change"));
    ASSERT_EQ(local->lastError(), std::nullopt);
    const QByteArray newKeyFile = read(keyFile);

    const struct {
        const char* name;
        std::unique_ptr<MirrorComputer>& computer;
        std::function<void()> damage;
    } rows[] = {
        {"key file missing", remote, [&] { QFile::remove(keyFile); }},
        {"key file unreadable", third, [&] { put(keyFile, "{\"v\":1,"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.damage();
        const QByteArray damaged = read(keyFile);
        const QByteArray ownFiles = row.computer->openedLines();
        now = now.addSecs(1);
        row.computer->store->add(StoreFixture::textClip(QStringLiteral("held back")));
        row.computer->mirror->exportNow();
        row.computer->importNow();
        EXPECT_EQ(row.computer->lastError(), SyncPassword::behindText());
        EXPECT_EQ(read(keyFile), damaged);
        EXPECT_EQ(row.computer->openedLines(), ownFiles);
    }
    put(keyFile, newKeyFile); // delivered again by the sync engine
    write(local, QStringLiteral("still mirrored"));
    EXPECT_EQ(local->lastError(), std::nullopt);
    remote->importNow();
    EXPECT_EQ(remote->lastError(), SyncPassword::behindText());
    EXPECT_FALSE(remote->texts().contains(QStringLiteral("still mirrored")));

    for (std::unique_ptr<MirrorComputer>* computer : {&remote, &third}) {
        FakeKeyVault own;
        ASSERT_EQ(SyncPassword::enter(syncFolder(), container, newPassword, false, own, SyncKey::Limits::lowest())
                      .outcome,
                  SyncPassword::Outcome::accepted);
        (*computer)->key = SyncPassword::stored(own, container);
        (*computer)->attach(syncFolder());
        (*computer)->mirror->exportNow();
        EXPECT_EQ((*computer)->lastError(), std::nullopt);
    }
    for (std::unique_ptr<MirrorComputer>* computer : {&local, &remote, &third, &local})
        (*computer)->importNow();
    EXPECT_EQ(remote->contents(), local->contents());
    EXPECT_EQ(third->contents(), local->contents());
    EXPECT_TRUE(local->texts().contains(QStringLiteral("held back")));
    EXPECT_EQ(read(keyFile), newKeyFile);
    third.reset();
}

// Folders written by older versions hold plain lines and blobs named by
// their SHA-256: other computers do not take them, and the computer that
// wrote them replaces them with sealed files at its next export.
TEST_F(SealedMirrorTest, PlainFolderOfAnOlderVersionIsReplacedBySealedFiles)
{
    const ClipRef image = imageClip('p');
    const RecordStamp stamp{now.toMSecsSinceEpoch(), local->store->deviceId()};
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(*image->imageData(), QCryptographicHash::Sha256).toHex());
    const QByteArray plainLine =
        JournalRecord::line({RecordType::clip, image->id(), stamp, 1, image, nullptr}, {QString(), digest, QString()});
    const DeviceFolder own(local->mirror->containerPath(), local->store->deviceId());
    QDir(own.path()).removeRecursively();
    put(own.snapshotPath(7), plainLine + '\n');
    put(QDir(own.blobsPath()).filePath(digest), *image->imageData());

    remote->importNow();
    EXPECT_EQ(remote->lastError(), unsealed);
    EXPECT_EQ(remote->texts(), QStringList{QStringLiteral("first")});

    local->store->add(image);
    local->mirror->exportNow();
    EXPECT_EQ(local->lastError(), std::nullopt);
    QStringList files = QDir(own.path()).entryList(QDir::Files);
    EXPECT_EQ(files.removeAll(QLatin1String(DeviceHead::fileName)), 1);
    ASSERT_EQ(files.size(), 1);
    EXPECT_NE(files.first(), QStringLiteral("snapshot-7.jsonl"));
    EXPECT_FALSE(read(QDir(own.path()).filePath(files.first())).contains("\"entity\""));
    EXPECT_EQ(QDir(own.blobsPath()).entryList(QDir::Files),
              QStringList{MirrorComputer::testKey()->blobName(*image->imageData())});
    remote->importNow();
    EXPECT_EQ(remote->contents(), local->contents());
}

TEST(SyncPasswordTest, FirstComputerSetsItOthersMustMatchAndOnlyTheKeyIsKept)
{
    QTemporaryDir sync;
    FakeKeyVault vault;
    const QString container = QStringLiteral("org.paxlet.Test");
    const auto enter = [&](const char* password, bool renew) {
        return SyncPassword::enter(sync.path(), container, password, renew, vault, SyncKey::Limits::lowest());
    };
    const SyncPassword::Result first = enter("correct horse", false);
    ASSERT_EQ(first.outcome, SyncPassword::Outcome::created);
    const QString keyFile = QDir(sync.filePath(container)).filePath(FolderKeyFile::fileName);
    const QByteArray written = read(keyFile);
    EXPECT_TRUE(FolderKeyFile::parse(written).has_value());
    EXPECT_FALSE(QFile::permissions(keyFile) & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_EQ(vault.secrets.size(), 1);
    EXPECT_FALSE(vault.secrets.begin()->contains("correct horse"));
    EXPECT_FALSE(written.contains("correct horse"));

    const SyncPassword::Result again = enter("correct horse", false);
    EXPECT_EQ(again.outcome, SyncPassword::Outcome::accepted);
    EXPECT_EQ(again.key->check(), first.key->check());
    EXPECT_EQ(read(keyFile), written);
    const SyncPassword::Result wrong = enter("wrong horse", false);
    EXPECT_EQ(wrong.outcome, SyncPassword::Outcome::wrong);
    EXPECT_EQ(wrong.message, SyncPassword::wrongText());
    EXPECT_FALSE(wrong.key);
    EXPECT_EQ(SyncPassword::stored(vault, container)->check(), first.key->check());

    const SyncPassword::Result renewed = enter("correct horse", true);
    EXPECT_EQ(renewed.outcome, SyncPassword::Outcome::created);
    EXPECT_NE(renewed.key->salt(), first.key->salt());
    EXPECT_NE(renewed.key->check(), first.key->check());

    vault.works = false;
    EXPECT_EQ(enter("correct horse", false).outcome, SyncPassword::Outcome::failed);
    EXPECT_EQ(SyncPassword::enter(sync.filePath(QStringLiteral("missing")), container, "x", false, vault,
                                  SyncKey::Limits::lowest())
                  .outcome,
              SyncPassword::Outcome::noFolder);
}

// The key file comes from the sync folder like everything else: limits
// that would make this computer spend too much, or malformed values, are
// refused.
TEST(FolderKeyFileTest, HostileValuesAreRefused)
{
    const std::shared_ptr<const SyncKey> key = MirrorComputer::testKey();
    const QByteArray good = FolderKeyFile::text(*key);
    ASSERT_TRUE(FolderKeyFile::parse(good).has_value());
    EXPECT_TRUE(FolderKeyFile::matches(*FolderKeyFile::parse(good), *key));
    EXPECT_FALSE(FolderKeyFile::matches(*FolderKeyFile::parse(good), *MirrorComputer::keyFor("other")));
    const struct {
        const char* from;
        const char* to;
    } rows[] = {
        {"\"memlimit\": 8192", "\"memlimit\": 1099511627776"},
        {"\"opslimit\": 1", "\"opslimit\": 100"},
        {"\"opslimit\": 1", "\"opslimit\": 0"},
        {"\"opslimit\": 1", "\"opslimit\": 1.5"},
        {"\"kdf\": \"argon2id13\"", "\"kdf\": \"md5\""},
        {"\"v\": 1", "\"v\": 2"},
        {"\"salt\": \"", "\"salt\": \"AAAA"},
        {"\"check\": \"", "\"check\": \"!"},
    };
    for (const auto& row : rows) {
        QByteArray changed = good;
        changed.replace(row.from, row.to);
        ASSERT_NE(changed, good) << row.from;
        EXPECT_FALSE(FolderKeyFile::parse(changed).has_value()) << row.to;
    }
    EXPECT_FALSE(FolderKeyFile::parse("not json").has_value());
}

} // namespace
