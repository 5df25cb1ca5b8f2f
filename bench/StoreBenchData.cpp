#include "StoreBenchData.h"

#include "SettingsFile.h"
#include "SettingsSchema.h"
#include "ClipStore.h"
#include "Retention.h"
#include "ContentHash.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QUuid>

#include <iterator>

#include <sqlite3.h>

#include <unistd.h>

namespace {

// Words of a German and English office day, a few with umlauts, ß and
// accents, so that searches meet folding and multi-byte letters.
const char* const words[] = {
    "Besprechung", "morgen", "um", "zehn", "Uhr", "im", "Büro", "Straße", "the", "quick", "report",
    "Rechnung", "Nummer", "über", "Größe", "café", "naïve", "Übersicht", "project", "deadline", "and",
    "Kunde", "Angebot", "für", "die", "der", "das", "mit", "https://example.org/pfad", "Grüße", "Mittwoch",
    "invoice", "total", "EUR", "1.250,00", "Änderung", "Öffnungszeiten", "weiß", "heißt", "function",
    "return", "value", "const", "std::string", "Liebe", "Frau", "Müller", "Herr", "Schäfer", "Termin"};

// A text of the mix a long history holds: 70 % short (up to 100
// characters), 25 % up to 2 KB, 5 % up to 20 KB.
QByteArray benchText(QRandomGenerator& random, int index)
{
    const quint32 draw = random.bounded(100u);
    const int length = draw < 70 ? 10 + int(random.bounded(91u))
        : draw < 95             ? 100 + int(random.bounded(1949u))
                                : 2048 + int(random.bounded(18433u));
    QByteArray text = QByteArray::number(index);
    while (text.size() < length)
        text += ' ' + QByteArray(words[random.bounded(quint32(std::size(words)))]);
    text.truncate(length);
    // Never end inside a multi-byte letter.
    while (!text.isEmpty() && (uchar(text.back()) & 0xc0) == 0x80)
        text.chop(1);
    if (!text.isEmpty() && uchar(text.back()) >= 0xc0)
        text.chop(1);
    return text;
}

void fill(const QString& path, int clips)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* blob = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO ExternalData (bytes) VALUES (?)", -1, &blob, nullptr);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO ClipItem (id, createdAt, kindRaw, text, rtfData, imageData, imageWidth, "
                       "imageHeight, filePaths, sourceBundleID, sourceAppName, contentHash) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '[]', 'org.gnome.TextEditor', 'Texteditor', ?)",
                       -1, &row, nullptr);
    QRandomGenerator random(42);
    const qint64 start = QDateTime::currentMSecsSinceEpoch() - qint64(clips) * 60'000;
    const QByteArray image(200 * 1024, '\x42');
    const auto storeBytes = [&](const QByteArray& bytes) {
        sqlite3_bind_blob(blob, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        sqlite3_step(blob);
        sqlite3_reset(blob);
        return sqlite3_last_insert_rowid(db);
    };
    for (int i = 0; i < clips; ++i) {
        const bool isImage = i % 100 == 99;
        const QByteArray text = isImage ? QByteArray() : benchText(random, i);
        const QByteArray kind = isImage ? "image" : "text";
        const QByteArray id = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        const QByteArray hash = ContentHash::compute(QString::fromLatin1(kind), isImage ? QByteArray::number(i) : text).toLatin1();
        sqlite3_bind_text(row, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(row, 2, start + qint64(i) * 60'000);
        sqlite3_bind_text(row, 3, kind.constData(), -1, SQLITE_TRANSIENT);
        if (isImage) {
            sqlite3_bind_null(row, 4);
            sqlite3_bind_null(row, 5);
            sqlite3_bind_int64(row, 6, storeBytes(image));
        } else {
            sqlite3_bind_text(row, 4, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            if (i % 10 == 0)
                sqlite3_bind_int64(row, 5, storeBytes("{\\rtf1\\ansi " + text + "}"));
            else
                sqlite3_bind_null(row, 5);
            sqlite3_bind_null(row, 6);
        }
        sqlite3_bind_int(row, 7, isImage ? 800 : 0);
        sqlite3_bind_int(row, 8, isImage ? 600 : 0);
        sqlite3_bind_text(row, 9, hash.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(row);
        sqlite3_reset(row);
    }
    sqlite3_finalize(row);
    sqlite3_finalize(blob);
    sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

QString benchStoreFolder(int clips)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("paxlet-bench-mix-%1").arg(clips));
    const QString done = QDir(folder).filePath(QStringLiteral("complete"));
    if (QFile::exists(done))
        return folder;
    QDir(folder).removeRecursively();
    { ClipStore create(std::nullopt, folder); }
    fill(QDir(folder).filePath(QStringLiteral("Paxlet.store")), clips);
    QFile(done).open(QIODevice::WriteOnly);
    return folder;
}

void prepareBenchLaunch(int clips, const QString& dataHome)
{
    if (clips > 0)
        QFile::link(benchStoreFolder(clips), QDir(dataHome).filePath(QStringLiteral("Paxlet")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    // Pruning at launch would thin out the shared fixture for every later run.
    const std::unique_ptr<QSettings> defaults = SettingsFile::openUsersFile();
    SettingsFile file(*defaults);
    file.write(SettingsSchema::didLaunchBefore, true);
    file.write(SettingsSchema::retention, Retention::unlimited);
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

QByteArray residentSummary()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    QByteArray summary;
    for (const QByteArray& line : status.readAll().split('\n')) {
        for (const char* field : {"VmRSS:", "RssAnon:", "RssFile:"}) {
            if (line.startsWith(field)) {
                const double mb = line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
                summary += QByteArray(field) + ' ' + QByteArray::number(mb, 'f', 1) + " MB ";
            }
        }
    }
    return summary.trimmed();
}
