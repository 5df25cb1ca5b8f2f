#include "CardTexts.h"

#include "ClipItem.h"
#include "Clock.h"

#include <gtest/gtest.h>

namespace {

ClipItem clip(ClipKind kind, const std::optional<QString>& text)
{
    ClipItem::Content content;
    content.kind = kind;
    content.text = text;
    return ClipItem(content);
}

TEST(CardTexts, ShortcutHintOnlyForTheFirstNineCards)
{
    const std::pair<int, QString> cases[] = {
        {0, QStringLiteral("Strg+1")}, {4, QStringLiteral("Strg+5")}, {8, QStringLiteral("Strg+9")},
        {9, QString()},             {250, QString()},          {-1, QString()},
    };
    for (const auto& [index, hint] : cases)
        EXPECT_EQ(CardTexts::shortcutHint(index), hint) << index;
}

TEST(CardTexts, CountsUserPerceivedCharacters)
{
    const std::pair<QString, int> cases[] = {
        {QString(), 0},
        {QStringLiteral("abc"), 3},
        {QStringLiteral("a\nb"), 3},
        {QStringLiteral("e\u0301"), 1},                                   // e with a combining accent
        {QStringLiteral("🇩🇪"), 1},                                        // a flag: two code points
        {QStringLiteral("👨\u200D👩\u200D👧"), 1},                         // a family joined by ZWJ
        {QStringLiteral("Grüße 👋🏽"), 7},                                  // emoji with skin tone
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(CardTexts::characterCount(text), count) << text.toStdString();
}

TEST(CardTexts, LeadingCharactersNeverSplitACharacter)
{
    EXPECT_EQ(CardTexts::leadingCharacters(QString(5000, QLatin1Char('x')), 800).size(), 800);
    EXPECT_EQ(CardTexts::leadingCharacters(QStringLiteral("abc"), 800), QStringLiteral("abc"));
    const QString flags = QStringLiteral("🇩🇪🇨🇭🇦🇹");
    EXPECT_EQ(CardTexts::leadingCharacters(flags, 2), QStringLiteral("🇩🇪🇨🇭"));
}

TEST(CardTexts, FooterTextPerKind)
{
    ClipItem longText = clip(ClipKind::text, QString(5000, QLatin1Char('a')));
    ClipItem noText = clip(ClipKind::text, std::nullopt);
    ClipItem fromBrowser = clip(ClipKind::link, QStringLiteral("https://example.org"));
    fromBrowser.setSourceAppName(QStringLiteral("Firefox"));
    ClipItem link = clip(ClipKind::link, QStringLiteral("https://example.org"));
    ClipItem image = clip(ClipKind::image, std::nullopt);
    image.setImageWidth(4000);
    image.setImageHeight(3000);
    ClipItem oneFile = clip(ClipKind::file, QStringLiteral("/tmp/a"));
    oneFile.setFilePaths({QStringLiteral("/tmp/a")});
    ClipItem threeFiles = clip(ClipKind::file, QStringLiteral("/tmp/a\n/tmp/b\n/tmp/c"));
    threeFiles.setFilePaths({QStringLiteral("/tmp/a"), QStringLiteral("/tmp/b"), QStringLiteral("/tmp/c")});
    ClipItem noFiles = clip(ClipKind::file, QString());
    ClipItem color = clip(ClipKind::color, QStringLiteral("#0A84FF"));
    ClipItem unknown = clip(ClipKind::text, QStringLiteral("hallo"));
    unknown.setKindRaw(QStringLiteral("sound"));

    const std::pair<const ClipItem*, QString> cases[] = {
        {&longText, QStringLiteral("5000 Zeichen")}, {&noText, QStringLiteral("0 Zeichen")},
        {&fromBrowser, QStringLiteral("Firefox")},   {&link, QStringLiteral("Link")},
        {&image, QStringLiteral("4000 × 3000 Pixel")}, {&oneFile, QStringLiteral("1 Datei")},
        {&threeFiles, QStringLiteral("3 Dateien")},  {&noFiles, QStringLiteral("0 Dateien")},
        {&color, QStringLiteral("Farbwert")},        {&unknown, QStringLiteral("5 Zeichen")},
    };
    for (const auto& [item, text] : cases)
        EXPECT_EQ(CardTexts::footerText(*item), text) << text.toStdString();

    EXPECT_EQ(CardTexts::moreFiles(threeFiles), QStringLiteral("+ 2 weitere"));
    EXPECT_EQ(CardTexts::moreFiles(oneFile), QString());
}

TEST(CardTexts, UnknownKindLooksLikeText)
{
    EXPECT_EQ(CardTexts::accent(ClipKind::text), QColor(QStringLiteral("#4C6EF5")));
    EXPECT_EQ(CardTexts::symbol(ClipKind::text), QStringLiteral("text.alignleft"));
    ClipItem unknown = clip(ClipKind::text, QStringLiteral("x"));
    unknown.setKindRaw(QStringLiteral("sound"));
    EXPECT_EQ(unknown.kind(), ClipKind::text);
    const std::pair<ClipKind, const char*> accents[] = {{ClipKind::link, "#12B886"},
                                                        {ClipKind::image, "#AE3EC9"},
                                                        {ClipKind::file, "#F76707"},
                                                        {ClipKind::color, "#E64980"}};
    for (const auto& [kind, hex] : accents)
        EXPECT_EQ(CardTexts::accent(kind), QColor(QString::fromLatin1(hex))) << hex;
}

TEST(CardTexts, LinkHostOrNothing)
{
    const std::pair<std::optional<QString>, QString> cases[] = {
        {QStringLiteral("https://www.example.org/a?b=c"), QStringLiteral("www.example.org")},
        {QStringLiteral("https://bücher.de/"), QStringLiteral("xn--bcher-kva.de")},
        {QStringLiteral("kein Link"), QString()},
        {QStringLiteral("mailto:jemand@example.org"), QString()},
        {std::nullopt, QString()},
    };
    for (const auto& [text, host] : cases)
        EXPECT_EQ(CardTexts::linkHost(text), host) << text.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(CardTexts, AgeInGermanWords)
{
    const QDateTime now(QDate(2026, 3, 15), QTime(12, 0), Qt::UTC);
    ClipItem item = clip(ClipKind::text, QStringLiteral("x"));
    item.setCreatedAt(now.addSecs(-5 * 60));
    EXPECT_EQ(CardTexts::age(item, now), QStringLiteral("vor 5 Minuten"));
    item.setCreatedAt(now.addDays(-3));
    EXPECT_EQ(CardTexts::age(item, now), QStringLiteral("vor 3 Tagen"));
}

// What a screen reader says for a card: kind (or file count), age, image
// size, program and the start of the content on one line.
TEST(CardTexts, SpokenNamePerKind)
{
    const QDateTime now(QDate(2026, 3, 15), QTime(12, 0), Qt::UTC);
    const auto stamp = [&now](ClipItem& item, const char* app) -> ClipItem& {
        item.setCreatedAt(now.addSecs(-120));
        if (app)
            item.setSourceAppName(QString::fromUtf8(app));
        return item;
    };
    ClipItem invoice = clip(ClipKind::text, QStringLiteral("Rechnung 4711\n\tan  Müller"));
    stamp(invoice, "Mousepad");
    ClipItem longText = clip(ClipKind::text, QString(150, QLatin1Char('a')));
    stamp(longText, nullptr);
    ClipItem spaced = clip(ClipKind::text, QStringLiteral("kurz") + QString(1000, QLatin1Char(' ')) + QStringLiteral("Ende"));
    stamp(spaced, nullptr);
    ClipItem link = clip(ClipKind::link, QStringLiteral("https://example.org"));
    stamp(link, "Chromium");
    ClipItem image = clip(ClipKind::image, std::nullopt);
    stamp(image, "Chromium");
    image.setImageWidth(320);
    image.setImageHeight(200);
    ClipItem files = clip(ClipKind::file, QString());
    stamp(files, "Dateimanager");
    files.setFilePaths({QStringLiteral("/home/a/Bericht.txt"), QStringLiteral("/home/a/Foto.png"),
                        QStringLiteral("/home/a/c"), QStringLiteral("/home/a/d")});
    ClipItem color = clip(ClipKind::color, QStringLiteral("#0A84FF"));
    stamp(color, nullptr);

    const std::pair<const ClipItem*, QString> cases[] = {
        {&invoice, QStringLiteral("Text, vor 2 Minuten, aus Mousepad: Rechnung 4711 an Müller")},
        {&longText, QStringLiteral("Text, vor 2 Minuten: ") + QString(100, QLatin1Char('a')) + QStringLiteral(" …")},
        {&spaced, QStringLiteral("Text, vor 2 Minuten: kurz …")},
        {&link, QStringLiteral("Link, vor 2 Minuten, aus Chromium: https://example.org")},
        {&image, QStringLiteral("Bild, vor 2 Minuten, 320 × 200 Pixel, aus Chromium")},
        {&files, QStringLiteral("4 Dateien, vor 2 Minuten, aus Dateimanager: Bericht.txt, Foto.png, c, …")},
        {&color, QStringLiteral("Farbe, vor 2 Minuten: #0A84FF")},
    };
    for (const auto& [item, spoken] : cases)
        EXPECT_EQ(CardTexts::spokenName(*item, now), spoken) << spoken.toStdString();
}

TEST(CardTexts, SpokenPositionWithShortcutForTheFirstNine)
{
    EXPECT_EQ(CardTexts::spokenPosition(2, 120), QStringLiteral("3 von 120, Strg+3"));
    EXPECT_EQ(CardTexts::spokenPosition(9, 120), QStringLiteral("10 von 120"));
}

} // namespace
