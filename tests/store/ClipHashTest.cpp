#include "ClipHash.h"
#include "ContentHash.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

struct HashText {
    const char* what;
    QString text;
};

class ClipHashText : public ::testing::TestWithParam<HashText> {};

} // namespace

// Whatever a record's hash column holds comes back exactly, from a string
// and from the file's bytes alike, and equal texts make equal hashes.
TEST_P(ClipHashText, ComesBackExactly)
{
    const QString& text = GetParam().text;
    const ClipHash fromString(text);
    const ClipHash fromBytes = ClipHash::fromUtf8(text.toUtf8());
    EXPECT_EQ(fromString.toString(), text);
    EXPECT_EQ(fromBytes.toString(), text);
    EXPECT_EQ(fromString, fromBytes);
    EXPECT_EQ(qHash(fromString, 7), qHash(fromBytes, 7));
    EXPECT_EQ(fromString.isEmpty(), text.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ClipHashText,
    ::testing::Values(HashText{"digest", ContentHash::compute(QStringLiteral("text"), "Paxlet")},
                      HashText{"all zero", QString(64, u'0')},
                      HashText{"upper-case digits", ContentHash::compute(QStringLiteral("text"), "x").toUpper()},
                      HashText{"one digit short", QString(63, u'a')},
                      HashText{"one digit more", QString(65, u'a')},
                      HashText{"not hexadecimal", QString(63, u'a') + u'g'},
                      HashText{"wide characters", QString(63, u'a') + QChar(0x00e4)},
                      HashText{"short", QStringLiteral("abc")},
                      HashText{"empty", QString()}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.what);
        name.replace(u' ', u'_').replace(u'-', u'_');
        return name.toStdString();
    });

TEST(ClipHash, DifferentTextsDiffer)
{
    const QString digest = ContentHash::compute(QStringLiteral("text"), "Paxlet");
    QHash<ClipHash, int> seen;
    seen.insert(ClipHash(digest), 1);
    seen.insert(ClipHash(digest.toUpper()), 2);
    seen.insert(ClipHash(ContentHash::compute(QStringLiteral("text"), "Paxlet!")), 3);
    seen.insert(ClipHash(digest), 4);
    EXPECT_EQ(seen.size(), 3);
    EXPECT_EQ(seen.value(ClipHash::fromUtf8(digest.toUtf8())), 4);
    EXPECT_NE(ClipHash(digest), ClipHash());
}
