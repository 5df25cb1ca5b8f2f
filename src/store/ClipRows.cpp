#include "ClipRows.h"

#include "ExternalStorage.h"
#include "SqlDatabase.h"
#include "StoredTexts.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <vector>

namespace {

QString idText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces);
}

qint64 timeValue(const QDateTime& time)
{
    return time.toMSecsSinceEpoch();
}

QDateTime timeFrom(qint64 value)
{
    return QDateTime::fromMSecsSinceEpoch(value, Qt::UTC);
}

QString pathsText(const QStringList& paths)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact));
}

QStringList pathsFrom(const QString& text)
{
    QStringList paths;
    if (text == QLatin1String("[]"))
        return paths;
    const QJsonArray array = QJsonDocument::fromJson(text.toUtf8()).array();
    paths.reserve(array.size());
    for (const QJsonValue& value : array)
        paths.append(value.toString());
    return paths;
}

// Many clips share a kind, a source application or a board; one string each
// keeps the loaded store small.
class Interned {
public:
    QString operator()(const QString& text)
    {
        auto it = m_strings.constFind(text);
        if (it == m_strings.constEnd())
            it = m_strings.insert(text, text);
        return it.value();
    }
    std::optional<QString> operator()(const std::optional<QString>& text)
    {
        return text ? std::optional<QString>((*this)(*text)) : std::nullopt;
    }
    // A column of the current row, looked up by its bytes: most rows repeat
    // a value seen before, which then costs no copy.
    std::optional<QString> operator()(const SqlStatement& row, int column)
    {
        const QByteArrayView bytes = row.utf8(column);
        if (bytes.isNull() || row.isNull(column))
            return (*this)(row.optionalText(column));
        auto it = m_byBytes.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
        if (it == m_byBytes.constEnd())
            it = m_byBytes.insert(bytes.toByteArray(), (*this)(QString::fromUtf8(bytes)));
        return it.value();
    }

private:
    QHash<QString, QString> m_strings;
    QHash<QByteArray, QString> m_byBytes;
};

// A text that is not held in memory (?14 false) keeps its stored value, and
// so does a recognised text (?18 false).
constexpr char clipColumns[] = "createdAt = ?1, kindRaw = ?2, text = iif(?14, ?3, text), rtfData = ?4, imageData = ?5, "
                               "imageWidth = ?6, imageHeight = ?7, filePaths = ?8, sourceBundleID = ?9, "
                               "sourceAppName = ?10, contentHash = ?11, pinboard = ?12, htmlData = ?15, "
                               "recognition = ?16, recognizedText = iif(?18, ?17, recognizedText)";

} // namespace

ClipRows::ClipRows(SqlDatabase& db, std::shared_ptr<ExternalStorage> external, std::shared_ptr<StoredTexts> texts)
    : m_db(db)
    , m_external(std::move(external))
    , m_texts(std::move(texts))
    , m_insertClip(db.prepare("INSERT INTO ClipItem (createdAt, kindRaw, text, rtfData, imageData, imageWidth, "
                              "imageHeight, filePaths, sourceBundleID, sourceAppName, contentHash, pinboard, id, htmlData, "
                              "recognition, recognizedText) "
                              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?15, ?16, ?17)"))
    , m_updateClip(db.prepare((QByteArray("UPDATE ClipItem SET ") + clipColumns + " WHERE id = ?13").constData()))
    , m_deleteClip(db.prepare("DELETE FROM ClipItem WHERE id = ?"))
    , m_insertBoard(db.prepare("INSERT INTO Pinboard (name, colorHex, createdAt, id) VALUES (?1, ?2, ?3, ?4)"))
    , m_updateBoard(db.prepare("UPDATE Pinboard SET name = ?1, colorHex = ?2, createdAt = ?3 WHERE id = ?4"))
    , m_deleteBoard(db.prepare("DELETE FROM Pinboard WHERE id = ?"))
{
}

QList<BoardRef> ClipRows::loadBoards()
{
    QList<BoardRef> boards;
    SqlStatement query = m_db.prepare("SELECT id, name, colorHex, createdAt FROM Pinboard ORDER BY createdAt ASC");
    while (query.next()) {
        auto board = std::make_shared<Pinboard>(QUuid(query.text(0)), timeFrom(query.integer(3)));
        board->m_name = query.text(1);
        board->m_colorHex = query.text(2);
        board->m_stored = true;
        boards.append(board);
    }
    return boards;
}

QList<ClipRef> ClipRows::loadClips(const QList<BoardRef>& boards)
{
    QHash<QString, BoardRef> boardsById;
    for (const BoardRef& board : boards)
        boardsById.insert(idText(board->id()), board);

    Interned intern;
    // With the row number, which orders clips of the same time.
    std::vector<std::pair<qint64, ClipRef>> rows;
    SqlStatement query = m_db.prepare(
        "SELECT id, createdAt, kindRaw, rtfData, imageData, imageWidth, imageHeight, filePaths, sourceBundleID, "
        "sourceAppName, contentHash, pinboard, rowid, htmlData, recognition FROM ClipItem");
    const std::weak_ptr<ExternalStorage> external = m_external;
    const std::weak_ptr<StoredTexts> texts = m_texts;
    while (query.next()) {
        const QByteArrayView id = query.utf8(0);
        auto clip = std::make_shared<ClipItem>(id.isNull() ? QUuid(query.text(0)) : QUuid::fromString(QLatin1StringView(id)),
                                               timeFrom(query.integer(1)));
        clip->m_kindRaw = intern(query, 2).value_or(QString());
        clip->m_storedText = texts;
        clip->m_textInStore = true;
        clip->m_rtfData.markStored(external, query.integer(3));
        clip->m_imageData.markStored(external, query.integer(4));
        clip->m_htmlData.markStored(external, query.integer(13));
        clip->m_imageWidth = int(query.integer(5));
        clip->m_imageHeight = int(query.integer(6));
        if (query.utf8(7) != QByteArrayView("[]"))
            clip->m_filePaths = pathsFrom(query.text(7));
        clip->m_sourceBundleID = intern(query, 8);
        clip->m_sourceAppName = intern(query, 9);
        clip->m_contentHash = ClipHash::fromUtf8(query.utf8(10));
        const qint64 recognition = query.integer(14);
        if (recognition == qint64(ClipItem::Recognition::nothingFound) || recognition == qint64(ClipItem::Recognition::found))
            clip->m_recognition = ClipItem::Recognition(recognition);
        if (const auto board = query.optionalText(11)) {
            clip->setPinboard(boardsById.value(*board));
            if (!clip->m_pinboard)
                clip->m_unresolvedBoard = QUuid(*board);
        }
        clip->m_dirty = false;
        clip->m_stored = true;
        clip->m_inStore = true;
        rows.emplace_back(query.integer(12), std::move(clip));
    }
    // Newest first; clips of the same time in the order they were stored.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        const qint64 aTime = a.second->createdAtMs();
        const qint64 bTime = b.second->createdAtMs();
        return aTime != bTime ? aTime > bTime : a.first < b.first;
    });
    QList<ClipRef> clips;
    clips.reserve(qsizetype(rows.size()));
    for (auto& row : rows)
        clips.append(std::move(row.second));
    return clips;
}

std::function<void()> ClipRows::write(ClipItem& item)
{
    // Replaced bytes get a new row; the old row goes with the transaction.
    const auto writeBytes = [this](StoredBytes& bytes) -> qint64 {
        if (!bytes.isChanged())
            return bytes.key();
        if (bytes.key() != 0)
            m_external->remove(bytes.key());
        return bytes.pending() ? m_external->write(*bytes.pending()) : 0;
    };
    const qint64 rtfKey = writeBytes(item.m_rtfData);
    const qint64 imageKey = writeBytes(item.m_imageData);
    const qint64 htmlKey = writeBytes(item.m_htmlData);

    SqlStatement& statement = item.m_stored ? m_updateClip : m_insertClip;
    statement.bind(1, item.m_createdAtMs);
    statement.bind(2, item.m_kindRaw);
    statement.bind(3, item.m_stored && item.m_textInStore ? std::nullopt : item.text());
    rtfKey ? statement.bind(4, rtfKey) : statement.bindNull(4);
    imageKey ? statement.bind(5, imageKey) : statement.bindNull(5);
    statement.bind(6, qint64(item.m_imageWidth));
    statement.bind(7, qint64(item.m_imageHeight));
    statement.bind(8, pathsText(item.m_filePaths));
    statement.bind(9, item.m_sourceBundleID);
    statement.bind(10, item.m_sourceAppName);
    statement.bind(11, item.m_contentHash.toString());
    const QUuid board = item.pinboardId();
    statement.bind(12, board.isNull() ? std::nullopt : std::optional<QString>(idText(board)));
    statement.bind(13, idText(item.m_id));
    if (item.m_stored)
        statement.bind(14, qint64(!item.m_textInStore));
    htmlKey ? statement.bind(15, htmlKey) : statement.bindNull(15);
    statement.bind(16, qint64(item.m_recognition));
    statement.bind(17, item.heldRecognizedText());
    if (item.m_stored)
        statement.bind(18, qint64(!item.m_recognizedInStore));
    statement.run();

    const std::weak_ptr<ExternalStorage> external = m_external;
    const std::weak_ptr<StoredTexts> texts = m_texts;
    return [&item, external, texts, rtfKey, imageKey, htmlKey] {
        if (item.m_rtfData.isChanged())
            item.m_rtfData.markStored(external, rtfKey);
        if (item.m_imageData.isChanged())
            item.m_imageData.markStored(external, imageKey);
        if (item.m_htmlData.isChanged())
            item.m_htmlData.markStored(external, htmlKey);
        item.markTextStored(texts);
        item.markRecognizedStored(texts);
        item.m_dirty = false;
        item.m_stored = true;
    };
}

std::function<void()> ClipRows::write(Pinboard& board)
{
    SqlStatement& statement = board.m_stored ? m_updateBoard : m_insertBoard;
    statement.bind(1, board.m_name);
    statement.bind(2, board.m_colorHex);
    statement.bind(3, timeValue(board.m_createdAt));
    statement.bind(4, idText(board.m_id));
    statement.run();
    return [&board] {
        board.m_dirty = false;
        board.m_stored = true;
    };
}

void ClipRows::remove(const ClipItem& item)
{
    for (const StoredBytes* bytes : {&item.m_rtfData, &item.m_imageData, &item.m_htmlData}) {
        if (bytes->key() != 0)
            m_external->remove(bytes->key());
    }
    m_deleteClip.bind(1, idText(item.m_id));
    m_deleteClip.run();
}

void ClipRows::remove(const Pinboard& board)
{
    m_deleteBoard.bind(1, idText(board.m_id));
    m_deleteBoard.run();
}
