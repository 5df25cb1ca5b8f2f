#include "ClipSearch.h"
#include "SearchFolding.h"

#include "support/StoreFixture.h"

#include <QRandomGenerator>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

ClipRef clip(const QString& text, const QString& appName = QString())
{
    ClipItem::Content content;
    content.text = text;
    if (!appName.isEmpty())
        content.sourceAppName = appName;
    return std::make_shared<ClipItem>(content);
}

// The rule written out plainly, folding every field on every call.
QList<ClipRef> plainSearch(const QList<ClipRef>& source, const QString& query)
{
    const QByteArray folded = SearchFolding::fold(query);
    const auto has = [&](const std::optional<QString>& field) {
        return field && SearchFolding::fold(*field).contains(folded);
    };
    QList<ClipRef> result;
    for (const ClipRef& item : source) {
        bool found = has(item->text()) || has(item->sourceAppName())
            || has(ClipKinds::title(item->kind()));
        for (const QString& path : item->filePaths())
            found = found || has(path.section(u'/', -1));
        if (found)
            result.append(item);
    }
    return result;
}

// The kept folded forms must follow every change of the clips and of the
// list, also after the block of kept forms was rewritten.
TEST(ClipSearch, StaysExactThroughEditsReordersAndRewrites)
{
    const QStringList words{"Apfel", "birne", "KIRSCHE", "Straße", "größe", "Äpfel", "lorem", "Text", "bild"};
    QRandomGenerator random(7);
    const auto someText = [&](int length) {
        QString text;
        while (text.size() < length)
            text += words[random.bounded(int(words.size()))] + u' ';
        return text;
    };
    QList<ClipRef> source;
    for (int i = 0; i < 40; ++i)
        source.append(clip(someText(20 + random.bounded(200)), i % 3 ? QString() : QStringLiteral("Kate")));
    // Large texts, so that their edits soon leave enough unused bytes for
    // the kept forms to be rewritten.
    QList<ClipRef> large;
    for (int i = 0; i < 3; ++i)
        large.append(clip(someText(30'000)));
    source.append(large);

    ClipSearch search;
    // Typed on, query by query; the last one is contained in the first, so
    // every change of the clips comes between two such queries.
    const QStringList queries{"bi", "bir", "birne", "apfel", "STRASSE", "e k", "kate", "ÄPFEL", "bild", "x",
                              "lorem birne", "text", "txt", "t", "b"};
    for (int step = 0; step < 60; ++step) {
        const ClipRef& target = source[random.bounded(int(source.size()))];
        switch (step % 6) {
        case 0:
            target->setText(someText(100));
            for (const ClipRef& big : std::as_const(large))
                big->setText(someText(30'000));
            search.recheck();
            break;
        case 1:
            target->setSourceAppName(words[random.bounded(int(words.size()))]);
            search.recheck();
            break;
        case 2:
            source.move(random.bounded(int(source.size())), 0);
            break;
        case 3:
            source.removeAt(random.bounded(int(source.size())));
            source.insert(random.bounded(int(source.size())), clip(someText(50)));
            break;
        case 4:
            target->setKindRaw(step % 12 ? QStringLiteral("image") : QStringLiteral("weird"));
            search.recheck();
            break;
        case 5:
            target->setFilePaths({QStringLiteral("/tmp/Birnen/") + words[random.bounded(int(words.size()))] + QStringLiteral(".txt")});
            search.recheck();
            break;
        }
        // Forms made ahead, one at a time, must serve as well.
        if (step % 4 == 1)
            search.prepare(source, QDeadlineTimer(0));
        for (const QString& query : queries)
            ASSERT_EQ(search.filter(source, query), plainSearch(source, query)) << step << " " << query.toStdString();
    }
}

// Each turn of preparation makes progress, however short its time, and
// tells when nothing is left.
TEST(ClipSearch, PreparationEndsOncePastItsTimeAndFinishes)
{
    const QList<ClipRef> source{clip(QStringLiteral("Apfel")), clip(QStringLiteral("Birne")),
                                clip(QStringLiteral("Kirsche"))};
    ClipSearch search;
    EXPECT_FALSE(search.prepare(source, QDeadlineTimer(0)));
    EXPECT_FALSE(search.prepare(source, QDeadlineTimer(0)));
    EXPECT_TRUE(search.prepare(source, QDeadlineTimer(0)));
    EXPECT_TRUE(search.prepare(source, QDeadlineTimer(QDeadlineTimer::Forever)));
    source[1]->setText(QStringLiteral("Pflaume"));
    search.recheck();
    EXPECT_TRUE(search.prepare(source, QDeadlineTimer(0)));
    EXPECT_EQ(search.filter(source, QStringLiteral("pflau")), QList<ClipRef>{source[1]});
}

// Handed out a part at a time, the result is the whole result; a search
// left unfinished does not narrow the next one, and one whose clips change
// ends.
TEST(ClipSearch, HandsOutItsResultInParts)
{
    QList<ClipRef> source;
    for (int i = 0; i < 30; ++i)
        source.append(clip(i % 3 ? QStringLiteral("Birne %1").arg(i) : QStringLiteral("Apfel %1").arg(i)));
    const auto inParts = [](ClipSearch& search, qsizetype wanted, const QDeadlineTimer& deadline) {
        QList<ClipRef> result;
        for (int call = 0; call < 100; ++call) {
            const qsizetype before = result.size();
            const bool done = search.findMore(result, wanted, deadline);
            EXPECT_LE(result.size() - before, wanted);
            if (done)
                return result;
        }
        ADD_FAILURE() << "never finished";
        return result;
    };
    ClipSearch search;
    search.start(source, QStringLiteral("birne"));
    EXPECT_EQ(inParts(search, 3, QDeadlineTimer(QDeadlineTimer::Forever)), plainSearch(source, QStringLiteral("birne")));
    search.start(source, QStringLiteral("1"));
    EXPECT_EQ(inParts(search, 1000, QDeadlineTimer(0)), plainSearch(source, QStringLiteral("1")));

    EXPECT_EQ(search.filter(source, QStringLiteral("apfel 2")), plainSearch(source, QStringLiteral("apfel 2")));
    search.start(source, QStringLiteral("e"));
    QList<ClipRef> part;
    EXPECT_FALSE(search.findMore(part, 1, QDeadlineTimer(QDeadlineTimer::Forever)));
    EXPECT_EQ(search.filter(source, QStringLiteral("ne")), plainSearch(source, QStringLiteral("ne")));

    search.start(source, QStringLiteral("apfel"));
    part.clear();
    EXPECT_FALSE(search.findMore(part, 1, QDeadlineTimer(QDeadlineTimer::Forever)));
    source.last()->setText(QStringLiteral("Apfel neu"));
    search.recheck();
    EXPECT_TRUE(search.findMore(part, 1000, QDeadlineTimer(QDeadlineTimer::Forever)));
    EXPECT_EQ(part.size(), 1);
    search.start(source, QStringLiteral("apfel"));
    part.clear();
    EXPECT_FALSE(search.findMore(part, 1, QDeadlineTimer(QDeadlineTimer::Forever)));
    search.prepare(source.mid(1), QDeadlineTimer(0));
    EXPECT_TRUE(search.findMore(part, 1000, QDeadlineTimer(QDeadlineTimer::Forever)));
    EXPECT_EQ(part.size(), 1);

    // The list searched is shared, never copied: a copy of a long history
    // would touch every clip.
    part.clear();
    search.start(source, QStringLiteral("apfel"));
    search.findMore(part, 1000, QDeadlineTimer(QDeadlineTimer::Forever));
    search.start(source, QStringLiteral("birne 1"));
    search.findMore(part, 1000, QDeadlineTimer(QDeadlineTimer::Forever));
    EXPECT_EQ(source.at(2).use_count(), 1) << "a clip neither search handed out";
}

TEST(ClipSearch, FileNamesCountWithoutTheirFolders)
{
    const ClipRef file = clip(QString());
    file->setText(std::nullopt);
    file->setFilePaths({QStringLiteral("/Daten/Archiv/"), QStringLiteral("/"), QStringLiteral("/a/Bericht.pdf")});
    ClipSearch search;
    EXPECT_EQ(search.filter({file}, QStringLiteral("archiv")).size(), 1);
    EXPECT_EQ(search.filter({file}, QStringLiteral("/")).size(), 1);
    EXPECT_EQ(search.filter({file}, QStringLiteral("bericht")).size(), 1);
    EXPECT_TRUE(search.filter({file}, QStringLiteral("daten")).isEmpty());
    EXPECT_TRUE(search.filter({file}, QStringLiteral("a/b")).isEmpty());
}

// A stored history holds long texts only in the file; a match beyond their
// first characters must be found all the same, also after an edit.
using StoredHistorySearch = StoreFixture;

TEST_F(StoredHistorySearch, FindsWhatTheRuleFindsInWholeTexts)
{
    const QString filler(300, u'.');
    const QStringList samples{
        QStringLiteral("Besprechung morgen um zehn Uhr"),
        filler + QStringLiteral("Die Straße ist gesperrt"),
        filler + QStringLiteral("STRASSE und Größe"),
        filler + filler + QStringLiteral("Übersicht der Rechnungen"),
        QStringLiteral("\uFF21\uFF50\uFF46\uFF45\uFF4C breit geschrieben"),
        QStringLiteral("café naïve"),
        filler + QStringLiteral("zehn Uhr, nicht morgen"),
    };
    for (int i = 0; i < samples.size(); ++i)
        addText(samples[i], samples.size() - i);
    const QStringList queries{"straße", "STRASSE", "größe", "GRÖSSE", "übersicht", "UEBERSICHT", "apfel",
                              "\uFF41\uFF50\uFF46", "zehn uhr", "uhr, nicht", "e", "..", "CAFÉ", "naive", "."};
    const auto expectLikeTheRule = [&](ClipSearch& search, const char* when) {
        const QList<ClipRef> history = store->allItems();
        for (const QString& query : queries)
            EXPECT_EQ(search.filter(history, query), plainSearch(history, query)) << when << ": " << query.toStdString();
    };
    {
        ClipSearch search;
        expectLikeTheRule(search, "as added");
        store->updateText(store->allItems().last(), filler + QStringLiteral("jetzt mit Größe"));
        search.recheck();
        expectLikeTheRule(search, "after an edit");
    }
    reopen();
    ClipSearch search;
    expectLikeTheRule(search, "read back");
    EXPECT_EQ(search.filter(store->allItems(), QStringLiteral("größe")).size(), 2);
}

// The words recognised in an image are found like those of a text, also
// when the image's lines broke between them; what is found follows the
// recognition and is read back from the store.
TEST_F(StoredHistorySearch, FindsImagesByTheTextRecognisedInThem)
{
    ClipItem::Content content;
    content.kind = ClipKind::image;
    content.imageData = QByteArray("png");
    content.contentHash = ContentHash::compute(QStringLiteral("image"), *content.imageData);
    const auto image = std::make_shared<ClipItem>(content);
    store->add(image);
    addText(QStringLiteral("Rechnung folgt"));
    const auto found = [&](ClipSearch& search, const QString& query) {
        const QList<ClipRef> result = search.filter(store->allItems(), query);
        return std::any_of(result.cbegin(), result.cend(), [&](const ClipRef& clip) { return clip->id() == image->id(); });
    };

    ClipSearch search;
    EXPECT_FALSE(found(search, QStringLiteral("4711")));
    store->recordRecognition(image, QStringLiteral("Rechnung Nr.\n4711   vom 12. März"));
    search.recheck();
    for (const char* query : {"4711", "RECHNUNG", "rechnung nr. 4711", "nr. 4711 vom", "MÄRZ"})
        EXPECT_TRUE(found(search, QString::fromUtf8(query))) << query;
    EXPECT_FALSE(found(search, QStringLiteral("marz")));
    EXPECT_FALSE(found(search, QStringLiteral("nr.\n4711")));

    reopen();
    ClipSearch again;
    EXPECT_TRUE(found(again, QStringLiteral("rechnung nr. 4711")));
    EXPECT_EQ(again.filter(store->allItems(), QStringLiteral("rechnung")).size(), 2);
}

TEST(ClipSearch, AMatchNeverSpansTwoFields)
{
    const ClipRef item = clip(QStringLiteral("ends with ab"), QStringLiteral("cd app"));
    ClipSearch search;
    EXPECT_TRUE(search.filter({item}, QStringLiteral("abcd")).isEmpty());
    EXPECT_TRUE(search.filter({item}, QStringLiteral("ab cd")).isEmpty());
    EXPECT_EQ(search.filter({item}, QStringLiteral("cd ap")).size(), 1);
}

} // namespace
