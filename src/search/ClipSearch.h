#pragma once

#include "ClipItem.h"
#include "MappedBuffer.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

// The panel's search over a list of clips. A clip matches a query when its
// text, the text recognised in its image, its source application's name, its
// kind's title or the file name of one of its paths contains the query,
// letter case ignored (SearchFolding).
//
// The panel searches on every keystroke, through up to some hundred thousand
// clips of about a thousand characters each, so the work per keystroke is
// kept to what the query needs:
// - the folded form of every searched field is made once per clip and kept,
//   texts and application names side by side in one block in list order, so
//   that a search reads them front to back; the block lies in a file, not in
//   the program's memory (MappedBuffer), and the texts are read once from
//   the store to make it;
// - next to it each clip has a signature of the byte values and (hashed) byte
//   triples its fields hold, kept word by word across all clips; a clip whose
//   signature lacks one of the query's bits is ruled out without a look at
//   its text, and the few words a query needs are read in one sweep;
// - a query that contains the previous one is only tried on the previous
//   result;
// - a search can hand out its result a part at a time (start(), findMore()),
//   so that the first cards need not wait for a look at every clip.
// Kept forms are checked against their clips after recheck(). Keep one
// instance per list that is searched repeatedly: the kept forms follow the
// last list searched.
class ClipSearch {
public:
    ClipSearch();
    ~ClipSearch();
    ClipSearch(const ClipSearch&) = delete;
    ClipSearch& operator=(const ClipSearch&) = delete;

    // The clips of `source` that match `query`, in source order. The query is
    // used as given (the caller trims it); it must not be empty.
    QList<ClipRef> filter(const QList<ClipRef>& source, const QString& query);

    // Starts a search of `source` for `query`, as filter() would, whose
    // result findMore() hands out.
    void start(const QList<ClipRef>& source, const QString& query);
    // Appends to `results` the next clips of the started search that match,
    // in source order, until `wanted` were appended or, once at least one
    // clip was looked at, `deadline` has passed; true when the search has
    // looked at every clip. A search ends early, with true, when the clips or
    // the list change (recheck(), a search or preparation of another list).
    bool findMore(QList<ClipRef>& results, qsizetype wanted, const QDeadlineTimer& deadline);

    // Clips may have changed since the last search (the store announced a
    // change): the next search checks every kept form against its clip.
    void recheck();

    // Makes the kept forms of clips of `source` that lack them, at least one,
    // until `deadline`, so that a later search of `source` has less to do;
    // true when every clip has them. For spreading the work of a first
    // search over idle time: reading a text may wait for the disk.
    bool prepare(const QList<ClipRef>& source, const QDeadlineTimer& deadline);

private:
    // 256 bits, one per byte value, then 1,024 bits for hashed byte triples.
    static constexpr std::size_t byteSetWords = 4;
    static constexpr std::size_t signatureWords = byteSetWords + 16;
    using Signature = std::array<quint64, signatureWords>;
    static constexpr quint8 unbuilt = 0xff;

    // Which state of its clip a clip's kept forms were made from, and its
    // folded file names.
    struct Kept {
        quint64 searchStamp = 0;
        QByteArrayList foldedFileNames;
    };

    // Where a clip's folded text and, right after it, its folded application
    // name lie in m_folded.
    struct Place {
        qsizetype start = 0;
        quint32 textLength = 0;
        quint32 appNameLength : 31 = 0;
        quint32 hasFileNames : 1 = 0;

        qsizetype length() const { return qsizetype(textLength) + appNameLength; }
    };

    struct Query;
    struct Running;

    void align(const QList<ClipRef>& source);
    bool buildMissing(const QList<ClipRef>& source, const QDeadlineTimer& deadline);
    void build(std::size_t index, const ClipItem& clip);
    void compact();
    static void addSignatureBits(Signature& words, const QByteArray& folded);
    bool passesSignature(std::size_t index, const Query& query) const;
    bool fieldsContain(std::size_t index, const Query& query) const;

    // The clips the kept forms follow, by address only: holding the list
    // itself would make the store copy it at each new clip. A clip that
    // takes over the address of a dropped one is told apart by its stamp.
    std::vector<const ClipItem*> m_source;
    // Per clip of m_source, in its order:
    std::vector<Kept> m_kept;
    std::vector<Place> m_places;
    std::vector<quint8> m_kinds; // its ClipKind, or unbuilt
    std::array<std::vector<quint64>, signatureWords> m_signature; // per word
    MappedBuffer m_folded; // folded texts and application names
    qsizetype m_liveBytes = 0; // of m_folded, in use by m_places
    bool m_recheck = false;
    std::unique_ptr<Running> m_running; // the started search, until it ends
    // The last finished search's result, by position in m_source, and its
    // folded query while the clips' fields are unchanged since (else null).
    std::vector<quint32> m_lastMatches;
    QByteArray m_lastQuery;
};
