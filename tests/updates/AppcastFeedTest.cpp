#include "AppcastFeed.h"

#include <gtest/gtest.h>

namespace {
QByteArray feed(const QByteArray& items)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle" xmlns:dc="http://purl.org/dc/elements/1.1/">
<channel><title>Paxlet</title><link>https://paxlet.org</link>)"
           + items + "</channel></rss>";
}

QByteArray item(const QByteArray& build, const QByteArray& extra = {})
{
    return "<item><title>Paxlet</title><sparkle:version>" + build + "</sparkle:version>"
           + R"(<enclosure url="https://example.org/Paxlet-)" + build
           + R"(.tar.gz" length="1000" type="application/octet-stream" sparkle:edSignature="c2ln"/>)" + extra
           + "</item>";
}
} // namespace

TEST(AppcastFeed, ReadsEveryFieldOfSeveralItems)
{
    const AppcastFeed parsed = AppcastFeed::parse(feed(R"(
<item>
  <title>Version 1.2</title>
  <pubDate>Mon, 06 May 2024 10:00:00 +0000</pubDate>
  <sparkle:version>12</sparkle:version>
  <sparkle:shortVersionString>1.2</sparkle:shortVersionString>
  <sparkle:releaseNotesLink>https://paxlet.org/notes/1.2.html</sparkle:releaseNotesLink>
  <dc:creator>ignored</dc:creator>
  <enclosure url="https://paxlet.org/Paxlet-1.2.tar.gz" length="123456" type="application/octet-stream"
             sparkle:edSignature="QUJD"/>
</item>
<item>
  <title>Version 1.1</title>
  <description><![CDATA[<h2>Neu</h2><ul><li>Schneller</li></ul>]]></description>
  <enclosure url="https://paxlet.org/Paxlet-1.1.tar.gz" length="99" sparkle:version="11"
             sparkle:shortVersionString="1.1" sparkle:edSignature="REVG"/>
</item>)"));

    ASSERT_TRUE(parsed.isValid()) << parsed.problem().toStdString();
    ASSERT_EQ(parsed.items().size(), 2);
    const AppcastItem& first = parsed.items()[0];
    EXPECT_EQ(first.buildVersion, "12");
    EXPECT_EQ(first.displayVersion, "1.2");
    EXPECT_EQ(first.releaseNotesLink, QUrl("https://paxlet.org/notes/1.2.html"));
    EXPECT_EQ(first.enclosureUrl, QUrl("https://paxlet.org/Paxlet-1.2.tar.gz"));
    EXPECT_EQ(first.length, 123456);
    EXPECT_EQ(first.edSignature, "QUJD");
    EXPECT_TRUE(first.isComplete());
    // Versions given on the enclosure, notes given inline.
    const AppcastItem& second = parsed.items()[1];
    EXPECT_EQ(second.buildVersion, "11");
    EXPECT_EQ(second.displayVersion, "1.1");
    EXPECT_EQ(second.description, "<h2>Neu</h2><ul><li>Schneller</li></ul>");
    EXPECT_TRUE(second.isComplete());
}

TEST(AppcastFeed, ItemsMissingWhatVerificationNeedsAreNeverOffered)
{
    struct Case {
        const char* name;
        QByteArray item;
    };
    const Case cases[] = {
        {"no version", R"(<item><enclosure url="https://x.org/a" length="5" sparkle:edSignature="QUJD"/></item>)"},
        {"no enclosure", "<item><sparkle:version>9</sparkle:version></item>"},
        {"no length", R"(<item><sparkle:version>9</sparkle:version><enclosure url="https://x.org/a" sparkle:edSignature="QUJD"/></item>)"},
        {"bad length", R"(<item><sparkle:version>9</sparkle:version><enclosure url="https://x.org/a" length="-5" sparkle:edSignature="QUJD"/></item>)"},
        {"no signature", R"(<item><sparkle:version>9</sparkle:version><enclosure url="https://x.org/a" length="5"/></item>)"},
        {"no url", R"(<item><sparkle:version>9</sparkle:version><enclosure length="5" sparkle:edSignature="QUJD"/></item>)"},
    };
    for (const Case& c : cases) {
        const AppcastFeed parsed = AppcastFeed::parse(feed(c.item + item("3")));
        ASSERT_TRUE(parsed.isValid()) << c.name;
        ASSERT_EQ(parsed.items().size(), 2) << c.name;
        EXPECT_FALSE(parsed.items()[0].isComplete()) << c.name;
        // The complete older item is offered instead.
        ASSERT_TRUE(parsed.newestAfter("1")) << c.name;
        EXPECT_EQ(parsed.newestAfter("1")->buildVersion, "3") << c.name;
    }
}

TEST(AppcastFeed, DisplayVersionFallsBackToTheBuildVersion)
{
    const AppcastFeed parsed = AppcastFeed::parse(feed(item("42")));
    ASSERT_EQ(parsed.items().size(), 1);
    EXPECT_EQ(parsed.items()[0].displayVersion, "42");
    EXPECT_TRUE(parsed.items()[0].releaseNotesLink.isEmpty());
}

TEST(AppcastFeed, OffersTheNumericallyNewestItemAboveTheRunningBuild)
{
    const AppcastFeed parsed = AppcastFeed::parse(feed(item("1.9") + item("1.10") + item("1.2")));
    ASSERT_TRUE(parsed.newestAfter("1.0"));
    EXPECT_EQ(parsed.newestAfter("1.0")->buildVersion, "1.10");
    EXPECT_FALSE(parsed.newestAfter("1.10"));
    EXPECT_FALSE(parsed.newestAfter("2"));
}

TEST(AppcastFeed, MalformedDocumentsAreRejected)
{
    const QByteArray cases[] = {
        "",
        "not xml at all",
        "<html><body>Wartung</body></html>",
        feed(item("2")).replace("</item>", ""),
        feed(item("2")) + "<trailing/>",
        R"(<?xml version="1.0"?><!DOCTYPE rss [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
<!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;"><!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">]>
<rss version="2.0"><channel><item><title>&f;&f;&f;&f;&f;&f;&f;&f;</title></item></channel></rss>)",
    };
    for (const QByteArray& document : cases) {
        const AppcastFeed parsed = AppcastFeed::parse(document);
        EXPECT_FALSE(parsed.isValid()) << document.left(60).toStdString();
        EXPECT_TRUE(parsed.items().isEmpty());
        EXPECT_FALSE(parsed.newestAfter("0"));
    }
}

TEST(AppcastFeed, HugeFeedsAreReadInFull)
{
    QByteArray items;
    for (int build = 1; build <= 20'000; ++build)
        items += item(QByteArray::number(build), "<description>" + QByteArray(100, 'x') + "</description>");
    const AppcastFeed parsed = AppcastFeed::parse(feed(items));
    ASSERT_TRUE(parsed.isValid());
    EXPECT_EQ(parsed.items().size(), 20'000);
    EXPECT_EQ(parsed.newestAfter("1")->buildVersion, "20000");
}
