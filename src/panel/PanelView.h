#pragma once

#include <QWidget>

class PanelModel;
class QLineEdit;

// Placeholder content of the panel: the search field only.
class PanelView : public QWidget {
    Q_OBJECT

public:
    explicit PanelView(PanelModel& model, QWidget* parent = nullptr);

private:
    QLineEdit* m_search;
};
