#pragma once

#include "store/ClipItem.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The panel's search over a list of clips. A clip matches a query when its
// text, its source application's name, its kind's title or the file name of
// one of its paths contains the query, letter case ignored (SearchFolding).
//
// The panel searches on every keystroke, through up to some hundred thousand
// clips of about a thousand characters each. So the folded form of every
// searched field is made once per clip and kept, next to a signature of the
// bytes and byte triples it holds; most clips are ruled out by their
// signature without looking at their text. A kept form is remade when the
// clip's fields change. Keep one instance per list that is searched
// repeatedly: the kept forms follow the last list searched.
class ClipSearch {
public:
    ClipSearch();
    ~ClipSearch();
    ClipSearch(const ClipSearch&) = delete;
    ClipSearch& operator=(const ClipSearch&) = delete;

    // The clips of `source` that match `query`, in source order. The query is
    // used as given (the caller trims it); it must not be empty.
    QList<ClipRef> filter(const QList<ClipRef>& source, const QString& query);

private:
    // Which byte values (256 bits) and, hashed, which runs of three bytes
    // (1,024 bits) occur in a clip's searched fields.
    struct Signature {
        std::array<quint64, 20> words{};
        void add(const QByteArray& folded);
    };

    struct Entry {
        // The fields the folded forms were made from. Holding them keeps their
        // buffers alive, so the same buffer means the same content.
        QString text;
        QString appName;
        QStringList paths;
        QString kindRaw;

        ClipKind kind = ClipKind::text;
        QByteArray foldedText;
        QByteArray foldedAppName;
        QByteArrayList foldedFileNames;
        Signature signature;
        bool isBuilt = false;

        bool isCurrent(const ClipItem& clip) const;
        void build(const ClipItem& clip);
    };

    struct Query;

    void align(const QList<ClipRef>& source);
    static bool matches(const Entry& entry, const Query& query);

    QList<ClipRef> m_source;       // the list the entries follow
    std::vector<Entry> m_entries;  // one per clip of m_source, in its order
};
