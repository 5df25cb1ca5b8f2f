#include "panel/ClipSearch.h"

#include "panel/SearchFolding.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

constexpr int byteSetWords = 4; // 256 bits, one per byte value
constexpr int tripleBitCount = 10; // 1,024 bits for runs of three bytes

bool contains(const QByteArray& haystack, const QByteArray& needle)
{
    const std::string_view hay(haystack.constData(), std::size_t(haystack.size()));
    return hay.find(std::string_view(needle.constData(), std::size_t(needle.size()))) != std::string_view::npos;
}

// The name after the last slash; trailing slashes do not count, and the
// root folder's name is "/".
QString lastPathComponent(const QString& path)
{
    qsizetype end = path.size();
    while (end > 1 && path[end - 1] == u'/')
        --end;
    if (end == 1 && path[0] == u'/')
        return path.left(1);
    const qsizetype start = end > 0 ? path.lastIndexOf(u'/', end - 1) + 1 : 0;
    return path.mid(start, end - start);
}

bool sameBuffer(const QString& kept, const QString& current)
{
    return kept.constData() == current.constData() && kept.size() == current.size();
}

const QString& orEmpty(const std::optional<QString>& value)
{
    static const QString none;
    return value ? *value : none;
}

} // namespace

struct ClipSearch::Query {
    QByteArray folded;
    std::array<bool, ClipKinds::all.size()> kindMatches{};
    // The signature words a matching clip must have, with the bits it needs.
    QVarLengthArray<std::pair<int, quint64>, 20> required;
};

void ClipSearch::Signature::add(const QByteArray& folded)
{
    const auto* bytes = reinterpret_cast<const uchar*>(folded.constData());
    const qsizetype size = folded.size();
    for (qsizetype i = 0; i < size; ++i) {
        words[bytes[i] >> 6] |= quint64(1) << (bytes[i] & 63);
        if (i < 2)
            continue;
        const quint32 triple = quint32(bytes[i - 2]) | quint32(bytes[i - 1]) << 8 | quint32(bytes[i]) << 16;
        const quint32 bit = (triple * 2654435761u) >> (32 - tripleBitCount);
        words[byteSetWords + (bit >> 6)] |= quint64(1) << (bit & 63);
    }
}

bool ClipSearch::Entry::isCurrent(const ClipItem& clip) const
{
    return sameBuffer(text, orEmpty(clip.text())) && sameBuffer(appName, orEmpty(clip.sourceAppName()))
        && sameBuffer(kindRaw, clip.kindRaw()) && paths.constData() == clip.filePaths().constData()
        && paths.size() == clip.filePaths().size();
}

void ClipSearch::Entry::build(const ClipItem& clip)
{
    text = orEmpty(clip.text());
    appName = orEmpty(clip.sourceAppName());
    paths = clip.filePaths();
    kindRaw = clip.kindRaw();
    kind = clip.kind();
    foldedText = SearchFolding::fold(text);
    foldedAppName = SearchFolding::fold(appName);
    foldedFileNames.clear();
    for (const QString& path : std::as_const(paths))
        foldedFileNames.append(SearchFolding::fold(lastPathComponent(path)));
    signature = Signature();
    signature.add(foldedText);
    signature.add(foldedAppName);
    for (const QByteArray& name : std::as_const(foldedFileNames))
        signature.add(name);
    isBuilt = true;
}

ClipSearch::ClipSearch() = default;
ClipSearch::~ClipSearch() = default;

QList<ClipRef> ClipSearch::filter(const QList<ClipRef>& source, const QString& queryText)
{
    Query query;
    query.folded = SearchFolding::fold(queryText);
    for (const ClipKind kind : ClipKinds::all)
        query.kindMatches[std::size_t(kind)] = contains(SearchFolding::fold(ClipKinds::title(kind)), query.folded);
    Signature needed;
    needed.add(query.folded);
    for (int word = 0; word < int(needed.words.size()); ++word) {
        if (needed.words[word])
            query.required.append({word, needed.words[word]});
    }

    align(source);
    QList<ClipRef> result;
    for (qsizetype i = 0; i < source.size(); ++i) {
        Entry& entry = m_entries[std::size_t(i)];
        const ClipItem& clip = *source[i];
        if (!entry.isBuilt || !entry.isCurrent(clip))
            entry.build(clip);
        if (matches(entry, query))
            result.append(source[i]);
    }
    // Handing back the source itself spares copying every reference.
    return result.size() == source.size() ? source : result;
}

bool ClipSearch::matches(const Entry& entry, const Query& query)
{
    if (query.kindMatches[std::size_t(entry.kind)])
        return true;
    for (const auto& [word, bits] : query.required) {
        if ((entry.signature.words[std::size_t(word)] & bits) != bits)
            return false;
    }
    // The byte set is exact: a one-byte query is in one of the fields.
    if (query.folded.size() == 1)
        return true;
    return contains(entry.foldedText, query.folded) || contains(entry.foldedAppName, query.folded)
        || std::any_of(entry.foldedFileNames.cbegin(), entry.foldedFileNames.cend(),
                       [&](const QByteArray& name) { return contains(name, query.folded); });
}

// Lines the kept entries up with `source`, keeping those of clips that are
// still listed.
void ClipSearch::align(const QList<ClipRef>& source)
{
    if (source == m_source)
        return;
    QHash<const ClipItem*, std::size_t> previous;
    previous.reserve(m_source.size());
    for (qsizetype i = 0; i < m_source.size(); ++i)
        previous.insert(m_source[i].get(), std::size_t(i));
    std::vector<Entry> entries(std::size_t(source.size()));
    for (qsizetype i = 0; i < source.size(); ++i) {
        const auto found = previous.constFind(source[i].get());
        if (found != previous.cend())
            entries[std::size_t(i)] = std::exchange(m_entries[*found], Entry());
    }
    m_entries = std::move(entries);
    m_source = source;
}
