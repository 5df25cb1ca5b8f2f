#include "MappedBuffer.h"

#include "support/SmallDisk.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Appends `total` bytes of a repeating pattern in pieces of odd sizes, so
// that pieces cross every growth of the block.
std::string fill(MappedBuffer& buffer, std::size_t total)
{
    std::string expected;
    std::size_t piece = 1;
    while (expected.size() < total) {
        std::string bytes(piece, '\0');
        for (std::size_t i = 0; i < piece; ++i)
            bytes[i] = char('a' + (expected.size() + i) % 26);
        buffer.append(bytes.data(), bytes.size());
        expected += bytes;
        piece = piece * 7 % 100003 + 1;
    }
    return expected;
}

std::string contents(const MappedBuffer& buffer)
{
    return std::string(buffer.data(), buffer.size());
}

} // namespace

TEST(MappedBuffer, KeepsEveryByteInAFileWithoutANameOrInMemory)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct {
        QString folder;
        bool fileBacked;
    } cases[] = {
        {folder.path(), true},
        {folder.filePath(QStringLiteral("missing")), false},
    };
    for (const auto& c : cases) {
        MappedBuffer buffer(c.folder);
        const std::string expected = fill(buffer, 5 * 1024 * 1024);
        EXPECT_EQ(buffer.isFileBacked(), c.fileBacked) << c.folder.toStdString();
        EXPECT_TRUE(contents(buffer) == expected) << c.folder.toStdString();
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "the file has no name in the folder";
}

TEST(MappedBuffer, MovingHandsOverTheBytes)
{
    QTemporaryDir folder;
    MappedBuffer first(folder.path());
    const std::string expected = fill(first, 100000);
    MappedBuffer second(folder.path());
    fill(second, 10);
    second = std::move(first);
    EXPECT_TRUE(contents(second) == expected);
    EXPECT_EQ(first.size(), 0u);
    first.append("x", 1);
    EXPECT_EQ(contents(first), "x");
}

TEST(MappedBuffer, AFullDiskMovesTheBytesIntoMemory)
{
    SmallDisk disk(1024);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    MappedBuffer buffer(disk.path());
    ASSERT_TRUE(buffer.isFileBacked());
    const std::string expected = fill(buffer, 3 * 1024 * 1024);
    EXPECT_FALSE(buffer.isFileBacked());
    EXPECT_TRUE(contents(buffer) == expected);
}
