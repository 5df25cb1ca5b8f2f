#include "ExclusionEdits.h"
#include "RulesPane.h"
#include "AppChooserDialog.h"

#include "Symbols.h"
#include "support/SettingsFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const ExcludedApp keepass{QStringLiteral("org.keepassxc.KeePassXC"), QStringLiteral("KeePassXC")};
const ExcludedApp bitwarden{QStringLiteral("com.bitwarden.desktop"), QStringLiteral("Bitwarden")};

TEST(ExclusionEdits, AddsInOrderAndSkipsKnownIdentifiersAndDuplicatesOfOneChoice)
{
    const QList<ExcludedApp> list{keepass};
    const QList<ExcludedApp> chosen{
        bitwarden,
        {keepass.bundleID, QStringLiteral("Another name")},
        {bitwarden.bundleID, QStringLiteral("Bitwarden again")},
        {QString(), QStringLiteral("Nameless")},
        {QStringLiteral("org.gnome.Terminal"), QStringLiteral("Terminal")},
    };
    EXPECT_EQ(ExclusionEdits::withAdded(list, chosen),
              (QList<ExcludedApp>{keepass, bitwarden, {QStringLiteral("org.gnome.Terminal"), QStringLiteral("Terminal")}}));
}

TEST(ExclusionEdits, RemovesEveryAppSuffixFromTheName)
{
    const QList<ExcludedApp> added = ExclusionEdits::withAdded(
        {}, {{QStringLiteral("tool"), QStringLiteral("Tool.app")}, {QStringLiteral("odd"), QStringLiteral("My.app Helper.app")}});
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[0].name, QStringLiteral("Tool"));
    EXPECT_EQ(added[1].name, QStringLiteral("My Helper"));
    EXPECT_EQ(added[0].bundleID, QStringLiteral("tool")) << "the identifier is matched exactly and kept as it is";
}

TEST(ExclusionEdits, RemovesEveryEntryWithTheIdentifierOnly)
{
    const ExcludedApp renamed{keepass.bundleID, QStringLiteral("Renamed")};
    EXPECT_EQ(ExclusionEdits::without({keepass, bitwarden, renamed}, keepass.bundleID), QList<ExcludedApp>{bitwarden});
    EXPECT_EQ(ExclusionEdits::without({keepass}, QStringLiteral("org.keepassxc.keepassxc")), QList<ExcludedApp>{keepass});
}

class RulesPaneTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(systemData.isValid());
        qputenv("XDG_DATA_DIRS", QFile::encodeName(systemData.path()));
        settings.setExcludedApps({keepass});
        pane.chooseApps = [this] { return chosen; };
    }

    // An installed application's desktop entry.
    void writeEntry(const QString& file, const QByteArray& lines)
    {
        const QString applications = systemData.filePath(QStringLiteral("applications"));
        ASSERT_TRUE(QDir().mkpath(applications));
        QFile entry(applications + u'/' + file);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nExec=tool\n" + lines);
    }

    static QStringList texts(const QListWidget& list)
    {
        QStringList result;
        for (int i = 0; i < list.count(); ++i)
            result.append(list.item(i)->text());
        return result;
    }

    QListWidget* list() { return pane.findChild<QListWidget*>(QStringLiteral("excludedApps")); }
    QToolButton* minus() { return pane.findChild<QToolButton*>(QStringLiteral("removeApp")); }
    QStringList rows() { return texts(*list()); }

    QTemporaryDir systemData;
    RulesPane pane{settings, windowApps, browser};
    QList<ExcludedApp> chosen;
};

TEST_F(RulesPaneTest, PlusAddsTheChosenApplicationsAndStoresTheList)
{
    chosen = {bitwarden, keepass, bitwarden};
    pane.findChild<QToolButton*>(QStringLiteral("addApp"))->click();

    EXPECT_EQ(settings.excludedApps(), (QList<ExcludedApp>{keepass, bitwarden}));
    EXPECT_EQ(rows(), (QStringList{"KeePassXC", "Bitwarden"}));
    EXPECT_EQ(ExcludedApp::listFromJson(defaults.value(QStringLiteral("excludedApps")).toByteArray()),
              settings.excludedApps());
}

TEST_F(RulesPaneTest, CancellingTheChooserChangesNothing)
{
    QSignalSpy changes(&settings, &AppSettings::excludedAppsChanged);
    pane.addApps();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(settings.excludedApps(), QList<ExcludedApp>{keepass});
}

TEST_F(RulesPaneTest, MinusIsEnabledOnlyWithASelectionAndRemovesIt)
{
    settings.setExcludedApps({keepass, bitwarden});
    EXPECT_FALSE(minus()->isEnabled());

    list()->item(1)->setSelected(true);
    EXPECT_TRUE(minus()->isEnabled());
    EXPECT_EQ(pane.selection(), bitwarden.bundleID);

    minus()->click();
    EXPECT_EQ(settings.excludedApps(), QList<ExcludedApp>{keepass});
    EXPECT_TRUE(pane.selection().isEmpty());
    EXPECT_FALSE(minus()->isEnabled());
}

TEST_F(RulesPaneTest, SelectionSurvivesAnAdditionElsewhere)
{
    list()->item(0)->setSelected(true);
    chosen = {bitwarden};
    pane.addApps();
    EXPECT_EQ(pane.selection(), keepass.bundleID);
}

TEST_F(RulesPaneTest, RowsShowTheInstalledNameAndIconElseTheStoredNameAndTheDashedSymbol)
{
    ASSERT_TRUE(QDir(systemData.path()).mkpath(QStringLiteral("applications")));
    QFile entry(systemData.filePath(QStringLiteral("applications/org.keepassxc.KeePassXC.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=KeePassXC Passwörter\nExec=keepassxc\n");
    entry.close();
    settings.setExcludedApps({keepass, bitwarden});

    EXPECT_EQ(rows(), (QStringList{"KeePassXC Passwörter", "Bitwarden"}));
    const QImage dashed = Symbols::icon(QStringLiteral("app.dashed")).pixmap(QSize(18, 18)).toImage();
    ASSERT_FALSE(dashed.isNull());
    EXPECT_EQ(list()->item(1)->icon().pixmap(QSize(18, 18)).toImage(), dashed)
        << "an application that is not installed shows the dashed symbol";
    EXPECT_EQ(list()->height(), 150);
    EXPECT_EQ(list()->iconSize(), QSize(18, 18));
}

TEST_F(RulesPaneTest, PrivacyTogglesAreStoredAtOnce)
{
    for (QCheckBox* toggle : pane.findChildren<QCheckBox*>())
        toggle->click();
    EXPECT_FALSE(settings.excludeConcealed());
    EXPECT_FALSE(settings.excludeTransient());
    EXPECT_FALSE(defaults.value(QStringLiteral("excludeConcealed")).toBool());
    EXPECT_FALSE(defaults.value(QStringLiteral("excludeTransient")).toBool());
}

TEST_F(RulesPaneTest, ChooserListsTheShownApplicationsByNameAndConfirmsWithAusschliessen)
{
    writeEntry(QStringLiteral("org.gnome.Terminal.desktop"), "Name=Terminal\n");
    writeEntry(QStringLiteral("com.bitwarden.desktop.desktop"), "Name=Bitwarden.app\n");
    writeEntry(QStringLiteral("helper.desktop"), "Name=Helper\nNoDisplay=true\n");

    AppChooserDialog dialog(windowApps);
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("applications"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Bitwarden.app"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Terminal"));
    QPushButton* confirm = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Ausschließen"))
            confirm = button;
    }
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isEnabled());

    list->item(0)->setSelected(true);
    list->item(1)->setSelected(true);
    EXPECT_TRUE(confirm->isEnabled());
    const QList<ExcludedApp> picked = dialog.chosen();
    EXPECT_EQ(picked, (QList<ExcludedApp>{{QStringLiteral("com.bitwarden.desktop"), QStringLiteral("Bitwarden.app")},
                                         {QStringLiteral("org.gnome.Terminal"), QStringLiteral("Terminal")}}));

    chosen = picked;
    pane.addApps();
    EXPECT_EQ(settings.excludedApps().at(1).name, QStringLiteral("Bitwarden"));
}

TEST_F(RulesPaneTest, ChooserAlsoListsRunningProgramsThatHaveNoEntry)
{
    writeEntry(QStringLiteral("org.gnome.Terminal.desktop"), "Name=Terminal\n");
    windowApps.running = {{QStringLiteral("org.gnome.Terminal"), QStringLiteral("Terminal")},
                          {QStringLiteral("xeyes"), QStringLiteral("XEyes")},
                          {QStringLiteral("Alacritty"), QStringLiteral("Alacritty")}};
    AppChooserDialog dialog(windowApps);
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("applications"));
    EXPECT_EQ(texts(*list), (QStringList{"Alacritty", "Terminal", "XEyes"}));
    list->item(2)->setSelected(true);
    EXPECT_EQ(dialog.chosen(), (QList<ExcludedApp>{{QStringLiteral("xeyes"), QStringLiteral("XEyes")}}));
}

QPushButton* pickButton(const AppChooserDialog& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Fenster auswählen …"))
            return button;
    }
    return nullptr;
}

TEST_F(RulesPaneTest, AClickedWindowsProgramIsChosenAndACancelledPickChangesNothing)
{
    AppChooserDialog dialog(windowApps);
    QPushButton* pick = pickButton(dialog);
    ASSERT_NE(pick, nullptr);
    dialog.show();
    auto* hint = dialog.findChild<QLabel*>(QStringLiteral("pickHint"));

    pick->click();
    ASSERT_TRUE(windowApps.picking());
    EXPECT_FALSE(pick->isEnabled());
    EXPECT_TRUE(hint->isVisible());
    windowApps.finishPick(std::nullopt);
    EXPECT_TRUE(pick->isEnabled());
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.chosen().isEmpty());

    pick->click();
    windowApps.finishPick(RunningApp{QStringLiteral("xeyes"), QStringLiteral("XEyes")});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosen(), (QList<ExcludedApp>{{QStringLiteral("xeyes"), QStringLiteral("XEyes")}}));
}

TEST_F(RulesPaneTest, NoWindowPickIsOfferedWhereTheSessionAllowsNone)
{
    windowApps.canPick = false;
    const AppChooserDialog dialog(windowApps);
    EXPECT_EQ(pickButton(dialog), nullptr);
}

} // namespace

TEST_F(RulesPaneTest, SaysWhenApplicationRulesCannotApplyInTheSession)
{
    EXPECT_EQ(pane.findChild<QLabel*>(QStringLiteral("rulesCannotApply")), nullptr);
    windowApps.frontmostKnown = false;
    RulesPane blind(settings, windowApps, browser);
    const QLabel* hint = blind.findChild<QLabel*>(QStringLiteral("rulesCannotApply"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->text().contains(QStringLiteral("greifen hier nicht")));
}
