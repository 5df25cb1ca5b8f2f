// Renders the panel as the user sees it and keeps the pictures: in the
// folder named by PAXLET_SCREENSHOT_DIR when it is set, else in a temporary
// folder.
#include "PanelViewFixture.h"

#include "BoardChip.h"
#include "CardDelegate.h"
#include "CardStrip.h"
#include "CardTexts.h"
#include "CardView.h"
#include "ChipRow.h"
#include "PanelController.h"
#include "SearchBox.h"
#include "Color.h"
#include "PanelStyle.h"
#include "Pinboard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>

namespace {

// The contrast of two colours as the accessibility guidelines measure it:
// 1 for the same brightness, 21 for black on white.
qreal contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& color) {
        auto linear = [](qreal c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
    };
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most frequent colour of `area` in `image`.
QColor mostFrequent(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

// How many pixels of `area` stand out from `background` as text must.
int inkPixels(const QImage& image, const QRect& area, const QColor& background)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (contrast(image.pixelColor(x, y), background) >= 3.0)
                ++count;
        }
    }
    return count;
}

// The palette of a dark desktop style.
QPalette darkPalette()
{
    QPalette dark(QColor(49, 54, 59), QColor(42, 46, 50));
    dark.setColor(QPalette::Base, QColor(27, 30, 32));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(252, 252, 252));
    dark.setColor(QPalette::Highlight, QColor(61, 174, 233));
    dark.setColor(QPalette::HighlightedText, QColor(252, 252, 252));
    return dark;
}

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

// An image whose text was recognised shows a mark in its footer, between
// the size and the shortcut hint; one without shows nothing there.
TEST_F(PanelScreenshot, RecognisedTextMarkInTheFooter)
{
    const ClipRef recognized = addImage(QSize(64, 48), 200);
    store->recordRecognition(recognized, QStringLiteral("Rechnung"));
    addImage(QSize(64, 48), 100);
    showView(QSize(1200, 360));
    model->setSelectedIndex(1);
    QTest::qWait(300);
    const QImage image = save(QStringLiteral("panel-recognised-text.png"));
    const auto markInk = [&](int row) {
        int count = 0;
        for (qreal y = CardView::height - 22; y < CardView::height - 8; ++y) {
            for (qreal x = 110; x < 180; ++x) {
                if (contrast(image.pixelColor(onCard(row, QPointF(x, y))), PanelStyle::textBackground()) >= 1.5)
                    ++count;
            }
        }
        return count;
    };
    EXPECT_EQ(markInk(0), 0);
    EXPECT_GT(markInk(1), 10);
}

// Opened from a board chip as the user opens it, on a light and on a dark
// desktop style, every entry of the "Farbe" menu shows its label, readable
// against its row, and the colour's swatch, with no entry under the pointer.
TEST_F(PanelScreenshot, ColorMenuIsReadableOnLightAndDarkStyles)
{
    store->createPinboard(QStringLiteral("Arbeit"), Pinboard::palette.at(1));
    store->createPinboard(QStringLiteral("Rezepte"), Pinboard::palette.at(4));
    const QPalette desktop = QApplication::palette();
    const struct {
        const char* name;
        QPalette palette;
    } styles[] = {{"light", QApplication::style()->standardPalette()}, {"dark", darkPalette()}};
    for (const auto& [name, palette] : styles) {
        SCOPED_TRACE(name);
        QApplication::setPalette(palette);
        showView(QSize(1200, 360));
        BoardChip* chip = view->chipRow()->chips().at(1);
        emit chip->customContextMenuRequested(QPoint(4, 4));
        auto* menu = view->chipRow()->findChild<QMenu*>();
        ASSERT_NE(menu, nullptr);
        const auto actions = menu->actions();
        const auto farbe = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
            return action->text() == QStringLiteral("Farbe");
        });
        ASSERT_NE(farbe, actions.end());
        QMenu* colors = (*farbe)->menu();
        colors->popup(menu->mapToGlobal(QPoint(menu->width(), 0)));
        processEvents();
        colors->setActiveAction(nullptr);

        // Where the window system blends nothing, what the menu leaves
        // unpainted shows black.
        const QImage drawn = colors->grab().toImage();
        QImage image(drawn.size(), QImage::Format_RGB32);
        image.setDevicePixelRatio(drawn.devicePixelRatio());
        image.fill(Qt::black);
        QPainter(&image).drawImage(QPoint(), drawn);
        image.setDevicePixelRatio(1);
        EXPECT_TRUE(image.save(QDir(shots).filePath(QStringLiteral("board-colors-%1.png").arg(QLatin1String(name)))));

        const qreal scale = drawn.devicePixelRatio();
        const int icon = int(colors->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, colors) * scale);
        for (QAction* entry : colors->actions()) {
            SCOPED_TRACE(entry->text().toStdString());
            const QRect row = QRect((colors->actionGeometry(entry).topLeft() * scale),
                                    (colors->actionGeometry(entry).size() * scale))
                              & image.rect();
            const QColor background = mostFrequent(image, row);
            // The label right of the symbol column, and the symbol in it.
            const QRect label = row.adjusted(2 * icon, 0, 0, 0);
            EXPECT_GT(inkPixels(image, label, background), 15) << "label stands out from its row";
            const QColor swatch = Color(entry->text());
            int swatchPixels = 0;
            for (int y = row.top(); y <= row.bottom(); ++y) {
                for (int x = row.left(); x < row.left() + 2 * icon; ++x)
                    swatchPixels += near(image.pixelColor(x, y), swatch);
            }
            EXPECT_GT(swatchPixels, 10) << "swatch in the colour";
        }
        menu->close();
        view.reset();
        processEvents();
    }
    QApplication::setPalette(desktop);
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

// Where a desktop shows larger text, the panel grows with it: text, cards,
// chips and the panel's height, with nothing cut off or overlapping.
TEST_F(PanelScreenshot, LargerDesktopTextGrowsThePanelWithoutClipping)
{
    const QFont desktopFont = QApplication::font();
    addClip(content(ClipKind::text, QStringLiteral("Rechnung 4711 an Müller")));
    addImage(QSize(320, 200));
    addFiles({QStringLiteral("/tmp/Bericht.txt"), QStringLiteral("/tmp/Foto.png")});
    model->reload();
    // About 1.5 and 2 times the 13 pixels of the design.
    for (const int pixels : {20, 26}) {
        const qreal factor = pixels / 13.0;
        QFont larger = desktopFont;
        larger.setPixelSize(pixels);
        QApplication::setFont(larger);
        ASSERT_DOUBLE_EQ(PanelStyle::textScale(), factor);
        const QRect frame = PanelController::frameFor(QRect(0, 0, 1280, 800));
        EXPECT_EQ(frame.height(), int(std::lround(360 * factor)));
        PanelView& shown = showView(frame.size());
        const QImage image = save(QStringLiteral("panel-text-%1px.png").arg(pixels));
        const QString at = QStringLiteral(" at %1 px").arg(pixels);

        // Every widget lies within its parent (the inside of scrolling
        // areas aside) and is at least as tall as its text needs.
        for (QWidget* widget : shown.findChildren<QWidget*>()) {
            if (!widget->isVisible() || qobject_cast<QAbstractScrollArea*>(widget->parentWidget()->parentWidget()))
                continue;
            const QString name = QString::fromLatin1(widget->metaObject()->className()) + at;
            EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry())) << name.toStdString();
            if (qobject_cast<QLabel*>(widget) || qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractButton*>(widget))
                EXPECT_GE(widget->height(), widget->minimumSizeHint().height()) << name.toStdString();
        }
        QListView& cards = *shown.content()->cardList();
        EXPECT_GE(cards.height(), CardDelegate::cellSize().height()) << at.toStdString();
        EXPECT_GE(CardDelegate::cellSize().height(), int(CardView::height * factor)) << at.toStdString();
        for (BoardChip* chip : shown.chipRow()->chips())
            EXPECT_LE(chip->sizeHint().height(), shown.chipRow()->viewport()->height()) << at.toStdString();
        EXPECT_EQ(QFontInfo(shown.searchBox()->field()->font()).pixelSize(), int(std::lround(13 * factor)));
        // The card is drawn grown: its coloured header reaches as far
        // down as the grown header does.
        EXPECT_TRUE(near(image.pixelColor(onCard(0, QPointF(150, 40 * factor))), CardTexts::accent(ClipKind::file)))
            << at.toStdString();
        view.reset();
    }
    QApplication::setFont(desktopFont);
}

TEST_F(PanelScreenshot, EmptyHistory)
{
    showView(QSize(1200, 360));
    model->beginNewBoard();
    save(QStringLiteral("panel-empty.png"));
}

} // namespace
