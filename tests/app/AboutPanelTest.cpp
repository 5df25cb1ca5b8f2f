#include "AboutDialog.h"
#include "AboutPanel.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {
struct TextRun {
    QString text;
    QTextCharFormat format;
};

// The credits' text runs with their formats, paragraph by paragraph.
QList<QList<TextRun>> paragraphs(const QTextDocument& document)
{
    QList<QList<TextRun>> result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QList<TextRun> runs;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            runs.append({fragment.fragment().text(), fragment.fragment().charFormat()});
        result.append(runs);
    }
    return result;
}

AboutDialog* shownAboutDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<AboutDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
} // namespace

TEST(AboutPanel, CreditsAreDescriptionLinkAndFrameworkCreditCentred)
{
    const AboutDialog dialog(true);
    const QTextDocument& credits = *dialog.credits();
    const QList<QList<TextRun>> shown = paragraphs(credits);

    ASSERT_EQ(shown.size(), 5);
    ASSERT_EQ(shown[0].size(), 1);
    EXPECT_EQ(shown[0][0].text, "Zwischenablage-Verlauf mit Suche, Pinnwänden und direktem Einfügen.");
    ASSERT_EQ(shown[1].size(), 1);
    EXPECT_EQ(shown[1][0].text, "paxlet.org");
    EXPECT_TRUE(shown[1][0].format.isAnchor());
    EXPECT_EQ(shown[1][0].format.anchorHref(), "https://paxlet.org");
    EXPECT_TRUE(shown[2].isEmpty());
    ASSERT_EQ(shown[3].size(), 1);
    EXPECT_EQ(shown[3][0].text, "Programmupdates mit Paxlet-Updater 1.0.0");
    ASSERT_EQ(shown[4].size(), 1);
    EXPECT_EQ(shown[4][0].text, "© Paxlet-Projekt, MIT-Lizenz");

    const QColor label = dialog.palette().color(QPalette::WindowText);
    const QColor secondaryLabel = dialog.palette().color(QPalette::PlaceholderText);
    ASSERT_NE(label, secondaryLabel);
    EXPECT_EQ(shown[0][0].format.foreground().color(), label);
    EXPECT_EQ(shown[3][0].format.foreground().color(), secondaryLabel);
    EXPECT_EQ(shown[4][0].format.foreground().color(), secondaryLabel);
    EXPECT_LT(shown[0][0].format.font().pointSizeF(), dialog.font().pointSizeF());
    EXPECT_EQ(shown[0][0].format.font().pointSizeF(), shown[4][0].format.font().pointSizeF());

    for (QTextBlock block = credits.begin(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_EQ(block.blockFormat().bottomMargin(), 6);
    }
}

TEST(AboutPanel, ShowsNameVersionAndIconAsOneWindow)
{
    QApplication::setApplicationName(QStringLiteral("anders-benannt"));
    AboutPanel::show(true);
    AboutDialog* dialog = shownAboutDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->windowTitle(), "Über Paxlet");
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Paxlet"));
    EXPECT_TRUE(labels.contains("Version 1.0.0 (1)"));
    EXPECT_EQ(AboutDialog::versionText(), "Version 1.0.0 (1)");

    AboutPanel::show(true);
    EXPECT_EQ(shownAboutDialog(), dialog);

    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/about.png");
    EXPECT_TRUE(dialog->grab().save(path));
    dialog->close();
}
