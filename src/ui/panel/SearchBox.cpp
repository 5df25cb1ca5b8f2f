#include "SearchBox.h"

#include "PanelModel.h"
#include "PanelStyle.h"
#include "Symbols.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr int boxWidth = 260;
constexpr int symbolSize = 14;

} // namespace

SearchBox::SearchBox(PanelModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_field(new QLineEdit)
    , m_clear(new QToolButton)
{
    auto* glass = new QLabel;
    glass->setPixmap(Symbols::icon(QStringLiteral("magnifyingglass"), PanelStyle::secondary())
                         .pixmap(QSize(PanelStyle::scaled(symbolSize), PanelStyle::scaled(symbolSize)), devicePixelRatioF()));

    m_field->setPlaceholderText(QCoreApplication::translate("SearchBox", "Suchen"));
    m_field->setAccessibleName(QCoreApplication::translate("SearchBox", "Suchen"));
    m_field->setFrame(false);
    m_field->setFont(PanelStyle::font(13));
    PanelStyle::makeTransparent(*m_field);
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::Text, PanelStyle::primary());
    palette.setColor(QPalette::PlaceholderText, PanelStyle::secondary());
    m_field->setPalette(palette);
    connect(m_field, &QLineEdit::textEdited, &m_model, &PanelModel::setSearch);

    m_clear->setIcon(Symbols::icon(QStringLiteral("xmark.circle.fill"), PanelStyle::secondary()));
    m_clear->setIconSize(QSize(PanelStyle::scaled(symbolSize), PanelStyle::scaled(symbolSize)));
    m_clear->setAutoRaise(true);
    m_clear->setFocusPolicy(Qt::NoFocus);
    m_clear->setAccessibleName(QCoreApplication::translate("SearchBox", "Suche löschen"));
    m_clear->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    connect(m_clear, &QToolButton::clicked, this, [this] { m_model.setSearch(QString()); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(6);
    layout->addWidget(glass);
    layout->addWidget(m_field, 1);
    layout->addWidget(m_clear);
    setFixedWidth(PanelStyle::scaled(boxWidth));

    connect(&m_model, &PanelModel::searchChanged, this, &SearchBox::showSearch);
    for (auto signal : {&PanelModel::itemsChanged, &PanelModel::searchingChanged})
        connect(&m_model, signal, this, &SearchBox::describeResults);
    showSearch();
}

void SearchBox::describeResults()
{
    // Said once the search has found all it finds, not for each part.
    if (m_model.searching())
        return;
    const qsizetype found = m_model.items().size();
    QString description;
    if (!m_model.search().isEmpty())
        description = found == 0   ? QCoreApplication::translate("SearchBox", "Keine Treffer")
                      : found == 1 ? QCoreApplication::translate("SearchBox", "1 Treffer")
                                   : QCoreApplication::translate("SearchBox", "%1 Treffer").arg(found);
    if (m_field->accessibleDescription() != description)
        m_field->setAccessibleDescription(description);
}

void SearchBox::showSearch()
{
    if (m_field->text() != m_model.search())
        m_field->setText(m_model.search());
    m_clear->setVisible(!m_model.search().isEmpty());
}

void SearchBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PanelStyle::primary(0.08));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}
