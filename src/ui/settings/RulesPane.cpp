#include "RulesPane.h"

#include "Symbols.h"
#include "AppChooserDialog.h"
#include "AppIconView.h"
#include "AppSettings.h"
#include "BoundToggle.h"
#include "ExclusionEdits.h"
#include "Hint.h"
#include "WindowApps.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int idRole = Qt::UserRole;
constexpr int listHeight = 150;

QToolButton* barButton(const QString& symbol, const QString& objectName, const QString& name)
{
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setIcon(Symbols::icon(symbol));
    button->setAutoRaise(true);
    button->setFixedSize(button->minimumSizeHint().expandedTo(QSize(22, 20)));
    return button;
}

} // namespace

RulesPane::RulesPane(AppSettings& settings, WindowApps& windows, UrlOpener& browser, QWidget* parent)
    : Pane(HelpBook::Page::settingsRules, browser, parent)
    , chooseApps([this, &windows] { return AppChooserDialog::choose(windows, this); })
    , m_settings(settings)
    , m_list(new QListWidget)
    , m_remove(barButton(QStringLiteral("minus"), QStringLiteral("removeApp"), tr("Programm entfernen")))
{
    addRow(tr("Datenschutz:"),
           column({boundToggle(tr("Passwörter und vertrauliche Daten ausschließen"), settings,
                               &AppSettings::excludeConcealed, &AppSettings::setExcludeConcealed,
                               &AppSettings::excludeConcealedChanged),
                   boundToggle(tr("Temporäre und automatisch erzeugte Inhalte ausschließen"), settings,
                               &AppSettings::excludeTransient, &AppSettings::setExcludeTransient,
                               &AppSettings::excludeTransientChanged)},
                  8));
    addHint(tr("Erkennt die Kennzeichnungen, die Passwortmanager wie KeePassXC, 1Password oder Bitwarden setzen."));
    addSectionGap();

    m_list->setObjectName(QStringLiteral("excludedApps"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAlternatingRowColors(true);
    m_list->setFixedHeight(listHeight);
    m_list->setIconSize(AppIconView::iconSize);
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    QToolButton* add = barButton(QStringLiteral("plus"), QStringLiteral("addApp"), tr("Programm hinzufügen …"));
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedHeight(14);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(0);
    bar->addWidget(add);
    bar->addWidget(divider);
    bar->addWidget(m_remove);
    bar->addStretch();

    auto* listColumn = new QWidget;
    listColumn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* columnLayout = new QVBoxLayout(listColumn);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(m_list);
    columnLayout->addSpacing(4);
    columnLayout->addLayout(bar);
    addRow(tr("Nicht aufzeichnen:"), listColumn);
    if (!windows.knowsFrontmost()) {
        addHint(tr("In dieser Sitzung erfährt Paxlet nicht, welches Programm vorn ist: Regeln für Programme "
                   "greifen hier nicht."))
            ->setObjectName(QStringLiteral("rulesCannotApply"));
    }

    connect(add, &QToolButton::clicked, this, &RulesPane::addApps);
    connect(m_remove, &QToolButton::clicked, this, &RulesPane::removeSelection);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { m_remove->setEnabled(!selection().isEmpty()); });
    connect(&m_settings, &AppSettings::excludedAppsChanged, this, &RulesPane::showList);
    showList();
}

void RulesPane::addApps()
{
    const QList<ExcludedApp> chosen = chooseApps();
    const QList<ExcludedApp> current = m_settings.excludedApps();
    const QList<ExcludedApp> updated = ExclusionEdits::withAdded(current, chosen);
    if (updated != current)
        m_settings.setExcludedApps(updated);
}

void RulesPane::removeSelection()
{
    const QString selected = selection();
    if (selected.isEmpty())
        return;
    m_settings.setExcludedApps(ExclusionEdits::without(m_settings.excludedApps(), selected));
    m_list->clearSelection();
}

QString RulesPane::selection() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(idRole).toString();
}

void RulesPane::showList()
{
    const QString selected = selection();
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const ExcludedApp& app : m_settings.excludedApps()) {
        auto* item = new QListWidgetItem(AppIconView::icon(app.bundleID), AppIconView::displayName(app), m_list);
        item->setData(idRole, app.bundleID);
        item->setSelected(!selected.isEmpty() && app.bundleID == selected);
    }
    m_remove->setEnabled(!selection().isEmpty());
}
