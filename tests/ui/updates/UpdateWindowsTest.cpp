#include "UpdateFoundDialog.h"
#include "UpdateWindows.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {
UpdateOffer offer()
{
    UpdateOffer offer;
    offer.item.displayVersion = QStringLiteral("1.2");
    // Notes from the network referring to a device file and a remote image:
    // neither may be loaded.
    offer.releaseNotes = QStringLiteral("<h2>Neu in 1.2</h2><ul><li>Schnellere Suche</li><li>Pinnwände lassen sich "
                                        "sortieren</li></ul><img src=\"file:///dev/zero\"><img "
                                        "src=\"https://example.org/tracker.png\"><p><a href=\"https://paxlet.org\">Mehr"
                                        "</a></p>");
    return offer;
}

template <typename T>
T* shownWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<T*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

QStringList texts(const QWidget* window)
{
    QStringList all;
    for (const QLabel* label : window->findChildren<QLabel*>())
        all << label->text();
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        all << button->text();
    return all;
}

QPushButton* button(const QWidget* window, const QString& text)
{
    for (QPushButton* candidate : window->findChildren<QPushButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

void saveScreenshot(QWidget* window, const QString& name)
{
    const QString path = QCoreApplication::applicationDirPath() + u'/' + name;
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}
} // namespace

TEST(UpdateFoundDialog, ShowsTheOfferAndTheNotesWithoutLoadingWhatTheyReferTo)
{
    UpdateFoundDialog dialog(offer(), QStringLiteral("1.0"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QStringList shown = texts(&dialog);
    EXPECT_TRUE(shown.contains("Eine neue Version von Paxlet ist verfügbar!"));
    EXPECT_TRUE(shown.contains("Paxlet 1.2 ist verfügbar – du hast 1.0. Möchtest du das Update jetzt laden?"));
    EXPECT_TRUE(shown.contains("Versionshinweise:"));
    EXPECT_TRUE(shown.contains("Update laden"));
    EXPECT_TRUE(shown.contains("Später"));
    EXPECT_EQ(dialog.windowTitle(), "Software-Update");
    const auto* notes = dialog.findChild<QTextBrowser*>();
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->toPlainText().contains("Schnellere Suche"));
    saveScreenshot(&dialog, QStringLiteral("update-found.png"));
}

TEST(UpdateFoundDialog, SaysSoWhenThereAreNoNotes)
{
    UpdateFoundDialog dialog(UpdateOffer{}, QStringLiteral("1.0"));
    EXPECT_EQ(dialog.findChild<QTextBrowser*>()->toPlainText(), "Für diese Version gibt es keine Versionshinweise.");
}

TEST(UpdateWindows, TheOffersButtonsGiveTheAnswer)
{
    for (const auto& [text, download] : {std::pair{"Update laden", true}, std::pair{"Später", false}}) {
        UpdateWindows windows;
        std::optional<bool> answer;
        windows.showUpdateFound(offer(), QStringLiteral("1.0"), true, [&](bool choice) { answer = choice; });
        UpdateFoundDialog* dialog = shownWindow<UpdateFoundDialog>();
        ASSERT_TRUE(dialog);
        QTest::mouseClick(button(dialog, QString::fromUtf8(text)), Qt::LeftButton);
        ASSERT_TRUE(answer.has_value()) << text;
        EXPECT_EQ(*answer, download) << text;
        EXPECT_FALSE(QTest::qWaitFor([] { return shownWindow<UpdateFoundDialog>() != nullptr; }, 0));
    }
}

TEST(UpdateWindows, DownloadedUpdateIsOfferedAsAFolderToOpen)
{
    UpdateWindows windows;
    windows.showDownloaded(offer(), QStringLiteral("/home/nutzer/.cache/Paxlet/Updates/Paxlet-1.2.tar.gz"), true);
    QMessageBox* box = shownWindow<QMessageBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "Paxlet 1.2 ist geladen und geprüft.");
    EXPECT_EQ(box->informativeText(),
              "Die Datei „Paxlet-1.2.tar.gz“ liegt im Ordner „/home/nutzer/.cache/Paxlet/Updates“. Installiere sie "
              "von dort aus; Paxlet öffnet oder startet heruntergeladene Dateien nicht selbst.");
    EXPECT_TRUE(button(box, "Ordner öffnen"));
    EXPECT_TRUE(button(box, "Schließen"));
    saveScreenshot(box, QStringLiteral("update-downloaded.png"));
    box->close();
}

TEST(UpdateWindows, NoUpdateAndErrorsAreShownInGerman)
{
    UpdateWindows windows;
    windows.showNoUpdate(QStringLiteral("1.0"));
    QMessageBox* box = shownWindow<QMessageBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "Du bist auf dem neuesten Stand!");
    EXPECT_EQ(box->informativeText(), "Paxlet 1.0 ist die neueste verfügbare Version.");
    saveScreenshot(box, QStringLiteral("update-none.png"));
    box->close();
    QApplication::processEvents();

    windows.showError(QStringLiteral("Die Signatur des Updates ist ungültig; das Update wurde verworfen."));
    box = shownWindow<QMessageBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "Die Aktualisierung ist fehlgeschlagen.");
    EXPECT_EQ(box->informativeText(), "Die Signatur des Updates ist ungültig; das Update wurde verworfen.");
    saveScreenshot(box, QStringLiteral("update-error.png"));
    box->close();
}

TEST(UpdateWindows, ProgressCanBeCancelled)
{
    UpdateWindows windows;
    int cancelled = 0;
    windows.showProgress(QStringLiteral("Update wird geladen …"), 5'000'000'000, 10'000'000'000, [&] { ++cancelled; });
    QProgressDialog* progress = shownWindow<QProgressDialog>();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->labelText(), "Update wird geladen …");
    EXPECT_EQ(progress->value(), 500);
    saveScreenshot(progress, QStringLiteral("update-progress.png"));
    QTest::mouseClick(button(progress, "Abbrechen"), Qt::LeftButton);
    EXPECT_EQ(cancelled, 1);
    windows.hideProgress();
    EXPECT_FALSE(progress->isVisible());
}
