#include "AppChooserDialog.h"

#include "AppLocale.h"
#include "AppIconView.h"
#include "DesktopEntries.h"
#include "WindowApps.h"

#include <QCollator>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int idRole = Qt::UserRole;
}

AppChooserDialog::AppChooserDialog(WindowApps& windows, QWidget* parent)
    : QDialog(parent)
    , m_windows(windows)
    , m_list(new QListWidget(this))
    , m_pickHint(new QLabel(this))
{
    setWindowTitle(tr("Programme auswählen"));
    m_list->setObjectName(QStringLiteral("applications"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setIconSize(AppIconView::iconSize);
    m_list->setMinimumSize(360, 400);

    QList<ExcludedApp> apps;
    QSet<QString> ids;
    for (const DesktopEntry& entry : DesktopEntries::all(AppLocale::current().locale())) {
        if (!entry.noDisplay && !ids.contains(entry.id)) {
            apps.append({entry.id, entry.name});
            ids.insert(entry.id);
        }
    }
    // Running programs the entries do not know, by window class.
    for (const RunningApp& running : m_windows.runningApplications()) {
        if (!ids.contains(*running.bundleID)) {
            apps.append({*running.bundleID, running.localizedName.value_or(*running.bundleID)});
            ids.insert(*running.bundleID);
        }
    }
    QCollator collator(AppLocale::current().locale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(apps.begin(), apps.end(),
                     [&](const ExcludedApp& a, const ExcludedApp& b) { return collator.compare(a.name, b.name) < 0; });
    for (const ExcludedApp& app : std::as_const(apps))
        addItem(app.bundleID, app.name);

    m_pickHint->setObjectName(QStringLiteral("pickHint"));
    m_pickHint->setWordWrap(true);
    m_pickHint->hide();

    auto* buttons = new QDialogButtonBox(this);
    // Wayland sessions let no program pick another one's window.
    if (m_windows.canPickWindow()) {
        m_pick = buttons->addButton(tr("Fenster auswählen …"), QDialogButtonBox::ActionRole);
        connect(m_pick, &QPushButton::clicked, this, &AppChooserDialog::pickWindow);
    }
    m_confirm = buttons->addButton(tr("Ausschließen"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Abbrechen"), QDialogButtonBox::RejectRole);
    m_confirm->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { m_confirm->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_pickHint);
    layout->addWidget(buttons);
}

void AppChooserDialog::addItem(const QString& id, const QString& name)
{
    auto* item = new QListWidgetItem(AppIconView::icon(id), name, m_list);
    item->setData(idRole, id);
}

void AppChooserDialog::pickWindow()
{
    m_pick->setEnabled(false);
    m_pickHint->setText(tr("Klicke auf ein Fenster des Programms, das nicht aufgezeichnet werden soll. "
                           "Eine Taste oder ein Rechtsklick bricht ab."));
    m_pickHint->show();
    QPointer<AppChooserDialog> dialog(this);
    m_windows.pickWindow([dialog](const std::optional<RunningApp>& app) {
        if (!dialog)
            return;
        if (app && app->bundleID && !app->bundleID->isEmpty()) {
            dialog->m_picked = ExcludedApp{*app->bundleID, app->localizedName.value_or(*app->bundleID)};
            dialog->accept();
            return;
        }
        dialog->m_pickHint->hide();
        dialog->m_pick->setEnabled(true);
    });
}

QList<ExcludedApp> AppChooserDialog::chosen() const
{
    if (m_picked)
        return {*m_picked};
    QList<ExcludedApp> apps;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem* item = m_list->item(row);
        if (item->isSelected())
            apps.append({item->data(idRole).toString(), item->text()});
    }
    return apps;
}

QList<ExcludedApp> AppChooserDialog::choose(WindowApps& windows, QWidget* parent)
{
    AppChooserDialog dialog(windows, parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosen();
}
