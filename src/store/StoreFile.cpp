#include "StoreFile.h"

#include "Clock.h"
#include "SqlDatabase.h"
#include "StorageError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <QStringList>
#include <QUuid>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

namespace StoreFile {
namespace {

const char* const schema = R"SQL(
CREATE TABLE ClipItem (
    id TEXT NOT NULL,
    createdAt INTEGER NOT NULL,
    kindRaw TEXT NOT NULL DEFAULT 'text',
    text TEXT,
    rtfData INTEGER,
    imageData INTEGER,
    imageWidth INTEGER NOT NULL DEFAULT 0,
    imageHeight INTEGER NOT NULL DEFAULT 0,
    filePaths TEXT NOT NULL DEFAULT '[]',
    sourceBundleID TEXT,
    sourceAppName TEXT,
    contentHash TEXT NOT NULL DEFAULT '',
    pinboard TEXT,
    htmlData INTEGER,
    recognition INTEGER NOT NULL DEFAULT 0,
    recognizedText TEXT
);
CREATE INDEX ClipItem_id ON ClipItem (id);
CREATE INDEX ClipItem_contentHash ON ClipItem (contentHash);
CREATE INDEX ClipItem_createdAt ON ClipItem (createdAt);
CREATE TABLE Pinboard (
    id TEXT NOT NULL,
    name TEXT NOT NULL DEFAULT '',
    colorHex TEXT NOT NULL DEFAULT '#8E8E93',
    createdAt INTEGER NOT NULL
);
CREATE INDEX Pinboard_id ON Pinboard (id);
CREATE TABLE ExternalData (
    key INTEGER PRIMARY KEY,
    bytes BLOB NOT NULL
);
)SQL";

// Added after the first stores were made; a store without them gets them
// when it is opened.
const char* const mirrorSchema = R"SQL(
CREATE TABLE IF NOT EXISTS RecordStamp (
    id TEXT PRIMARY KEY,
    entity TEXT NOT NULL,
    modifiedAt INTEGER NOT NULL,
    device TEXT NOT NULL,
    deleted INTEGER NOT NULL DEFAULT 0,
    sequence INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS RecordStamp_sequence ON RecordStamp (device, sequence);
CREATE TABLE IF NOT EXISTS MirrorState (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
)SQL";

// Every column of a clip but its texts, so that listing the clips reads
// this index alone and none of the texts. Added after the first stores were
// made; a store without it gets it when it is opened.
const char* const listIndex = "CREATE INDEX ClipItem_list ON ClipItem (createdAt, id, kindRaw, rtfData, "
                              "imageData, imageWidth, imageHeight, filePaths, sourceBundleID, sourceAppName, "
                              "contentHash, pinboard, htmlData, recognition)";

// The clip columns of the first stores.
const QStringList firstClipColumns{"id", "createdAt", "kindRaw", "text", "rtfData", "imageData", "imageWidth",
                                   "imageHeight", "filePaths", "sourceBundleID", "sourceAppName", "contentHash",
                                   "pinboard"};

// Clip columns added since, in the order they came, with their definitions.
// A store that lacks the last of them gets the missing ones, and a list
// index that covers them, when it is opened.
const QList<std::pair<QString, const char*>> addedClipColumns{
    {QStringLiteral("htmlData"), "htmlData INTEGER"},
    {QStringLiteral("recognition"), "recognition INTEGER NOT NULL DEFAULT 0"},
    {QStringLiteral("recognizedText"), "recognizedText TEXT"},
};

QStringList clipColumns()
{
    QStringList columns = firstClipColumns;
    for (const auto& added : addedClipColumns)
        columns.append(added.first);
    return columns;
}

const QHash<QString, QStringList>& mirrorColumns()
{
    static const QHash<QString, QStringList> columns{
        {QStringLiteral("RecordStamp"), {"id", "entity", "modifiedAt", "device", "deleted", "sequence"}},
        {QStringLiteral("MirrorState"), {"key", "value"}},
    };
    return columns;
}

const QHash<QString, QStringList>& expectedColumns()
{
    static const QHash<QString, QStringList> columns{
        {QStringLiteral("ClipItem"), clipColumns()},
        {QStringLiteral("Pinboard"), {"id", "name", "colorHex", "createdAt"}},
        {QStringLiteral("ExternalData"), {"key", "bytes"}},
    };
    return columns;
}

QString quoted(const QString& path)
{
    return QStringLiteral("„%1“").arg(QDir::toNativeSeparators(path));
}

[[noreturn]] void fail(const QString& description)
{
    throw StorageError(description);
}

void prepareFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(quoted(folder)));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// SQLite's file header: the magic text, the page size and, when the header's
// page count is valid, how long the file must at least be.
void checkHeader(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(quoted(path)));
    const QByteArray header = file.read(100);
    const QString notAStore = QStringLiteral("Die Datei %1 ist keine Paxlet-Datenbank.").arg(quoted(path));
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        fail(notAStore);

    const auto byte = [&](int i) { return quint32(quint8(header[i])); };
    const auto word = [&](int i) { return byte(i) << 24 | byte(i + 1) << 16 | byte(i + 2) << 8 | byte(i + 3); };
    quint32 pageSize = byte(16) << 8 | byte(17);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        fail(notAStore);
    const bool pageCountValid = word(24) == word(92) && word(28) != 0;
    if (size % pageSize != 0 || (pageCountValid && size < qint64(word(28)) * pageSize))
        fail(QStringLiteral("Die Datei %1 ist unvollständig oder beschädigt.").arg(quoted(path)));
}

void createEmptyFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(quoted(path)));
    ::close(fd);
}

QSet<QString> tableNames(SqlDatabase& db)
{
    QSet<QString> names;
    SqlStatement query = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
    while (query.next())
        names.insert(query.text(0));
    return names;
}

QStringList columnNames(SqlDatabase& db, const QString& table)
{
    QStringList names;
    const QByteArray sql = "SELECT name FROM pragma_table_info('" + table.toLatin1() + "') ORDER BY cid";
    SqlStatement query = db.prepare(sql.constData());
    while (query.next())
        names.append(query.text(0));
    return names;
}

void checkColumns(SqlDatabase& db, const QString& path, const QSet<QString>& tables,
                  const QHash<QString, QStringList>& columns, bool required)
{
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        if (!tables.contains(it.key()) && !required)
            continue;
        if (!tables.contains(it.key()) || columnNames(db, it.key()) != it.value())
            fail(QStringLiteral("Die Datei %1 ist keine Paxlet-Datenbank.").arg(quoted(path)));
    }
}

// Creates the stamp and state tables when missing, gives the store its
// device id, and stamps every record that has no stamp yet as changed now on
// this computer, so that it is mirrored like a new one.
void addMirrorTables(SqlDatabase& db)
{
    db.exec(mirrorSchema);
    SqlStatement device = db.prepare("INSERT INTO MirrorState (key, value) VALUES ('deviceId', ?) "
                                     "ON CONFLICT (key) DO NOTHING");
    device.bind(1, QUuid::createUuid().toString(QUuid::WithoutBraces));
    device.run();
    for (const char* sql : {"INSERT INTO RecordStamp (id, entity, modifiedAt, device, deleted, sequence) "
                            "SELECT id, 'ClipItem', ?1, (SELECT value FROM MirrorState WHERE key = 'deviceId'), 0, 1 "
                            "FROM ClipItem WHERE true ON CONFLICT (id) DO NOTHING",
                            "INSERT INTO RecordStamp (id, entity, modifiedAt, device, deleted, sequence) "
                            "SELECT id, 'Pinboard', ?1, (SELECT value FROM MirrorState WHERE key = 'deviceId'), 0, 1 "
                            "FROM Pinboard WHERE true ON CONFLICT (id) DO NOTHING"}) {
        SqlStatement stamp = db.prepare(sql);
        stamp.bind(1, Clock::now().toMSecsSinceEpoch());
        stamp.run();
    }
}

// Adds the clip columns a store of an earlier form lacks; a store whose
// columns are not an earlier form is left for the check to refuse.
void addMissingClipColumns(SqlDatabase& db, const QStringList& present)
{
    const QStringList all = clipColumns();
    if (present.size() < firstClipColumns.size() || present.size() >= all.size() || all.mid(0, present.size()) != present)
        return;
    db.exec("BEGIN IMMEDIATE");
    for (qsizetype i = present.size() - firstClipColumns.size(); i < addedClipColumns.size(); ++i)
        db.exec(QByteArray("ALTER TABLE ClipItem ADD COLUMN ").append(addedClipColumns[i].second).constData());
    db.exec("DROP INDEX IF EXISTS ClipItem_list");
    db.exec("COMMIT");
}

void checkOrCreateSchema(SqlDatabase& db, const QString& path)
{
    const QSet<QString> tables = tableNames(db);
    if (tables.isEmpty()) {
        db.exec("BEGIN IMMEDIATE");
        db.exec(schema);
        db.exec(listIndex);
        addMirrorTables(db);
        db.exec("COMMIT");
        return;
    }
    if (tables.contains(QStringLiteral("ClipItem")))
        addMissingClipColumns(db, columnNames(db, QStringLiteral("ClipItem")));
    checkColumns(db, path, tables, expectedColumns(), true);
    checkColumns(db, path, tables, mirrorColumns(), false);
    if (!tables.contains(QStringLiteral("RecordStamp")) || !tables.contains(QStringLiteral("MirrorState"))) {
        db.exec("BEGIN IMMEDIATE");
        addMirrorTables(db);
        db.exec("COMMIT");
    }
    SqlStatement index = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'ClipItem_list'");
    if (!index.next()) {
        index.reset();
        db.exec(listIndex);
    }
}

} // namespace

std::unique_ptr<SqlDatabase> open(const QString& folder)
{
    prepareFolder(folder);
    const QString path = QDir(folder).filePath(QString::fromLatin1(fileName));
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) {
        if (info.isDir())
            fail(QStringLiteral("%1 ist ein Ordner und keine Datenbank.").arg(quoted(path)));
        if (!info.exists())
            fail(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(quoted(path)));
        if (!info.isWritable())
            fail(QStringLiteral("Die Datei %1 ist schreibgeschützt.").arg(quoted(path)));
        if (info.size() > 0)
            checkHeader(path, info.size());
    } else {
        createEmptyFile(path);
    }

    std::unique_ptr<SqlDatabase> db;
    try {
        db = std::make_unique<SqlDatabase>(path);
        if (db->isReadOnly())
            fail(QStringLiteral("Die Datei %1 ist schreibgeschützt.").arg(quoted(path)));
        checkOrCreateSchema(*db, path);
    } catch (const SqlError& error) {
        failOpening(folder, error);
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return db;
}

std::unique_ptr<SqlDatabase> openReadOnly(const QString& folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(fileName));
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink() || info.size() == 0)
        fail(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(quoted(path)));
    checkHeader(path, info.size());
    try {
        auto db = std::make_unique<SqlDatabase>(path, SqlDatabase::Access::readOnly);
        const QSet<QString> tables = tableNames(*db);
        checkColumns(*db, path, tables, expectedColumns(), true);
        checkColumns(*db, path, tables, mirrorColumns(), true);
        return db;
    } catch (const SqlError& error) {
        failOpening(folder, error);
    }
}

void failOpening(const QString& folder, const SqlError& error)
{
    const QString path = quoted(QDir(folder).filePath(QString::fromLatin1(fileName)));
    switch (error.fault()) {
    case SqlFault::busy:
        throw StoreBusyError(QStringLiteral("Die Datei %1 wird gerade von einem anderen Programm benutzt.").arg(path));
    case SqlFault::damaged:
        fail(QStringLiteral("Die Datei %1 ist beschädigt oder keine Paxlet-Datenbank (%2).")
                 .arg(path, error.description()));
    case SqlFault::unavailable:
        break;
    }
    throw StoreUnwritableError(
        QStringLiteral("Die Datei %1 konnte nicht geöffnet werden (%2).").arg(path, error.description()));
}

QString failureReason(const QString& folder, const StorageError& error)
{
    // Some writes that find no room report an input/output error; what is
    // left on the disk tells.
    constexpr qint64 nearlyFull = 64 * 1024;
    const QStorageInfo disk(folder);
    const auto* sqlError = dynamic_cast<const SqlError*>(&error);
    const int code = sqlError ? sqlError->resultCode() & 0xff : SQLITE_OK;
    if (code == SQLITE_FULL || (disk.isValid() && disk.bytesAvailable() < nearlyFull))
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    switch (code) {
    case SQLITE_IOERR:
        return QStringLiteral("Der Datenträger meldet einen Schreibfehler.");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return QStringLiteral("Die Datenbank darf nicht beschrieben werden.");
    default:
        return error.description();
    }
}

void enableDurableWrites(SqlDatabase& db)
{
    // Readers never see a half-written state and never hold up a commit;
    // checkpoints stay SQLite's passive ones, which skip what a reader still
    // uses. The mode is kept in the file: this changes it once.
    SqlStatement mode = db.prepare("PRAGMA journal_mode = WAL");
    if (!mode.next() || mode.text(0) != QLatin1String("wal"))
        throw SqlError(QStringLiteral("journal mode not changed"), SQLITE_BUSY);
    mode.reset();
    db.exec("PRAGMA synchronous = FULL");
    db.exec("PRAGMA foreign_keys = ON");
}

} // namespace StoreFile
