#pragma once

#include "ClipItem.h"

#include <QAbstractListModel>

class PanelModel;

// The panel model's clips as a list for the card strip: one row per entry of
// PanelModel::items(), reset on every reload. Rows are dragged out with what
// DragProvider offers for their clip.
class CardListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit CardListModel(PanelModel& model, QObject* parent = nullptr);

    // The clip of a row; null for an invalid index.
    ClipRef clip(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    PanelModel& m_model;
};
