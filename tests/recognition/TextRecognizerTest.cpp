#include "TextRecognizer.h"

#include "support/RenderedText.h"

#include <gtest/gtest.h>

namespace {

const QStringList sentence{QStringLiteral("Die Rechnung 4711 über 1.250,00 Euro ist bis Freitag zu begleichen."),
                           QStringLiteral("Bei Rückfragen wenden Sie sich bitte an die Buchhaltung.")};

// One recognizer for every case: loading the models takes a while.
TextRecognizer& recognizer()
{
    static TextRecognizer instance({QStringLiteral("deu")});
    return instance;
}

std::optional<QString> recognize(const QByteArray& png)
{
    const std::atomic_bool stop = false;
    return recognizer().recognize(png, stop);
}

} // namespace

TEST(TextRecognizer, UsesTheDesktopsLanguageAndEnglish)
{
    EXPECT_EQ(TextRecognizer::languagesFor(QLocale(QLocale::German, QLocale::Switzerland)),
              (QStringList{"deu", "eng"}));
    EXPECT_EQ(TextRecognizer::languagesFor(QLocale(QLocale::French)), (QStringList{"fra", "eng"}));
    EXPECT_EQ(TextRecognizer::languagesFor(QLocale(QLocale::English)), QStringList{"eng"});
    EXPECT_EQ(TextRecognizer::languagesFor(QLocale::c()), QStringList{"eng"});
    // A language without installed data is left out.
    EXPECT_EQ(TextRecognizer({QStringLiteral("fra"), QStringLiteral("deu")}).languages(), QStringLiteral("deu+eng"));
    EXPECT_EQ(recognizer().languages(), QStringLiteral("deu+eng"));
}

TEST(TextRecognizer, ReadsAScreenshotLineByLine)
{
    const std::optional<QString> text = recognize(RenderedText::screenshot(sentence, {1280, 200}));
    ASSERT_TRUE(text);
    const QStringList lines = text->split(u'\n');
    ASSERT_EQ(lines.size(), 2) << text->toStdString();
    for (const char* word : {"Rechnung", "4711", "über", "Freitag", "begleichen."})
        EXPECT_TRUE(lines[0].contains(QString::fromUtf8(word))) << word << ": " << text->toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Rückfragen"))) << text->toStdString();
}

// Nothing is found where there is no writing, and nothing is looked at that
// is too small or no PNG: each gives an empty text, which counts as tried.
TEST(TextRecognizer, FindsNothingWhereThereIsNoWriting)
{
    const struct {
        const char* what;
        QByteArray png;
    } cases[]{
        {"photo", RenderedText::photo({1024, 768})},
        {"narrow", RenderedText::screenshot({QStringLiteral("Rechnung")}, {31, 200}, 12)},
        {"flat", RenderedText::screenshot({QStringLiteral("Rechnung")}, {400, 15}, 9)},
        {"no png", QByteArray("Rechnung 4711")},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recognize(c.png), QString()) << c.what;
}

// An image far beyond the bound is shrunk before it is looked at; writing
// that is large in it stays legible.
TEST(TextRecognizer, LooksAtAHugeImageShrunk)
{
    const QByteArray huge = RenderedText::screenshot({QStringLiteral("Rechnung 4711")}, {8000, 8000}, 160);
    const std::optional<QString> text = recognize(huge);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains(QStringLiteral("Rechnung 4711"))) << text->toStdString();
}

TEST(TextRecognizer, GivesUpWhenStoppedWithoutAResult)
{
    const std::atomic_bool stop = true;
    EXPECT_EQ(recognizer().recognize(RenderedText::screenshot(sentence, {1280, 200}), stop), std::nullopt);
    EXPECT_TRUE(recognize(RenderedText::screenshot(sentence, {1280, 200}))->contains(QStringLiteral("Rechnung")));
}
