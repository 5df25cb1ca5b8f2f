#include "ImageCache.h"

#include "ClipItem.h"
#include "support/DesktopFilesFixture.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QByteArray encode(const QImage& image, const QByteArray& format,
                  QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(transformation);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return encode(image, "png");
}

std::unique_ptr<ClipItem> imageClip(const std::optional<QByteArray>& data)
{
    ClipItem::Content content;
    content.kind = ClipKind::image;
    content.imageData = data;
    return std::make_unique<ClipItem>(content);
}

struct SizeCase {
    const char* name;
    QSize stored;
    int maxPixel;
    QSize expected;
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ThumbnailSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ThumbnailSizeTest, LimitsTheLongerSideWithoutEnlarging)
{
    const SizeCase& c = GetParam();
    const auto clip = imageClip(png(c.stored.width(), c.stored.height()));
    EXPECT_EQ(ImageCache::thumbnail(*clip, c.maxPixel).size(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ThumbnailSizeTest,
    ::testing::Values(SizeCase{"WideScreenshot", {4000, 1000}, 480, {480, 120}},
                      SizeCase{"TallImage", {900, 3000}, 480, {144, 480}},
                      SizeCase{"SmallStays", {300, 200}, 480, {300, 200}},
                      SizeCase{"ExactlyTheLimitStays", {480, 480}, 480, {480, 480}},
                      SizeCase{"ThinLineKeepsOnePixel", {4000, 2}, 480, {480, 1}}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST(ThumbnailTest, AppliesTheRecordedOrientation)
{
    // Stored 400 × 200: left half red, right half blue; the file says
    // "rotate by 90° clockwise", so the thumbnail stands upright with red on
    // top.
    QImage image(400, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 200, 200, Qt::red);
    painter.fillRect(200, 0, 200, 200, Qt::blue);
    painter.end();
    const auto clip = imageClip(encode(image, "jpeg", QImageIOHandler::TransformationRotate90));

    const QImage thumbnail = ImageCache::thumbnail(*clip, 100);
    ASSERT_EQ(thumbnail.size(), QSize(50, 100));
    EXPECT_GT(qRed(thumbnail.pixel(25, 10)), 200);
    EXPECT_GT(qBlue(thumbnail.pixel(25, 90)), 200);
}

TEST(ThumbnailTest, IsDecodedOnceAndKeptAtTheFirstSize)
{
    const auto clip = imageClip(png(1000, 1000));
    const QImage first = ImageCache::thumbnail(*clip, 480);
    ASSERT_FALSE(first.isNull());

    clip->setImageData(png(20, 20));
    const QImage second = ImageCache::thumbnail(*clip, 100);
    EXPECT_EQ(second.cacheKey(), first.cacheKey());
    EXPECT_EQ(second.size(), QSize(480, 480));
}

TEST(ThumbnailTest, ClipWithoutImageDataHasNone)
{
    EXPECT_TRUE(ImageCache::thumbnail(*imageClip(std::nullopt), 480).isNull());
}

TEST(ThumbnailTest, UndecodableDataHasNoneAndIsTriedAgain)
{
    const auto clip = imageClip(QByteArray("not an image at all"));
    EXPECT_TRUE(ImageCache::thumbnail(*clip, 480).isNull());

    clip->setImageData(png(300, 200));
    EXPECT_EQ(ImageCache::thumbnail(*clip, 480).size(), QSize(300, 200));
}

TEST(ThumbnailTest, NonPositiveLimitHasNone)
{
    const auto clip = imageClip(png(300, 200));
    EXPECT_TRUE(ImageCache::thumbnail(*clip, 0).isNull());
    EXPECT_EQ(ImageCache::thumbnail(*clip, 480).size(), QSize(300, 200));
}

// Applications installed for the test; the system's icon themes stay
// reachable for icons named by the theme.
class AppIconTest : public DesktopFilesFixture {
protected:
    void SetUp() override
    {
        DesktopFilesFixture::SetUp();
        qputenv("XDG_DATA_DIRS", QFile::encodeName(systemData.path()) + ":/usr/local/share:/usr/share");
    }

    static QString iconFile()
    {
        const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/tool-icon.png");
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    static void install(const QString& id, const QByteArray& icon)
    {
        writeFile(homeApplications(), id + QStringLiteral(".desktop"), application("Tool", "Icon=" + icon + "\n"));
    }
};

TEST_F(AppIconTest, AbsentIdentifierHasNoIcon)
{
    EXPECT_TRUE(ImageCache::appIcon(std::nullopt).isNull());
}

TEST_F(AppIconTest, NotInstalledHasNoneAndIsLookedUpAgain)
{
    const QString id = QStringLiteral("org.example.Later");
    EXPECT_TRUE(ImageCache::appIcon(id).isNull());

    install(id, QFile::encodeName(iconFile()));
    EXPECT_FALSE(ImageCache::appIcon(id).isNull());
}

TEST_F(AppIconTest, IconFileIsLoadedAndKept)
{
    const QString id = QStringLiteral("org.example.Tool");
    install(id, QFile::encodeName(iconFile()));
    const QIcon first = ImageCache::appIcon(id);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.pixmap(48, 48).toImage().pixelColor(24, 24), QColor(Qt::magenta));

    QFile::remove(homeApplications() + QStringLiteral("/org.example.Tool.desktop"));
    EXPECT_EQ(ImageCache::appIcon(id).cacheKey(), first.cacheKey());
}

TEST_F(AppIconTest, IconNamesAreLookedUpInTheTheme)
{
    install(QStringLiteral("org.example.Editor"), "text-x-generic");
    EXPECT_FALSE(ImageCache::appIcon(QStringLiteral("org.example.Editor")).isNull());
}

TEST_F(AppIconTest, ApplicationWithoutUsableIconGetsTheGenericOne)
{
    install(QStringLiteral("org.example.Missing"), "org.example.no-such-icon");
    install(QStringLiteral("org.example.Blank"), "");
    EXPECT_EQ(ImageCache::appIcon(QStringLiteral("org.example.Missing")).name(), "application-x-executable");
    EXPECT_EQ(ImageCache::appIcon(QStringLiteral("org.example.Blank")).name(), "application-x-executable");
}

} // namespace
