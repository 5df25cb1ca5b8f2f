#include "ClipboardMonitor.h"
#include "AppSettings.h"

#include "support/FakeFrontmostApp.h"
#include "support/FakePasteboard.h"
#include "support/FakeSoundPlayer.h"
#include "support/LogCapture.h"
#include "support/SpinUntil.h"
#include "support/StoreFixture.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QSignalSpy>

namespace {

using Contents = FakePasteboard::Contents;

QByteArray encoded(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

Contents text(const QString& string, const QStringList& markers = {})
{
    Contents contents;
    contents.string = string;
    contents.markers = markers;
    return contents;
}

class ClipboardMonitorTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        settings.setSoundEffects(true);
        monitor = std::make_unique<ClipboardMonitor>(*store, settings, pasteboard, frontmost, sounds);
    }

    void TearDown() override
    {
        monitor.reset();
        StoreFixture::TearDown();
    }

    // Another application copies; the next tick handles it.
    void copyAndPoll(const Contents& contents)
    {
        pasteboard.copy(contents);
        monitor->poll();
    }

    // What capture makes of the contents, without storing it.
    ClipRef captureOf(const Contents& contents)
    {
        pasteboard.copy(contents);
        return monitor->capture();
    }

    std::unique_ptr<QSettings> defaults = SettingsFile::openUsersFile();
    AppSettings settings{defaults.get()};
    FakePasteboard pasteboard;
    FakeFrontmostApp frontmost;
    FakeSoundPlayer sounds;
    std::unique_ptr<ClipboardMonitor> monitor;
};

// --- polling -----------------------------------------------------------------

TEST_F(ClipboardMonitorTest, OnlyCopiesAfterCreationAreRecorded)
{
    pasteboard.copy(text("before"));
    monitor = std::make_unique<ClipboardMonitor>(*store, settings, pasteboard, frontmost, sounds);
    monitor->poll();
    EXPECT_TRUE(texts().isEmpty());
    copyAndPoll(text("after"));
    EXPECT_EQ(texts(), QStringList{"after"});
    EXPECT_EQ(sounds.played, QStringList{"Tink"});
}

TEST_F(ClipboardMonitorTest, TicksWithoutChangeReadNothing)
{
    copyAndPoll(text("once"));
    const int reads = pasteboard.contentReads();
    const int lookups = frontmost.lookups;
    for (int i = 0; i < 5; ++i)
        monitor->poll();
    EXPECT_EQ(pasteboard.contentReads(), reads);
    EXPECT_EQ(frontmost.lookups, lookups);
    EXPECT_EQ(store->allItems().size(), 1);
}

TEST_F(ClipboardMonitorTest, SameContentTwiceIsOneClipMovedToTheTopWithTwoSounds)
{
    copyAndPoll(text("a"));
    now = now.addSecs(10);
    copyAndPoll(text("b"));
    now = now.addSecs(10);
    copyAndPoll(text("a"));
    EXPECT_EQ(texts(), (QStringList{"a", "b"}));
    EXPECT_EQ(store->allItems().first()->createdAt(), now);
    EXPECT_EQ(sounds.played, (QStringList{"Tink", "Tink", "Tink"}));
}

TEST_F(ClipboardMonitorTest, SeveralChangesBetweenTicksRecordTheLastOnly)
{
    pasteboard.copy(text("first"));
    pasteboard.copy(text("second"));
    monitor->poll();
    EXPECT_EQ(texts(), QStringList{"second"});
}

TEST_F(ClipboardMonitorTest, OwnWritesMarkedAsSeenAreNotRecorded)
{
    pasteboard.clearContents();
    pasteboard.setString(QStringLiteral("pasted from the panel"));
    monitor->setLastChangeCount(pasteboard.changeCount());
    monitor->poll();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST_F(ClipboardMonitorTest, AnExcludedChangeIsNotExaminedAgain)
{
    copyAndPoll(text("secret", {ClipboardMonitor::concealedType}));
    const int reads = pasteboard.contentReads();
    const int lookups = frontmost.lookups;
    settings.setExcludeConcealed(false);
    monitor->poll();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(pasteboard.contentReads(), reads);
    EXPECT_EQ(frontmost.lookups, lookups);
    EXPECT_EQ(monitor->lastChangeCount(), pasteboard.changeCount());
}

TEST_F(ClipboardMonitorTest, WithSoundEffectsOffRecordingIsSilent)
{
    settings.setSoundEffects(false);
    copyAndPoll(text("quiet"));
    EXPECT_EQ(texts(), QStringList{"quiet"});
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST_F(ClipboardMonitorTest, StartPollsOnATimer)
{
    QSignalSpy stored(store.get(), &ClipStore::clipStoreChanged);
    monitor->start();
    pasteboard.copy(text("timed"));
    ASSERT_TRUE(stored.wait(2000));
    EXPECT_EQ(texts(), QStringList{"timed"});
}

// Where the session reports changes, nothing is polled: a report starts one
// check a moment later, and a burst of reports is one check.
TEST_F(ClipboardMonitorTest, ReportedChangesAreCheckedOnceAndNothingIsPolled)
{
    pasteboard.reportsChanges = true;
    QSignalSpy stored(store.get(), &ClipStore::clipStoreChanged);
    const int beforeStart = pasteboard.changeCountReads;
    monitor->start();
    QTest::qWait(3 * ClipboardMonitor::pollIntervalMs);
    const int idleReads = pasteboard.changeCountReads;
    EXPECT_LE(idleReads - beforeStart, 1) << "the check at the start only";

    pasteboard.copy(text("first offer"));
    pasteboard.copy(text("whole offer"));
    ASSERT_TRUE(stored.wait(2000));
    QTest::qWait(3 * ClipboardMonitor::settleMs);
    EXPECT_EQ(texts(), QStringList{"whole offer"});
    EXPECT_EQ(pasteboard.changeCountReads - idleReads, 1);

    monitor->stop();
    pasteboard.copy(text("after stopping"));
    QTest::qWait(3 * ClipboardMonitor::settleMs);
    EXPECT_EQ(texts(), QStringList{"whole offer"});
}

// --- snapshots that arrive later --------------------------------------------------

// A clipboard whose snapshots arrive when the test says, as when they are
// read away from the main thread. Every handler is kept, also of requests
// dropped since, so that a late delivery can be played.
class DeferringPasteboard : public FakePasteboard {
public:
    struct Pending {
        PasteboardSnapshot snapshot;
        SnapshotHandler done;
    };

    void requestSnapshot(const QStringList& stopMarkers, SnapshotHandler done) override
    {
        pending.append({PasteboardSnapshot::read(*this, stopMarkers), std::move(done)});
    }
    void cancelSnapshot() override { ++cancels; }

    void deliver(qsizetype index, const QString& failure = {})
    {
        Pending& request = pending[index];
        request.snapshot.failure = failure;
        request.done(request.snapshot);
    }

    QList<Pending> pending;
    int cancels = 0;
};

class DeferredSnapshotTest : public ClipboardMonitorTest {
protected:
    void SetUp() override
    {
        ClipboardMonitorTest::SetUp();
        monitor = std::make_unique<ClipboardMonitor>(*store, settings, deferring, frontmost, sounds);
    }

    DeferringPasteboard deferring;
};

TEST_F(DeferredSnapshotTest, ASnapshotIsRecordedWhenItArrivesWithTheApplicationOfTheChange)
{
    frontmost.app = RunningApp{QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Texteditor")};
    deferring.copy(text("slow"));
    monitor->poll();
    frontmost.app = RunningApp{QStringLiteral("org.other.App"), QStringLiteral("Other")};
    monitor->poll();
    EXPECT_TRUE(texts().isEmpty());
    ASSERT_EQ(deferring.pending.size(), 1);
    deferring.deliver(0);
    EXPECT_EQ(texts(), QStringList{"slow"});
    EXPECT_EQ(store->allItems().value(0)->sourceBundleID(), QStringLiteral("org.gnome.TextEditor"));
}

TEST_F(DeferredSnapshotTest, ALaterChangeOrOwnWriteDropsTheSnapshotOnItsWay)
{
    deferring.copy(text("superseded"));
    monitor->poll();
    deferring.copy(text("newer"));
    monitor->poll();
    deferring.deliver(0);
    EXPECT_TRUE(texts().isEmpty());
    deferring.deliver(1);
    EXPECT_EQ(texts(), QStringList{"newer"});

    deferring.copy(text("before our write"));
    monitor->poll();
    deferring.setString(QStringLiteral("pasted from the panel"));
    monitor->setLastChangeCount(deferring.changeCount());
    deferring.deliver(2);
    EXPECT_EQ(texts(), QStringList{"newer"});
}

TEST_F(DeferredSnapshotTest, StoppingOrAnExcludedApplicationCancelsTheRead)
{
    deferring.copy(text("under way"));
    monitor->poll();
    monitor->stop();
    EXPECT_EQ(deferring.cancels, 1);

    settings.setExcludedApps({{QStringLiteral("vault"), QStringLiteral("Vault")}});
    frontmost.app = RunningApp{QStringLiteral("vault"), std::nullopt};
    deferring.copy(text("secret"));
    monitor->poll();
    EXPECT_EQ(deferring.cancels, 2);
    EXPECT_EQ(deferring.pending.size(), 1);
}

TEST_F(DeferredSnapshotTest, AFailedReadIsLoggedWithoutContentAndRecordsWhatArrived)
{
    LogCapture log;
    deferring.copy(text("partly read"));
    monitor->poll();
    deferring.deliver(0, QStringLiteral("Das Programm „Slow“ hat die Zwischenablage nicht rechtzeitig herausgegeben."));
    EXPECT_EQ(log.lines, QStringList{"Paxlet: Das Programm „Slow“ hat die Zwischenablage nicht rechtzeitig herausgegeben."});
    EXPECT_EQ(texts(), QStringList{"partly read"});
}

// A large content is hashed away from the main thread; what is copied after
// it waits its turn, so clips keep the order of their copies.
TEST_F(ClipboardMonitorTest, LargeContentIsBuiltAwayAndClipsKeepTheirOrder)
{
    const QString large(ClipboardMonitor::largeContentBytes, QLatin1Char('x'));
    QSignalSpy stored(store.get(), &ClipStore::clipStoreChanged);
    // Each record a second after the one before.
    QObject::connect(store.get(), &ClipStore::clipStoreChanged, [this] { now = now.addSecs(1); });
    copyAndPoll(text(large));
    EXPECT_TRUE(texts().isEmpty());
    copyAndPoll(text("small, copied after"));
    EXPECT_TRUE(texts().isEmpty());
    ASSERT_TRUE(spinUntil([&] { return stored.size() >= 2; }, 10000));
    EXPECT_EQ(texts(), (QStringList{"small, copied after", large}));
    EXPECT_EQ(store->allItems().value(1)->contentHash(), ContentHash::compute("text", large.toUtf8()));

    copyAndPoll(text("small again"));
    EXPECT_EQ(texts().value(0), QStringLiteral("small again"));
}

// --- reading a snapshot ----------------------------------------------------------

TEST(PasteboardSnapshotTest, ReadsOnlyAsFarAsRecordingLooks)
{
    const QByteArray png = encoded(2, 2, "PNG");
    const QByteArray rtf = "{\\rtf1 x}";
    const QByteArray html = "<b>x</b>";
    Contents files = text("name");
    files.fileURLs = {QUrl::fromLocalFile("/tmp/a")};
    Contents richText = text("bold");
    richText.data.insert(PasteboardType::rtf, rtf);
    richText.data.insert(PasteboardType::html, html);
    richText.data.insert(PasteboardType::png, png);
    Contents blankText = text("  ");
    blankText.data.insert(PasteboardType::rtf, rtf);
    blankText.data.insert(PasteboardType::html, html);
    blankText.data.insert(PasteboardType::png, png);
    blankText.data.insert(PasteboardType::tiff, encoded(2, 2, "TIFF"));
    Contents tiffOnly;
    tiffOnly.data.insert(PasteboardType::tiff, encoded(2, 2, "TIFF"));
    const struct {
        const char* name;
        Contents contents;
        QStringList stopMarkers;
        int reads;
        bool string, rtf, html, png, tiff;
    } cases[] = {
        {"marker offered: the marked text only", text("pw", {PasteboardMarker::concealed}),
         {PasteboardMarker::concealed}, 1, false, false, false, false, false},
        {"marker not stopping", text("pw", {PasteboardMarker::transient}), {PasteboardMarker::concealed}, 4, true,
         false, false, false, false},
        {"files: nothing more", files, {}, 1, false, false, false, false, false},
        {"text: its RTF and HTML, no image", richText, {}, 4, true, true, true, false, false},
        {"blank text: the PNG, no TIFF, no rich text", blankText, {}, 3, true, false, false, true, false},
        {"no PNG: the TIFF", tiffOnly, {}, 4, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        FakePasteboard pasteboard;
        pasteboard.copy(c.contents);
        const PasteboardSnapshot snapshot = PasteboardSnapshot::read(pasteboard, c.stopMarkers);
        EXPECT_EQ(pasteboard.contentReads(), c.reads) << c.name;
        EXPECT_EQ(snapshot.string.has_value(), c.string) << c.name;
        EXPECT_EQ(snapshot.rtf.has_value(), c.rtf) << c.name;
        EXPECT_EQ(snapshot.html.has_value(), c.html) << c.name;
        EXPECT_EQ(snapshot.png.has_value(), c.png) << c.name;
        EXPECT_EQ(snapshot.tiff.has_value(), c.tiff) << c.name;
        EXPECT_EQ(snapshot.markedText.has_value(), c.reads == 1 && !c.stopMarkers.isEmpty()) << c.name;
        EXPECT_EQ(snapshot.types, pasteboard.types()) << c.name;
    }
}

// --- exclusion -----------------------------------------------------------------

TEST_F(ClipboardMonitorTest, MarkersSuppressRecordingOnlyUnderTheirSetting)
{
    const struct {
        const char* name;
        QString marker;
        bool excludeConcealed;
        bool excludeTransient;
        bool recorded;
    } cases[] = {
        {"concealed, on", ClipboardMonitor::concealedType, true, false, false},
        {"concealed, off", ClipboardMonitor::concealedType, false, true, true},
        {"1Password, on", ClipboardMonitor::onePasswordType, true, false, false},
        {"1Password under transient only", ClipboardMonitor::onePasswordType, false, true, true},
        {"transient, on", ClipboardMonitor::transientType, false, true, false},
        {"transient, off", ClipboardMonitor::transientType, true, false, true},
        {"auto-generated, on", ClipboardMonitor::autoGeneratedType, false, true, false},
        {"auto-generated under concealed only", ClipboardMonitor::autoGeneratedType, true, false, true},
        {"marker-like but not equal", "org.nspasteboard.concealedtype", true, true, true},
    };
    for (const auto& c : cases) {
        settings.setExcludeConcealed(c.excludeConcealed);
        settings.setExcludeTransient(c.excludeTransient);
        // Each case its own text: a text once skipped stays skipped.
        const ClipRef clip = captureOf(text(QString::fromLatin1(c.name), {c.marker}));
        EXPECT_EQ(clip != nullptr, c.recorded) << c.name;
    }
}

TEST_F(ClipboardMonitorTest, ExcludedApplicationsRecordNothingAndOthersAreTheSource)
{
    settings.setExcludedApps({{QStringLiteral("org.keepassxc.KeePassXC"), QStringLiteral("KeePassXC")}});
    frontmost.app = RunningApp{QStringLiteral("org.keepassxc.KeePassXC"), QStringLiteral("KeePassXC")};
    EXPECT_EQ(captureOf(text("pw")), nullptr);

    // No identifier: never excluded, the name is still recorded.
    frontmost.app = RunningApp{std::nullopt, QStringLiteral("KeePassXC")};
    ClipRef clip = captureOf(text("pw"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sourceBundleID(), std::nullopt);
    EXPECT_EQ(clip->sourceAppName(), QStringLiteral("KeePassXC"));

    // The application frontmost at the tick is the source, whoever wrote.
    pasteboard.copy(text("written in the background"));
    frontmost.app = RunningApp{QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Texteditor")};
    monitor->poll();
    clip = store->allItems().value(0);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sourceBundleID(), QStringLiteral("org.gnome.TextEditor"));
    EXPECT_EQ(clip->sourceAppName(), QStringLiteral("Texteditor"));

    frontmost.app.reset();
    clip = captureOf(text("no window"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sourceBundleID(), std::nullopt);
    EXPECT_EQ(clip->sourceAppName(), std::nullopt);
}

TEST_F(ClipboardMonitorTest, ExcludedContentIsNeverReadAndMarkedContentOnlyForItsText)
{
    settings.setExcludedApps({{QStringLiteral("vault"), QStringLiteral("Vault")}});
    frontmost.app = RunningApp{QStringLiteral("vault"), std::nullopt};
    pasteboard.copy(text("pw"));
    monitor->poll();
    EXPECT_EQ(pasteboard.contentReads(), 0);
    Contents marked = text("pw", {ClipboardMonitor::concealedType});
    marked.data.insert(PasteboardType::png, encoded(2, 2, "PNG"));
    pasteboard.copy(marked);
    frontmost.app.reset();
    monitor->poll();
    EXPECT_EQ(pasteboard.contentReads(), 1) << "the text, nothing else";
    EXPECT_TRUE(store->allItems().isEmpty());
}

// When a password manager quits, the compositor or a clipboard daemon offers
// its text again, without the marker.
TEST_F(ClipboardMonitorTest, AMarkedTextThatComesBackUnmarkedIsStillSkipped)
{
    const struct {
        const char* name;
        QString marker;
    } cases[] = {{"concealed", ClipboardMonitor::concealedType}, {"transient", ClipboardMonitor::transientType}};
    for (const auto& c : cases) {
        const QString secret = QStringLiteral("Geheim-%1").arg(QString::fromLatin1(c.name));
        EXPECT_EQ(captureOf(text(secret, {c.marker})), nullptr) << c.name;
        pasteboard.copy(text(secret));
        monitor->poll();
        pasteboard.copy(text(secret, {QStringLiteral("SAVE_TARGETS")}));
        EXPECT_EQ(monitor->capture(), nullptr) << c.name;
        EXPECT_TRUE(store->allItems().isEmpty()) << c.name;
    }
    const ClipRef next = captureOf(text("Einkaufsliste"));
    ASSERT_TRUE(next) << "other content is recorded right after";
    EXPECT_EQ(next->text(), QStringLiteral("Einkaufsliste"));
    ASSERT_TRUE(captureOf(text("Geheim-concealed ")));

    // Recorded while markers count for nothing, and so not remembered; a
    // text skipped before is recorded once its setting is turned off.
    settings.setExcludeConcealed(false);
    ASSERT_TRUE(captureOf(text("offen", {ClipboardMonitor::concealedType})));
    EXPECT_TRUE(captureOf(text("Geheim-concealed")));
    EXPECT_FALSE(captureOf(text("Geheim-transient")));
    settings.setExcludeConcealed(true);
    EXPECT_TRUE(captureOf(text("offen")));
}

// --- what is recorded ----------------------------------------------------------------

TEST_F(ClipboardMonitorTest, FilesWinOverTextAndTextOverImages)
{
    Contents all = text("text");
    all.fileURLs = {QUrl::fromLocalFile("/home/u/a.txt"), QUrl::fromLocalFile("/home/u/b c.txt")};
    all.data.insert(PasteboardType::png, encoded(2, 2, "PNG"));
    ClipRef clip = captureOf(all);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->kind(), ClipKind::file);
    EXPECT_EQ(clip->text(), QStringLiteral("/home/u/a.txt\n/home/u/b c.txt"));
    EXPECT_EQ(clip->filePaths(), (QStringList{"/home/u/a.txt", "/home/u/b c.txt"}));
    EXPECT_EQ(clip->contentHash(), ContentHash::compute("file", "/home/u/a.txt\n/home/u/b c.txt"));
    EXPECT_FALSE(clip->hasImageData());

    all.fileURLs.clear();
    clip = captureOf(all);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->kind(), ClipKind::text);
    EXPECT_FALSE(clip->hasImageData());
    EXPECT_EQ(clip->imageWidth(), 0);

    all.string = QStringLiteral(" \n\t ");
    clip = captureOf(all);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->kind(), ClipKind::image);
    EXPECT_EQ(clip->text(), std::nullopt);

    EXPECT_EQ(captureOf(text(" \n\t \r\n")), nullptr);
    EXPECT_EQ(captureOf(Contents{}), nullptr);
}

TEST_F(ClipboardMonitorTest, TextIsClassifiedAsLinkColourOrText)
{
    const struct {
        QString copied;
        ClipKind kind;
        QString stored;
    } cases[] = {
        {"  https://example.com/a?b=c  ", ClipKind::link, "https://example.com/a?b=c"},
        {"http://example.com", ClipKind::link, "http://example.com"},
        {"HTTPS://EXAMPLE.COM/\n", ClipKind::link, "HTTPS://EXAMPLE.COM/"},
        {"https://example.com/a b", ClipKind::text, "https://example.com/a b"},
        {"http://", ClipKind::text, "http://"},
        {"http:example.com", ClipKind::text, "http:example.com"},
        {"Https://Example.com", ClipKind::link, "Https://Example.com"},
        {"ftp://example.com", ClipKind::text, "ftp://example.com"},
        {"mailto:someone@example.com", ClipKind::text, "mailto:someone@example.com"},
        {"file:///etc/hosts", ClipKind::text, "file:///etc/hosts"},
        {"example.com", ClipKind::text, "example.com"},
        {" #a1F ", ClipKind::color, "#a1F"},
        {"#A1B2C3\n", ClipKind::color, "#A1B2C3"},
        {"#a1b2", ClipKind::text, "#a1b2"},
        {"a1b", ClipKind::text, "a1b"},
        {"#12345g", ClipKind::text, "#12345g"},
        {"#abc\n#def", ClipKind::text, "#abc\n#def"},
        {"  keep my spaces \n", ClipKind::text, "  keep my spaces \n"},
    };
    for (const auto& c : cases) {
        const ClipRef clip = captureOf(text(c.copied));
        ASSERT_TRUE(clip) << c.copied.toStdString();
        EXPECT_EQ(clip->kind(), c.kind) << c.copied.toStdString();
        EXPECT_EQ(clip->text().value_or(QString()).toStdString(), c.stored.toStdString());
        // The hash covers the text exactly as copied.
        EXPECT_EQ(clip->contentHash(), ContentHash::compute(ClipKinds::rawValue(c.kind), c.copied.toUtf8()))
            << c.copied.toStdString();
        EXPECT_TRUE(clip->filePaths().isEmpty());
        EXPECT_FALSE(clip->hasImageData());
    }
}

TEST_F(ClipboardMonitorTest, ALinkWithAndWithoutSpacesIsTwoClips)
{
    copyAndPoll(text(" https://example.com "));
    copyAndPoll(text("https://example.com"));
    EXPECT_EQ(texts(), (QStringList{"https://example.com", "https://example.com"}));
}

TEST_F(ClipboardMonitorTest, RichFormsAreKeptForTextOnlyAndLeaveTheHashToThePlainText)
{
    const QByteArray rtf = "{\\rtf1\\ansi bold}";
    const QByteArray html = "<meta charset=\"utf-8\"><b>bold</b>";
    const struct {
        QString copied;
        bool keepsRichForms;
    } cases[] = {{"bold", true}, {"https://example.com", false}, {"#fff", false}};
    for (const auto& c : cases) {
        Contents contents = text(c.copied);
        contents.data.insert(PasteboardType::rtf, rtf);
        contents.data.insert(PasteboardType::html, html);
        const ClipRef clip = captureOf(contents);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->rtfData(), c.keepsRichForms ? std::optional<QByteArray>(rtf) : std::nullopt)
            << c.copied.toStdString();
        EXPECT_EQ(clip->htmlData(), c.keepsRichForms ? std::optional<QByteArray>(html) : std::nullopt)
            << c.copied.toStdString();
        EXPECT_EQ(clip->contentHash(), captureOf(text(c.copied))->contentHash()) << c.copied.toStdString();
    }
    const ClipRef plain = captureOf(text("plain"));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->hasRtfData());
    EXPECT_FALSE(plain->hasHtmlData());
}

TEST_F(ClipboardMonitorTest, PngIsKeptAsOfferedWithItsPixelSize)
{
    const QByteArray png = encoded(7, 5, "PNG");
    Contents contents;
    contents.data.insert(PasteboardType::png, png);
    contents.data.insert(PasteboardType::tiff, encoded(3, 3, "TIFF"));
    const ClipRef clip = captureOf(contents);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->kind(), ClipKind::image);
    EXPECT_EQ(clip->imageData(), png);
    EXPECT_EQ(clip->imageWidth(), 7);
    EXPECT_EQ(clip->imageHeight(), 5);
    EXPECT_EQ(clip->contentHash(), ContentHash::compute("image", png));
}

TEST_F(ClipboardMonitorTest, TiffOnlyImagesAreStoredAsPng)
{
    Contents contents;
    contents.data.insert(PasteboardType::tiff, encoded(9, 4, "TIFF"));
    const ClipRef clip = captureOf(contents);
    ASSERT_TRUE(clip);
    const QByteArray png = clip->imageData().value_or(QByteArray());
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage decoded = QImage::fromData(png, "PNG");
    EXPECT_EQ(decoded.size(), QSize(9, 4));
    EXPECT_EQ(decoded.pixel(3, 2), qRgb(200, 40, 90));
    EXPECT_EQ(clip->imageWidth(), 9);
    EXPECT_EQ(clip->imageHeight(), 4);
    EXPECT_EQ(clip->contentHash(), ContentHash::compute("image", png));
}

TEST_F(ClipboardMonitorTest, UndecodableImagesRecordNothing)
{
    const struct {
        const char* name;
        std::optional<QByteArray> png;
        std::optional<QByteArray> tiff;
    } cases[] = {
        {"garbage PNG does not fall back to TIFF", QByteArray("\x89PNG garbage"), encoded(2, 2, "TIFF")},
        {"JPEG offered as PNG", encoded(2, 2, "JPEG"), std::nullopt},
        {"garbage TIFF", std::nullopt, QByteArray("II*\0garbage", 11)},
        {"empty TIFF", std::nullopt, QByteArray()},
    };
    for (const auto& c : cases) {
        Contents contents;
        if (c.png)
            contents.data.insert(PasteboardType::png, *c.png);
        if (c.tiff)
            contents.data.insert(PasteboardType::tiff, *c.tiff);
        EXPECT_EQ(captureOf(contents), nullptr) << c.name;
    }
}

TEST_F(ClipboardMonitorTest, HashIsTheStoreContentHash)
{
    EXPECT_EQ(ClipboardMonitor::hash("text", "abc"),
              QStringLiteral("079c78de91949fcda96e4e0c8427e71e4dc90fe78da365a3340a247df7053ff8"));
}

} // namespace
