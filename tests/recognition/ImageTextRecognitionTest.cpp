#include "ImageTextRecognition.h"

#include "support/PanelFixture.h"
#include "support/RenderedText.h"
#include "support/SpinUntil.h"

#include <QSignalSpy>
#include <QThread>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Recognising a few small images takes seconds on a loaded machine.
constexpr int recognitionMs = 120'000;

const QStringList invoice{QStringLiteral("Rechnung 4711 vom 12. März"),
                          QStringLiteral("Zahlbar innerhalb von vierzehn Tagen.")};

// The store of a computer that recorded screenshots before their text was
// recognised: an invoice, a photo, older screenshots and a text.
class ImageTextRecognitionTest : public PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            addImage(RenderedText::screenshot({QStringLiteral("Protokoll Nummer %1").arg(i)}, {600, 80}), 600 - i);
        }
        photo = addImage(RenderedText::photo({640, 480}), 120);
        addText(QStringLiteral("Einkaufsliste: Milch, Brot"), 60);
        screenshot = addImage(RenderedText::screenshot(invoice, {900, 120}), 30);
        reopenPanel();
    }

    void TearDown() override
    {
        recognition.reset();
        PanelFixture::TearDown();
    }

    ClipRef addImage(const QByteArray& png, qint64 secondsAgo)
    {
        ClipItem::Content content;
        content.kind = ClipKind::image;
        content.imageData = png;
        content.contentHash = ContentHash::compute(QStringLiteral("image"), png);
        return addClip(content, secondsAgo);
    }

    ClipRef clip(const ClipRef& before) const
    {
        for (const ClipRef& item : store->allItems()) {
            if (item->id() == before->id())
                return item;
        }
        return nullptr;
    }

    void start()
    {
        recognition = std::make_unique<ImageTextRecognition>(*store, QStringList{QStringLiteral("deu")});
        recorded = std::make_unique<QSignalSpy>(recognition.get(), &ImageTextRecognition::recorded);
        caughtUp = std::make_unique<QSignalSpy>(recognition.get(), &ImageTextRecognition::caughtUp);
        recognition->setEnabled(true);
    }

    bool waitUntilCaughtUp() { return spinUntil([this] { return !caughtUp->isEmpty(); }, recognitionMs); }

    QStringList found(const QString& query)
    {
        model->setSearch(query);
        QStringList kinds;
        for (const ClipRef& item : model->items())
            kinds.append(item->id() == screenshot->id() ? QStringLiteral("invoice") : item->kindRaw());
        return kinds;
    }

    ClipRef photo;
    ClipRef screenshot;
    std::unique_ptr<ImageTextRecognition> recognition;
    std::unique_ptr<QSignalSpy> recorded;
    std::unique_ptr<QSignalSpy> caughtUp;
};

} // namespace

TEST_F(ImageTextRecognitionTest, CatchesUpTheStoreNewestFirstAndTheSearchFindsTheWords)
{
    EXPECT_EQ(found(QStringLiteral("rechnung")), QStringList());
    start();
    ASSERT_TRUE(waitUntilCaughtUp());
    ASSERT_EQ(recorded->size(), 5);
    EXPECT_EQ(recorded->at(0).at(0).toUuid(), screenshot->id());
    EXPECT_EQ(recorded->at(1).at(0).toUuid(), photo->id());

    for (const char* query : {"Rechnung", "rechnung 4711", "RECHNUNG 4711", "märz zahlbar", "VIERZEHN"})
        EXPECT_EQ(found(QString::fromUtf8(query)), QStringList{"invoice"}) << query;
    EXPECT_EQ(found(QStringLiteral("protokoll nummer")).size(), 3);
    EXPECT_EQ(clip(photo)->recognition(), ClipItem::Recognition::nothingFound);
    EXPECT_EQ(clip(screenshot)->recognizedText().value_or(QString()).split(u'\n').size(), 2);
}

// What was tried is tried once: a photo without writing is not looked at
// again after a restart, and only a new image is.
TEST_F(ImageTextRecognitionTest, LooksAtEachImageOnce)
{
    start();
    ASSERT_TRUE(waitUntilCaughtUp());
    recognition.reset();
    reopenPanel();
    start();
    ASSERT_TRUE(waitUntilCaughtUp());
    EXPECT_TRUE(recorded->isEmpty());
    EXPECT_EQ(clip(photo)->recognition(), ClipItem::Recognition::nothingFound);

    const ClipRef added = addImage(RenderedText::screenshot({QStringLiteral("Neue Meldung")}, {500, 80}), 0);
    ASSERT_TRUE(spinUntil([this] { return !recorded->isEmpty(); }, recognitionMs));
    EXPECT_EQ(recorded->at(0).at(0).toUuid(), added->id());
    EXPECT_EQ(added->recognizedText(), QStringLiteral("Neue Meldung"));
}

// Turned off, nothing more is looked at and nothing found is removed; turned
// on again, it goes on where it stopped.
TEST_F(ImageTextRecognitionTest, TurnedOffItStopsAndKeepsWhatItFound)
{
    start();
    ASSERT_TRUE(spinUntil([this] { return !recorded->isEmpty(); }, recognitionMs));
    recognition->setEnabled(false);
    const qsizetype before = recorded->size();
    QTest::qWait(1500);
    EXPECT_EQ(recorded->size(), before);
    EXPECT_TRUE(caughtUp->isEmpty());
    EXPECT_EQ(found(QStringLiteral("rechnung 4711")), QStringList{"invoice"});

    recognition->setEnabled(true);
    ASSERT_TRUE(waitUntilCaughtUp());
    EXPECT_EQ(recorded->size(), 5);
}

// The panel is shown and searched again and again while the first image is
// being looked at: the event loop never waits for the recognition.
TEST_F(ImageTextRecognitionTest, ThePanelOpensAndSearchesMeanwhile)
{
    start();
    int rounds = 0;
    while (recorded->isEmpty() && rounds < 10'000) {
        QCoreApplication::processEvents();
        model->isVisible = false;
        show();
        EXPECT_EQ(model->items().size(), 6);
        EXPECT_EQ(found(QStringLiteral("milch")), QStringList{"text"});
        ++rounds;
        QThread::msleep(5);
    }
    EXPECT_GE(rounds, 5);
    ASSERT_TRUE(waitUntilCaughtUp());
}
