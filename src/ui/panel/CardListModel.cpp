#include "CardListModel.h"

#include "DragProvider.h"
#include "PanelModel.h"

#include <QMimeData>

CardListModel::CardListModel(PanelModel& model, QObject* parent)
    : QAbstractListModel(parent)
    , m_model(model)
{
    connect(&m_model, &PanelModel::itemsChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&m_model, &PanelModel::itemsAboutToBeAppended, this, [this](int count) {
        const int first = int(m_model.items().size());
        beginInsertRows(QModelIndex(), first, first + count - 1);
    });
    connect(&m_model, &PanelModel::itemsAppended, this, &CardListModel::endInsertRows);
}

ClipRef CardListModel::clip(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_model.items().size())
        return nullptr;
    return m_model.items().at(index.row());
}

int CardListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_model.items().size());
}

QVariant CardListModel::data(const QModelIndex& index, int role) const
{
    const ClipRef item = clip(index);
    if (!item || role != Qt::AccessibleTextRole)
        return QVariant();
    if (item->recognition() == ClipItem::Recognition::found)
        return tr("%1, Text erkannt").arg(ClipKinds::title(item->kind()));
    return ClipKinds::title(item->kind());
}

Qt::ItemFlags CardListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

Qt::DropActions CardListModel::supportedDragActions() const
{
    return Qt::CopyAction;
}

QStringList CardListModel::mimeTypes() const
{
    return {QStringLiteral("text/plain"), QStringLiteral("text/uri-list"), QStringLiteral("image/png")};
}

QMimeData* CardListModel::mimeData(const QModelIndexList& indexes) const
{
    const ClipRef item = indexes.isEmpty() ? nullptr : clip(indexes.first());
    return item ? DragProvider::provider(*item) : nullptr;
}
