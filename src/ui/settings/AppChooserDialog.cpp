#include "AppChooserDialog.h"

#include "AppLocale.h"
#include "AppIconView.h"
#include "DesktopEntries.h"

#include <QCollator>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int idRole = Qt::UserRole;
}

AppChooserDialog::AppChooserDialog(QWidget* parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    setWindowTitle(tr("Programme auswählen"));
    m_list->setObjectName(QStringLiteral("applications"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setIconSize(AppIconView::iconSize);
    m_list->setMinimumSize(360, 400);

    QList<DesktopEntry> entries = DesktopEntries::all(AppLocale::current().locale());
    entries.removeIf([](const DesktopEntry& entry) { return entry.noDisplay; });
    QCollator collator(AppLocale::current().locale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const DesktopEntry& a, const DesktopEntry& b) { return collator.compare(a.name, b.name) < 0; });
    for (const DesktopEntry& entry : entries) {
        auto* item = new QListWidgetItem(AppIconView::icon(entry.id), entry.name, m_list);
        item->setData(idRole, entry.id);
    }

    auto* buttons = new QDialogButtonBox(this);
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
    layout->addWidget(buttons);
}

QList<ExcludedApp> AppChooserDialog::chosen() const
{
    QList<ExcludedApp> apps;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem* item = m_list->item(row);
        if (item->isSelected())
            apps.append({item->data(idRole).toString(), item->text()});
    }
    return apps;
}

QList<ExcludedApp> AppChooserDialog::choose(QWidget* parent)
{
    AppChooserDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosen();
}
