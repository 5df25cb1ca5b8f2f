// Renders the panel as the user sees it and keeps the pictures: in the
// folder named by PAXLET_SCREENSHOT_DIR when it is set, else in a temporary
// folder.
#include "PanelViewFixture.h"

#include "CardDelegate.h"
#include "CardStrip.h"
#include "CardTexts.h"
#include "CardView.h"
#include "PanelStyle.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {

class PanelScreenshot : public PanelViewFixture {
protected:
    void SetUp() override
    {
        PanelViewFixture::SetUp();
        const QByteArray folder = qgetenv("PAXLET_SCREENSHOT_DIR");
        shots = folder.isEmpty() ? temporary.path() : QString::fromLocal8Bit(folder);
        QDir().mkpath(shots);
    }

    QImage save(const QString& name)
    {
        processEvents();
        const QImage image = view->grab().toImage();
        EXPECT_TRUE(image.save(QDir(shots).filePath(name)));
        return image;
    }

    // Where a point of the card in `row`, given from its top-left corner,
    // lies in the picture.
    QPoint onCard(int row, const QPointF& offset)
    {
        QListView& cards = *view->content()->cardList();
        const QRect cell = cards.visualRect(cards.model()->index(row, 0));
        return cards.viewport()->mapTo(view.get(), (CardDelegate::cardOrigin(cell) + offset).toPoint());
    }

    // The colour at a point of the first card's header in the picture.
    QColor headerColor(const QImage& image) { return image.pixelColor(onCard(0, QPointF(150, 4))); }

    static bool near(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
    }

    // How many white pixels the header of the card in `row` shows at its
    // right end, where the pin mark sits.
    int whiteAtHeaderEnd(const QImage& image, int row)
    {
        int count = 0;
        for (qreal y = 10; y < 36; ++y) {
            for (qreal x = CardView::width - 44; x < CardView::width - 8; ++x) {
                if (image.pixelColor(onCard(row, QPointF(x, y))).lightness() > 235)
                    ++count;
            }
        }
        return count;
    }

    QTemporaryDir temporary;
    QString shots;
};

TEST_F(PanelScreenshot, CardsOfEveryKind)
{
    const BoardRef work = store->createPinboard(QStringLiteral("Arbeit"), QStringLiteral("#0A84FF"));
    store->createPinboard(QStringLiteral("Rezepte"), QStringLiteral("#FF9F0A"));

    QTemporaryDir files;
    const QStringList paths{files.filePath(QStringLiteral("Quartalsbericht 2026.pdf")),
                            files.filePath(QStringLiteral("Notizen.txt")), files.filePath(QStringLiteral("Bild.png"))};
    for (const QString& path : paths) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    addFiles(paths, 3 * 86400);
    addFiles({paths.at(1)}, 2 * 86400);
    addImage(QSize(1600, 900), 7200);
    addClip(content(ClipKind::color, QStringLiteral("#0A84FF")), 3600);
    ClipItem::Content link = content(ClipKind::link, QStringLiteral("https://www.example.org/artikel/zwischenablage"
                                                                     "-verlauf-unter-linux?quelle=paxlet"));
    link.sourceAppName = QStringLiteral("Firefox");
    addClip(link, 600);
    ClipItem::Content rich = content(ClipKind::text, QStringLiteral("Fettgedruckter Text aus einem Dokument, mit "
                                                                     "Formatierung kopiert."));
    rich.rtfData = QByteArray("{\\rtf1 \\b Fettgedruckter Text}");
    rich.sourceBundleID = QStringLiteral("vim");
    rich.sourceAppName = QStringLiteral("Vim");
    addClip(rich, 120);
    const ClipRef text = addText(QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. Sed do "
                                                "eiusmod tempor incididunt ut labore et dolore magna aliqua.\n\nUt enim "
                                                "ad minim veniam, quis nostrud exercitation ullamco laboris."),
                                 30);
    text->setPinboard(work);
    store->save();

    showView(QSize(1200, 360));
    const QImage image = save(QStringLiteral("panel-cards.png"));
    const QColor header = headerColor(image);
    const QColor accent = CardTexts::accent(ClipKind::text);
    EXPECT_NEAR(header.red(), accent.red(), 4);
    EXPECT_NEAR(header.green(), accent.green(), 4);
    EXPECT_NEAR(header.blue(), accent.blue(), 4);

    // Scrolled to the end: the file cards.
    model->setSelectedIndex(int(model->items().size()) - 1);
    QTest::qWait(300);
    save(QStringLiteral("panel-cards-end.png"));
}

TEST_F(PanelScreenshot, SelectedBorderAndPinMark)
{
    const BoardRef work = store->createPinboard(QStringLiteral("Arbeit"), QStringLiteral("#0A84FF"));
    addText(QStringLiteral("nicht angeheftet"), 300);
    const ClipRef pinned = addText(QStringLiteral("angeheftet"), 200);
    pinned->setPinboard(work);
    addText(QStringLiteral("ausgewählt"), 100);
    store->save();
    showView(QSize(1200, 360));
    const QImage image = save(QStringLiteral("panel-selection.png"));

    // The selected first card has the accent border on its left edge, the
    // others (drawn smaller) none there.
    const QColor accent = PanelStyle::accent();
    const QPointF leftEdge(1.5, CardView::height / 2);
    EXPECT_TRUE(near(image.pixelColor(onCard(0, leftEdge)), accent)) << "selected";
    EXPECT_FALSE(near(image.pixelColor(onCard(1, leftEdge)), accent));
    EXPECT_FALSE(near(image.pixelColor(onCard(2, leftEdge)), accent));

    // The pinned card shows the pin mark, the other one not.
    EXPECT_GT(whiteAtHeaderEnd(image, 1), 8) << "pinned";
    EXPECT_EQ(whiteAtHeaderEnd(image, 2), 0);

    // Selecting another card moves the border.
    model->setSelectedIndex(2);
    QTest::qWait(300);
    const QImage moved = save(QStringLiteral("panel-selection-moved.png"));
    EXPECT_TRUE(near(moved.pixelColor(onCard(2, leftEdge)), accent));
    EXPECT_FALSE(near(moved.pixelColor(onCard(0, leftEdge)), accent));
}

TEST_F(PanelScreenshot, TextEditor)
{
    ClipItem::Content rich = content(ClipKind::text, QStringLiteral("Einkaufsliste:\n- Äpfel\n- Brot\n- Käse"));
    rich.rtfData = QByteArray("{\\rtf1 Einkaufsliste}");
    const ClipRef clip = addClip(rich);
    showView(QSize(1200, 360));
    model->beginEditText(clip);
    save(QStringLiteral("panel-editor.png"));
}

TEST_F(PanelScreenshot, EmptyHistory)
{
    showView(QSize(1200, 360));
    model->beginNewBoard();
    save(QStringLiteral("panel-empty.png"));
}

} // namespace
