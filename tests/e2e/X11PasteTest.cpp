// The paste service on a real X server (run through run-e2e.sh): what other
// applications read of its clipboard writes, and a synthesised paste that
// lands in another application's text field, also while the user still
// holds a modifier key.
#include "PasteService.h"
#include "DesktopUrlOpener.h"
#include "SystemPasteboard.h"
#include "X11KeyboardSynth.h"
#include "ClipItem.h"
#include "support/SpinUntil.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    spinUntil([&] { return process.state() == QProcess::NotRunning; }, 10000);
    return process.readAllStandardOutput();
}

// What another application reads from the clipboard for a target.
QByteArray readByOthers(const QString& target)
{
    return run(QStringLiteral("xclip"), {"-selection", "clipboard", "-o", "-t", target});
}

QStringList targetsSeenByOthers()
{
    QStringList targets = QString::fromUtf8(readByOthers(QStringLiteral("TARGETS"))).split(u'\n', Qt::SkipEmptyParts);
    targets.sort();
    return targets;
}

QByteArray pngBytes()
{
    QImage image(64, 48, QImage::Format_ARGB32);
    image.fill(qRgba(20, 120, 200, 255));
    image.setPixel(5, 7, qRgba(255, 0, 0, 128));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

class X11PasteTest : public ::testing::Test {
protected:
    SystemPasteboard pasteboard{QGuiApplication::clipboard()};
    X11KeyboardSynth keyboard;
    DesktopUrlOpener browser;
    PasteService service{pasteboard, keyboard, browser};
};

struct OfferCase {
    const char* what;
    ClipKind kind;
    bool plainText;
    QStringList targets; // besides the selection protocol's own
};

void PrintTo(const OfferCase& offer, std::ostream* out)
{
    *out << offer.what;
}

class X11PasteOffers : public X11PasteTest, public ::testing::WithParamInterface<OfferCase> {};

const QStringList textTargets{"STRING", "TEXT", "UTF8_STRING", "text/plain", "text/plain;charset=utf-8"};
const QStringList protocolTargets{"MULTIPLE", "SAVE_TARGETS", "TARGETS", "TIMESTAMP"};

TEST_P(X11PasteOffers, OthersReadExactlyTheWrittenTargetsAndBytes)
{
    const OfferCase& offer = GetParam();
    const QByteArray rtf("{\\rtf1\\ansi Gr\\'fc\\'dfe {\\b fett}}");
    const QByteArray html("<h1>Grüße</h1><p>zweite <b>Zeile</b></p>");
    const QByteArray png = pngBytes();
    ClipItem::Content content;
    content.kind = offer.kind;
    content.text = QStringLiteral("Grüße\nzweite Zeile");
    content.rtfData = rtf;
    content.htmlData = html;
    content.imageData = png;
    content.filePaths = {QStringLiteral("/tmp/a b.txt"), QStringLiteral("/tmp/ü")};
    const ClipItem item(content);

    service.write(item, offer.plainText);

    QStringList expected = protocolTargets + offer.targets;
    expected.sort();
    EXPECT_EQ(targetsSeenByOthers().join(u' ').toStdString(), expected.join(u' ').toStdString());
    if (offer.targets.contains("text/rtf")) {
        EXPECT_EQ(readByOthers(QStringLiteral("text/rtf")), rtf);
        EXPECT_EQ(readByOthers(QStringLiteral("text/html")), html);
    }
    if (offer.targets.contains("image/png")) {
        EXPECT_EQ(readByOthers(QStringLiteral("image/png")), png);
    }
    if (offer.targets.contains("image/tiff")) {
        EXPECT_EQ(QImage::fromData(readByOthers(QStringLiteral("image/tiff")), "TIFF").convertToFormat(QImage::Format_ARGB32),
                  QImage::fromData(png).convertToFormat(QImage::Format_ARGB32));
    }
    if (offer.targets.contains("text/uri-list")) {
        EXPECT_EQ(readByOthers(QStringLiteral("text/uri-list")), "file:///tmp/a%20b.txt\r\nfile:///tmp/%C3%BC\r\n");
        EXPECT_EQ(readByOthers(QStringLiteral("x-special/gnome-copied-files")),
                  "copy\nfile:///tmp/a%20b.txt\nfile:///tmp/%C3%BC");
        // Text editors get the addresses as text.
        EXPECT_EQ(QString::fromUtf8(readByOthers(QStringLiteral("text/plain"))).toStdString(),
                  "file:///tmp/a b.txt\nfile:///tmp/ü\n");
    }
    if (offer.targets.contains("UTF8_STRING")) {
        const QByteArray expectedText = offer.kind == ClipKind::file ? "/tmp/a b.txt\n/tmp/ü" : "Grüße\nzweite Zeile";
        EXPECT_EQ(readByOthers(QStringLiteral("UTF8_STRING")), expectedText);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, X11PasteOffers, ::testing::Values(
    OfferCase{"text with RTF and HTML", ClipKind::text, false, textTargets + QStringList{"text/html", "text/rtf"}},
    OfferCase{"text as plain text", ClipKind::text, true, textTargets},
    OfferCase{"image", ClipKind::image, false, {"image/png", "image/tiff"}},
    OfferCase{"files", ClipKind::file, false,
              {"text/plain", "text/uri-list", "text/x-moz-url", "x-special/gnome-copied-files"}},
    OfferCase{"files as plain text", ClipKind::file, true, textTargets}));

class X11PasteKeystroke : public X11PasteTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        target.kill();
        target.waitForFinished();
    }

    // Starts the other application and waits until its field has the focus.
    void startTarget()
    {
        target.start(QStringLiteral(PASTE_TARGET_PATH));
        ASSERT_TRUE(spinUntil([&] { return nextLine() == "ready"; }, 15000));
    }

    QByteArray nextLine()
    {
        if (!target.canReadLine())
            target.waitForReadyRead(10);
        return target.canReadLine() ? target.readLine().trimmed() : QByteArray();
    }

    QProcess target;
};

TEST_P(X11PasteKeystroke, PasteLandsInAnotherApplicationsField)
{
    const QString held = QString::fromLatin1(GetParam());
    startTarget();
    const QString text = QStringLiteral("Grüße aus Paxlet");
    ClipItem::Content content;
    content.text = text;
    service.write(ClipItem(content), false);
    ASSERT_TRUE(service.isAccessibilityTrusted());
    if (!held.isEmpty())
        run(QStringLiteral("xdotool"), {"keydown", held});

    service.sendPasteKeystroke();

    QByteArray last;
    EXPECT_TRUE(spinUntil([&] {
        if (const QByteArray line = nextLine(); !line.isEmpty())
            last = line;
        return last == text.toUtf8().toPercentEncoding();
    }, 10000)) << QByteArray::fromPercentEncoding(last).toStdString();
    if (!held.isEmpty())
        run(QStringLiteral("xdotool"), {"keyup", held});
}

INSTANTIATE_TEST_SUITE_P(HeldKeys, X11PasteKeystroke, ::testing::Values("", "shift", "alt", "super", "ctrl"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "none"); });

} // namespace
