#include "ClipSearch.h"

#include "SearchFolding.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// How far ahead a search asks the memory for what it will read next.
constexpr std::size_t prefetchDistance = 16;

// The kept forms are rewritten once more than half of their block, and at
// least this many bytes, is no longer in use.
constexpr std::size_t rewriteSlack = 64 * 1024;

std::string_view bytesOf(const QByteArray& bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

// Whether `needle` occurs in `haystack`. Sixteen positions at a time are
// tested for the needle's first and last byte, and only positions with both
// are compared in full: folded texts repeat their common letters too often
// for a scan that stops at every first byte.
bool contains(std::string_view haystack, std::string_view needle)
{
    const std::size_t length = needle.size();
    if (length > haystack.size())
        return false;
    if (length < 2)
        return length == 0 || std::memchr(haystack.data(), needle[0], haystack.size());
    std::size_t start = 0;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[length - 1]);
    for (; start + 16 + length - 1 <= haystack.size(); start += 16) {
        const auto* firsts = reinterpret_cast<const __m128i*>(haystack.data() + start);
        const auto* lasts = reinterpret_cast<const __m128i*>(haystack.data() + start + length - 1);
        unsigned candidates = unsigned(_mm_movemask_epi8(_mm_and_si128(
            _mm_cmpeq_epi8(_mm_loadu_si128(firsts), first), _mm_cmpeq_epi8(_mm_loadu_si128(lasts), last))));
        while (candidates) {
            const char* at = haystack.data() + start + std::size_t(__builtin_ctz(candidates));
            // Queries are short: comparing in place beats calling memcmp.
            std::size_t same = 1;
            while (same < length - 1 && at[same] == needle[same])
                ++same;
            if (same == length - 1)
                return true;
            candidates &= candidates - 1;
        }
    }
#endif
    return haystack.substr(start).find(needle) != std::string_view::npos;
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

// A clip's text, and the text recognised in its image with its words on
// one line: where the lines of an image broke does not matter to a query.
QString searchedText(const ClipItem& clip)
{
    QString text = clip.text().value_or(QString());
    if (const std::optional<QString> recognized = clip.recognizedText()) {
        if (!text.isEmpty())
            text += u'\n';
        text += recognized->simplified();
    }
    return text;
}

} // namespace

struct ClipSearch::Query {
    explicit Query(const QString& text)
        : folded(SearchFolding::fold(text))
    {
        for (const ClipKind kind : ClipKinds::all)
            kindMatches[std::size_t(kind)] = contains(bytesOf(SearchFolding::fold(ClipKinds::title(kind))), needle());
        // The query's own signature gives the bits a matching clip has.
        Signature needed{};
        addSignatureBits(needed, folded);
        for (std::size_t word = 0; word < needed.size(); ++word) {
            if (needed[word])
                required.append({word, needed[word]});
        }
    }

    std::string_view needle() const { return bytesOf(folded); }

    QByteArray folded;
    std::array<bool, 256> kindMatches{}; // by kind, false for unbuilt
    QVarLengthArray<std::pair<std::size_t, quint64>, signatureWords> required;
};

ClipSearch::ClipSearch() = default;
ClipSearch::~ClipSearch() = default;

// A started search: what is left to look at, and what matched so far.
struct ClipSearch::Running {
    Running(const QList<ClipRef>& source, const QString& text)
        : source(source)
        , query(text)
    {
    }

    QList<ClipRef> source;
    Query query;
    std::vector<quint32> candidates;
    std::size_t next = 0; // in candidates
    std::vector<quint32> matches;
};

QList<ClipRef> ClipSearch::filter(const QList<ClipRef>& source, const QString& query)
{
    start(source, query);
    QList<ClipRef> result;
    findMore(result, std::numeric_limits<qsizetype>::max(), QDeadlineTimer(QDeadlineTimer::Forever));
    return result;
}

void ClipSearch::start(const QList<ClipRef>& source, const QString& queryText)
{
    align(source);
    buildMissing(source, QDeadlineTimer(QDeadlineTimer::Forever));
    m_running = std::make_unique<Running>(source, queryText);
    const Query& query = m_running->query;
    // First the cheap tests; findMore() looks at the texts of the clips that
    // passed them. A query that contains the last one (the user typed on)
    // can only match clips that matched that one.
    std::vector<quint32>& candidates = m_running->candidates;
    const auto consider = [&](std::size_t i) {
        if (query.kindMatches[m_kinds[i]] || passesSignature(i, query))
            candidates.push_back(quint32(i));
    };
    if (!m_lastQuery.isNull() && contains(query.needle(), bytesOf(m_lastQuery))) {
        std::for_each(m_lastMatches.cbegin(), m_lastMatches.cend(), consider);
    } else {
        for (std::size_t i = 0; i < m_places.size(); ++i)
            consider(i);
    }
}

bool ClipSearch::findMore(QList<ClipRef>& results, qsizetype wanted, const QDeadlineTimer& deadline)
{
    if (!m_running)
        return true;
    Running& running = *m_running;
    const std::vector<quint32>& candidates = running.candidates;
    const Query& query = running.query;
    qsizetype found = 0;
    std::size_t& c = running.next;
    const std::size_t first = c;
    for (; c < candidates.size() && found < wanted && (c == first || !deadline.hasExpired()); ++c) {
        // Texts lie far apart: asking for one a few candidates ahead lets
        // the memory fetch several at once.
        if (c + prefetchDistance < candidates.size())
            __builtin_prefetch(m_folded.data() + m_places[candidates[c + prefetchDistance]].start);
        const std::size_t i = candidates[c];
        // The byte set is exact: a one-byte query is in one of the fields.
        if (query.kindMatches[m_kinds[i]] || query.folded.size() == 1 || fieldsContain(i, query)) {
            running.matches.push_back(quint32(i));
            results.append(running.source.at(qsizetype(i)));
            ++found;
        }
    }
    if (c < candidates.size())
        return false;
    m_lastMatches = std::move(running.matches);
    m_lastQuery = query.folded;
    m_running.reset();
    return true;
}

void ClipSearch::recheck()
{
    m_recheck = true;
    m_running.reset();
}

bool ClipSearch::passesSignature(std::size_t index, const Query& query) const
{
    return std::all_of(query.required.cbegin(), query.required.cend(), [&](const auto& required) {
        return (m_signature[required.first][index] & required.second) == required.second;
    });
}

bool ClipSearch::fieldsContain(std::size_t index, const Query& query) const
{
    const Place& place = m_places[index];
    const char* text = m_folded.data() + place.start;
    if (contains({text, place.textLength}, query.needle())
        || contains({text + place.textLength, place.appNameLength}, query.needle()))
        return true;
    if (!place.hasFileNames)
        return false;
    const QByteArrayList& names = m_kept[index].foldedFileNames;
    return std::any_of(names.cbegin(), names.cend(),
                       [&](const QByteArray& name) { return contains(bytesOf(name), query.needle()); });
}

bool ClipSearch::prepare(const QList<ClipRef>& source, const QDeadlineTimer& deadline)
{
    align(source);
    return buildMissing(source, deadline);
}

// Makes the forms of clips not seen before or changed since, at least one,
// until `deadline`; true when none is left.
bool ClipSearch::buildMissing(const QList<ClipRef>& source, const QDeadlineTimer& deadline)
{
    if (m_recheck) {
        for (std::size_t i = 0; i < m_kinds.size(); ++i) {
            if (m_kinds[i] == unbuilt || m_kept[i].searchStamp == source[qsizetype(i)]->searchStamp())
                continue;
            m_liveBytes -= m_places[i].length();
            m_places[i] = Place();
            m_kinds[i] = unbuilt;
            m_lastQuery = QByteArray();
        }
        m_recheck = false;
    }
    auto next = std::find(m_kinds.begin(), m_kinds.end(), unbuilt);
    while (next != m_kinds.end()) {
        const auto index = std::size_t(next - m_kinds.begin());
        build(index, *source[qsizetype(index)]);
        next = std::find(next + 1, m_kinds.end(), unbuilt);
        if (deadline.hasExpired())
            break;
    }
    if (m_folded.size() > std::size_t(2 * m_liveBytes) + rewriteSlack)
        compact();
    return next == m_kinds.end();
}

void ClipSearch::build(std::size_t index, const ClipItem& clip)
{
    Kept& kept = m_kept[index];
    kept.searchStamp = clip.searchStamp();
    kept.foldedFileNames.clear();
    for (const QString& path : clip.filePaths())
        kept.foldedFileNames.append(SearchFolding::fold(lastPathComponent(path)));
    const QByteArray text = SearchFolding::fold(searchedText(clip));
    const QByteArray appName = SearchFolding::fold(clip.sourceAppName().value_or(QString()));

    Place& place = m_places[index];
    place.start = qsizetype(m_folded.size());
    place.textLength = quint32(text.size());
    place.appNameLength = quint32(appName.size());
    place.hasFileNames = !kept.foldedFileNames.isEmpty();
    m_folded.append(text.constData(), std::size_t(text.size()));
    m_folded.append(appName.constData(), std::size_t(appName.size()));
    m_liveBytes += place.length();

    Signature words{};
    addSignatureBits(words, text);
    addSignatureBits(words, appName);
    for (const QByteArray& name : std::as_const(kept.foldedFileNames))
        addSignatureBits(words, name);
    for (std::size_t word = 0; word < words.size(); ++word)
        m_signature[word][index] = words[word];
    m_kinds[index] = quint8(clip.kind());
}

void ClipSearch::addSignatureBits(Signature& words, const QByteArray& folded)
{
    const auto* bytes = reinterpret_cast<const uchar*>(folded.constData());
    const qsizetype size = folded.size();
    quint32 triple = 0; // the last three bytes
    for (qsizetype i = 0; i < size; ++i) {
        words[bytes[i] >> 6] |= quint64(1) << (bytes[i] & 63);
        triple = (triple << 8 | bytes[i]) & 0xffffff;
        if (i < 2)
            continue;
        const quint32 bit = (triple * 2654435761u) >> 22; // 10 bits
        words[byteSetWords + (bit >> 6)] |= quint64(1) << (bit & 63);
    }
}

// Drops the bytes of forms made again or of clips no longer listed, and lays
// the rest out in list order.
void ClipSearch::compact()
{
    MappedBuffer folded;
    for (Place& place : m_places) {
        const char* start = m_folded.data() + place.start;
        place.start = qsizetype(folded.size());
        folded.append(start, std::size_t(place.length()));
    }
    m_folded = std::move(folded);
}

// Lines the kept forms up with `source`, keeping those of clips that are
// still listed.
void ClipSearch::align(const QList<ClipRef>& source)
{
    const auto same = [](const ClipRef& clip, const ClipItem* kept) { return clip.get() == kept; };
    if (std::equal(source.cbegin(), source.cend(), m_source.cbegin(), m_source.cend(), same))
        return;
    QHash<const ClipItem*, std::size_t> previous;
    previous.reserve(qsizetype(m_source.size()));
    for (std::size_t i = 0; i < m_source.size(); ++i)
        previous.insert(m_source[i], i);
    const std::size_t count = std::size_t(source.size());
    std::vector<Kept> kept(count);
    std::vector<Place> places(count);
    std::vector<quint8> kinds(count, unbuilt);
    std::array<std::vector<quint64>, signatureWords> signature;
    for (auto& column : signature)
        column.resize(count);
    m_liveBytes = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A clip that took over the address of one no longer listed has a
        // stamp of its own.
        const ClipItem& clip = *source[qsizetype(i)];
        const auto found = previous.constFind(&clip);
        if (found == previous.cend() || m_kinds[*found] == unbuilt || m_kept[*found].searchStamp != clip.searchStamp())
            continue;
        kept[i] = std::move(m_kept[*found]);
        places[i] = m_places[*found];
        kinds[i] = std::exchange(m_kinds[*found], unbuilt);
        for (std::size_t word = 0; word < signatureWords; ++word)
            signature[word][i] = m_signature[word][*found];
        m_liveBytes += places[i].length();
    }
    m_kept = std::move(kept);
    m_places = std::move(places);
    m_kinds = std::move(kinds);
    m_signature = std::move(signature);
    m_source.resize(count);
    std::transform(source.cbegin(), source.cend(), m_source.begin(), [](const ClipRef& clip) { return clip.get(); });
    m_running.reset();
    m_lastMatches.clear();
    m_lastQuery = QByteArray();
}
