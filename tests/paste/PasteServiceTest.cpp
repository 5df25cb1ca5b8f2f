#include "PasteService.h"
#include "ClipItem.h"
#include "FrontmostAppLookup.h"
#include "support/FakeKeyboardSynth.h"
#include "support/FakePasteboard.h"
#include "support/FakeUrlOpener.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.setPixel(1, 2, qRgb(200, 10, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

const QByteArray rtf("{\\rtf1\\ansi {\\b Gr\\'fc\\'dfe}}");
const QByteArray html("<b>Grüße</b>");
const QByteArray png = pngBytes();

struct WriteCase {
    const char* what;
    QString kindRaw;
    std::optional<QString> text;
    // The clip's rich forms: this RTF and the HTML above.
    std::optional<QByteArray> rtfData;
    std::optional<QByteArray> imageData;
    QStringList paths;
    bool plainText;
    // What the clipboard then holds.
    std::optional<QString> string;
    QList<PasteboardType> dataTypes;
    QList<QUrl> fileURLs;
};

void PrintTo(const WriteCase& write, std::ostream* out)
{
    *out << write.what;
}

class PasteServiceWrite : public ::testing::TestWithParam<WriteCase> {
protected:
    FakePasteboard pasteboard;
    FakeKeyboardSynth keyboard;
    FakeUrlOpener browser;
    PasteService service{pasteboard, keyboard, browser};
};

TEST_P(PasteServiceWrite, ReplacesTheClipboardWithTheKindsRepresentations)
{
    const WriteCase& write = GetParam();
    ClipItem::Content content;
    content.text = write.text;
    content.rtfData = write.rtfData;
    if (write.rtfData)
        content.htmlData = html;
    content.imageData = write.imageData;
    content.filePaths = write.paths;
    ClipItem item(content);
    item.setKindRaw(write.kindRaw);
    // Another application's content, which must not survive the write.
    pasteboard.copy({{QStringLiteral("org.nspasteboard.ConcealedType")}, QStringLiteral("old"),
                     {{PasteboardType::rtf, "{\\rtf1 old}"}}, {QUrl::fromLocalFile(QStringLiteral("/old"))}});
    const qint64 before = pasteboard.changeCount();

    service.write(item, write.plainText);

    const FakePasteboard::Contents& now = pasteboard.contents();
    const bool wrote = write.string || !write.dataTypes.isEmpty() || !write.fileURLs.isEmpty();
    // Cleared first, always, then at most one write.
    EXPECT_EQ(pasteboard.changeCount() - before, wrote ? 2 : 1);
    EXPECT_TRUE(now.markers.isEmpty());
    EXPECT_EQ(now.string, write.string);
    EXPECT_EQ(now.data.keys(), write.dataTypes);
    EXPECT_EQ(now.fileURLs, write.fileURLs);
    if (now.data.contains(PasteboardType::rtf)) {
        EXPECT_EQ(now.data[PasteboardType::rtf], rtf);
    }
    if (now.data.contains(PasteboardType::html)) {
        EXPECT_EQ(now.data[PasteboardType::html], html);
    }
    if (now.data.contains(PasteboardType::png)) {
        EXPECT_EQ(now.data[PasteboardType::png], write.imageData);
    }
    if (now.data.contains(PasteboardType::tiff)) {
        EXPECT_EQ(QImage::fromData(now.data[PasteboardType::tiff], "TIFF").convertToFormat(QImage::Format_RGB32),
                  QImage::fromData(png).convertToFormat(QImage::Format_RGB32));
    }
}

using T = PasteboardType;
const QString text = QStringLiteral("text");
const QStringList paths{QStringLiteral("/a"), QStringLiteral("/b c/d")};
const QList<QUrl> urls{QUrl::fromLocalFile(QStringLiteral("/a")), QUrl::fromLocalFile(QStringLiteral("/b c/d"))};

INSTANTIATE_TEST_SUITE_P(Kinds, PasteServiceWrite, ::testing::Values(
    WriteCase{"text with rich forms", text, QStringLiteral("Grüße"), rtf, {}, {}, false, QStringLiteral("Grüße"),
              {T::rtf, T::html}, {}},
    WriteCase{"text with rich forms as plain text", text, QStringLiteral("Grüße"), rtf, {}, {}, true, QStringLiteral("Grüße"), {}, {}},
    WriteCase{"text without text", text, {}, {}, {}, {}, false, QString(), {}, {}},
    WriteCase{"link", QStringLiteral("link"), QStringLiteral("https://example.org"), {}, {}, {}, false,
              QStringLiteral("https://example.org"), {}, {}},
    WriteCase{"colour", QStringLiteral("color"), QStringLiteral("#FF8800"), {}, {}, {}, false, QStringLiteral("#FF8800"), {}, {}},
    WriteCase{"unknown kind like text", QStringLiteral("sticker"), QStringLiteral("odd"), rtf, {}, {}, false,
              QStringLiteral("odd"), {T::rtf, T::html}, {}},
    WriteCase{"image", QStringLiteral("image"), {}, {}, png, {}, false, {}, {T::png, T::tiff}, {}},
    WriteCase{"image as plain text", QStringLiteral("image"), {}, {}, png, {}, true, {}, {T::png, T::tiff}, {}},
    WriteCase{"image that does not decode", QStringLiteral("image"), {}, {}, QByteArray("not an image"), {}, false, {},
              {T::png}, {}},
    WriteCase{"image without bytes", QStringLiteral("image"), {}, {}, {}, {}, false, {}, {}, {}},
    WriteCase{"files", QStringLiteral("file"), QStringLiteral("/a\n/b c/d"), {}, {}, paths, false, {}, {}, urls},
    WriteCase{"files as plain text", QStringLiteral("file"), {}, {}, {}, paths, true, QStringLiteral("/a\n/b c/d"), {}, {}},
    WriteCase{"file clip without paths", QStringLiteral("file"), {}, {}, {}, {}, false, {}, {}, {}}));

TEST(PasteService, PasteKeystrokeIsCommandVDownThenUp)
{
    FakePasteboard pasteboard;
    FakeKeyboardSynth keyboard;
    FakeUrlOpener browser;
    const PasteService service(pasteboard, keyboard, browser);
    service.sendPasteKeystroke();
    EXPECT_EQ(keyboard.events, (QList<FakeKeyboardSynth::Event>{{Qt::ControlModifier | Qt::Key_V, true},
                                                                {Qt::ControlModifier | Qt::Key_V, false}}));
    EXPECT_TRUE(service.isAccessibilityTrusted());
    keyboard.available = false;
    EXPECT_FALSE(service.isAccessibilityTrusted());
}

// Ctrl+V in a terminal is a key of the shell's own (bash inserts the next
// key literally); terminals paste with their own keys.
TEST(PasteService, TerminalsGetTheKeysThatPasteThere)
{
    const auto app = [](const char* id, bool terminal = false) {
        return std::optional<RunningApp>(RunningApp{QString::fromLatin1(id), QString(), terminal});
    };
    using K = PasteService::PasteKeys;
    const struct {
        const char* name;
        std::optional<RunningApp> target;
        K keys;
        QKeyCombination combination;
    } cases[] = {
        {"no program in front", std::nullopt, K::controlV, Qt::ControlModifier | Qt::Key_V},
        {"editor", app("org.xfce.mousepad"), K::controlV, Qt::ControlModifier | Qt::Key_V},
        {"entry in the TerminalEmulator category", app("my-own-term", true), K::controlShiftV,
         Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_V},
        {"known terminal without such an entry", app("Alacritty"), K::controlShiftV,
         Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_V},
        {"Konsole", app("org.kde.konsole", true), K::controlShiftV, Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_V},
        {"XTerm by its entry", app("debian-xterm", true), K::shiftInsert, Qt::ShiftModifier | Qt::Key_Insert},
        {"XTerm by its class", app("XTerm"), K::shiftInsert, Qt::ShiftModifier | Qt::Key_Insert},
        {"urxvt", app("URxvt"), K::shiftInsert, Qt::ShiftModifier | Qt::Key_Insert},
    };
    for (const auto& c : cases) {
        FakePasteboard pasteboard;
        FakeKeyboardSynth keyboard;
        FakeUrlOpener browser;
        const PasteService service(pasteboard, keyboard, browser);
        EXPECT_EQ(PasteService::pasteKeys(c.target), c.keys) << c.name;
        service.sendPasteKeystroke(c.keys);
        EXPECT_EQ(keyboard.events, (QList<FakeKeyboardSynth::Event>{{c.combination, true}, {c.combination, false}}))
            << c.name;
    }
}

TEST(PasteService, TheSelectionGetsTheClipsTextForm)
{
    FakePasteboard pasteboard;
    FakeKeyboardSynth keyboard;
    FakeUrlOpener browser;
    const PasteService service(pasteboard, keyboard, browser);
    const auto clip = [](ClipKind kind, const QString& text, const QStringList& paths = {}) {
        ClipItem::Content content;
        content.kind = kind;
        content.text = text;
        content.filePaths = paths;
        return std::make_shared<ClipItem>(content);
    };
    EXPECT_TRUE(service.writeSelection(*clip(ClipKind::text, QStringLiteral("ls -l\n"))));
    EXPECT_EQ(pasteboard.selection, QStringLiteral("ls -l\n"));
    EXPECT_TRUE(service.writeSelection(*clip(ClipKind::file, QString(), {"/a", "/b c"})));
    EXPECT_EQ(pasteboard.selection, QStringLiteral("/a\n/b c"));
    pasteboard.selection.reset();
    EXPECT_FALSE(service.writeSelection(*clip(ClipKind::image, QString())));
    pasteboard.hasSelection = false;
    EXPECT_FALSE(service.writeSelection(*clip(ClipKind::text, QStringLiteral("x"))));
    EXPECT_FALSE(pasteboard.selection);
    EXPECT_EQ(pasteboard.changeCount(), 0) << "the selection is not the clipboard";
}

TEST(PasteService, AccessibilitySettingsOpenTheHelpPageAboutPasting)
{
    FakePasteboard pasteboard;
    FakeKeyboardSynth keyboard;
    FakeUrlOpener browser;
    PasteService(pasteboard, keyboard, browser).openAccessibilitySettings();
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0].fileName(), QStringLiteral("settings-pasting.html"));
}

} // namespace
