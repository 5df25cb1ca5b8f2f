#include "panel/PanelView.h"

#include "panel/PanelModel.h"

#include <QLineEdit>
#include <QVBoxLayout>

PanelView::PanelView(PanelModel& model, QWidget* parent)
    : QWidget(parent)
    , m_search(new QLineEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addStretch();
    m_search->setPlaceholderText(QStringLiteral("Suchen"));
    connect(m_search, &QLineEdit::textEdited, &model, &PanelModel::setSearch);
    connect(&model, &PanelModel::searchChanged, this, [this, &model] {
        if (m_search->text() != model.search())
            m_search->setText(model.search());
    });
    connect(&model, &PanelModel::focusRequestChanged, this, [this] { m_search->setFocus(); });
}
