// Renders the panel as the user sees it and keeps the pictures: in the
// folder named by PAXLET_SCREENSHOT_DIR when it is set, else in a temporary
// folder.
#include "PanelViewFixture.h"

#include "CardDelegate.h"
#include "CardStrip.h"
#include "CardTexts.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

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

    // The colour at a point of the first card's header in the picture.
    QColor headerColor(const QImage& image)
    {
        QListView& cards = *view->content()->cardList();
        const QRect cell = cards.visualRect(cards.model()->index(0, 0));
        const QPointF origin = CardDelegate::cardOrigin(cell) + QPointF(150, 4);
        return image.pixelColor(cards.viewport()->mapTo(view.get(), origin.toPoint()));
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
