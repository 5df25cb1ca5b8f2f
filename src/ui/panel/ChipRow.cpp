#include "ChipRow.h"

#include "BoardChip.h"
#include "BoardMenu.h"
#include "Color.h"
#include "PanelModel.h"
#include "PanelStyle.h"
#include "Symbols.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("ChipRow", text);
}

constexpr int nameFieldWidth = 160;

} // namespace

ChipRow::ChipRow(PanelModel& model, QWidget* parent)
    : QScrollArea(parent)
    , m_model(model)
    , m_row(new QWidget)
    , m_layout(new QHBoxLayout(m_row))
    , m_nameField(new QLineEdit(m_row))
    , m_newBoard(new QToolButton(m_row))
    , m_fade(new QGraphicsOpacityEffect)
{
    m_layout->setContentsMargins(0, 2, 0, 2);
    m_layout->setSpacing(6);

    m_nameField->setPlaceholderText(translated("Name der Pinnwand"));
    m_nameField->setAccessibleName(translated("Name der Pinnwand"));
    m_nameField->setFixedWidth(PanelStyle::scaled(nameFieldWidth));
    m_nameField->setFont(PanelStyle::font(13));
    m_nameField->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid rgba(255,255,255,60); border-radius: 5px;"
                                              " padding: 1px 4px; background: rgba(0,0,0,60); color: %1; }")
                                   .arg(PanelStyle::onColor().name(QColor::HexArgb)));
    connect(m_nameField, &QLineEdit::textEdited, &m_model, &PanelModel::setNameDraft);
    connect(m_nameField, &QLineEdit::returnPressed, &m_model, &PanelModel::commitEditing);
    connect(&m_model, &PanelModel::nameDraftChanged, this, [this] {
        if (m_nameField->text() != m_model.nameDraft())
            m_nameField->setText(m_model.nameDraft());
    });

    m_newBoard->setIcon(Symbols::icon(QStringLiteral("plus"), PanelStyle::primary()));
    m_newBoard->setFixedSize(PanelStyle::scaled(24), PanelStyle::scaled(24));
    m_newBoard->setIconSize(QSize(PanelStyle::scaled(14), PanelStyle::scaled(14)));
    m_newBoard->setAutoRaise(true);
    m_newBoard->setFocusPolicy(Qt::NoFocus);
    m_newBoard->setToolTip(translated("Pinnwand erstellen"));
    m_newBoard->setAccessibleName(translated("Pinnwand erstellen"));
    connect(m_newBoard, &QToolButton::clicked, &m_model, &PanelModel::beginNewBoard);

    setWidget(m_row);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(translated("Pinnwände"));
    // Through the palette rather than a style sheet: a style sheet would
    // reach every widget inside the row, the menus of its chips too.
    PanelStyle::makeTransparent(*viewport());
    PanelStyle::makeTransparent(*m_row);

    for (auto signal : {&PanelModel::boardsChanged, &PanelModel::selectedBoardIDChanged, &PanelModel::editingChanged})
        connect(&m_model, signal, this, &ChipRow::rebuild);
    for (auto signal : {&PanelModel::selectedBoardIDChanged, &PanelModel::editingChanged})
        connect(&m_model, signal, this, &ChipRow::scrollToCurrent);
    rebuild();

    viewport()->setGraphicsEffect(m_fade);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &ChipRow::updateFade);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        keepCurrentInView();
        updateFade();
    });
    updateFade();
}

Qt::Edges ChipRow::clippedEdges() const
{
    const QScrollBar* bar = horizontalScrollBar();
    Qt::Edges edges;
    if (bar->value() > bar->minimum())
        edges |= Qt::LeftEdge;
    if (bar->value() < bar->maximum())
        edges |= Qt::RightEdge;
    return edges;
}

void ChipRow::wheelEvent(QWheelEvent* event)
{
    // Whichever way the wheel turns, the row moves sideways; wheels that
    // report pixels (touchpads) move it by those.
    auto along = [](const QPoint& delta) { return std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y(); };
    const int distance = event->pixelDelta().isNull() ? along(event->angleDelta()) * wheelStep / 120
                                                      : along(event->pixelDelta());
    QScrollBar* bar = horizontalScrollBar();
    if (distance == 0 || bar->maximum() == bar->minimum()) {
        event->ignore();
        return;
    }
    bar->setValue(bar->value() - distance);
    m_followCurrent = false;
    event->accept();
}

void ChipRow::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    updateFade();
}

void ChipRow::scrollToCurrent()
{
    m_followCurrent = true;
    // The rebuilt row places its chips first. Where it has to grow for
    // that, it is scrolled again once it has (its range changes then).
    QCoreApplication::sendPostedEvents(m_row, QEvent::LayoutRequest);
    keepCurrentInView();
}

void ChipRow::keepCurrentInView()
{
    if (!m_followCurrent)
        return;
    QWidget* current = nullptr;
    if (m_layout->indexOf(m_nameField) >= 0) {
        current = m_nameField;
    } else {
        const QList<BoardChip*> all = chips();
        const auto selected =
            std::find_if(all.begin(), all.end(), [](const BoardChip* chip) { return chip->isSelected(); });
        current = selected != all.end() ? *selected : nullptr;
    }
    if (!current)
        return;
    // The whole widget, not only the text cursor of the field.
    const QRect area = current->geometry();
    ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + fadeWidth, 0);
}

void ChipRow::updateFade()
{
    const Qt::Edges edges = clippedEdges();
    m_fade->setEnabled(edges != Qt::Edges());
    const qreal width = std::max(1, viewport()->width());
    const qreal fade = std::min(0.5, fadeWidth / width);
    QLinearGradient mask(0, 0, width, 0);
    mask.setColorAt(0, edges & Qt::LeftEdge ? Qt::transparent : Qt::black);
    mask.setColorAt(fade, Qt::black);
    mask.setColorAt(1 - fade, Qt::black);
    mask.setColorAt(1, edges & Qt::RightEdge ? Qt::transparent : Qt::black);
    m_fade->setOpacityMask(mask);
}

void ChipRow::openSelectedMenu()
{
    for (BoardChip* chip : chips()) {
        if (chip->isSelected() && chip->contextMenuPolicy() == Qt::CustomContextMenu)
            emit chip->customContextMenuRequested(chip->rect().center());
    }
}

QList<BoardChip*> ChipRow::chips() const
{
    QList<BoardChip*> chips;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (auto* chip = qobject_cast<BoardChip*>(m_layout->itemAt(i)->widget()))
            chips.append(chip);
    }
    return chips;
}

QStringList ChipRow::shownState() const
{
    QStringList state;
    for (const BoardRef& board : m_model.boards())
        state << board->id().toString() << board->name() << board->colorHex();
    state << (m_model.selectedBoardID() ? m_model.selectedBoardID()->toString() : QString());
    if (const auto& editing = m_model.editing())
        state << QString::number(int(editing->mode())) << editing->boardID().toString();
    return state;
}

void ChipRow::rebuild()
{
    const QStringList state = shownState();
    if (state == m_shown && m_layout->count() > 0)
        return;
    m_shown = state;

    // A chip may be rebuilt away from inside its own click: delete later.
    while (QLayoutItem* entry = m_layout->takeAt(0)) {
        if (auto* chip = qobject_cast<BoardChip*>(entry->widget())) {
            chip->hide();
            chip->deleteLater();
        }
        delete entry;
    }

    const auto& editing = m_model.editing();
    m_layout->addWidget(new BoardChip(translated("Verlauf"), QStringLiteral("clock"), PanelStyle::secondary(),
                                      !m_model.selectedBoardID().has_value(),
                                      [this] { m_model.setSelectedBoardID(std::nullopt); }));
    for (int position = 0; position < m_model.boards().size(); ++position) {
        const BoardRef& board = m_model.boards().at(position);
        if (editing && editing->mode() == BoardEditing::Mode::rename && editing->boardID() == board->id())
            m_layout->addWidget(m_nameField);
        else
            addBoardChip(position);
    }
    if (editing && editing->mode() == BoardEditing::Mode::newBoard)
        m_layout->addWidget(m_nameField);
    else
        m_layout->addWidget(m_newBoard);
    // Shown now rather than when the event loop next runs, so that the row
    // can be laid out and scrolled at once.
    for (BoardChip* chip : chips())
        chip->show();
    // The field and the button stay alive while out of the row.
    const bool naming = m_layout->indexOf(m_nameField) >= 0;
    m_nameField->setVisible(naming);
    m_newBoard->setVisible(m_layout->indexOf(m_newBoard) >= 0);
    if (naming && m_nameField->text() != m_model.nameDraft())
        m_nameField->setText(m_model.nameDraft());
    m_layout->addStretch();
    setFixedHeight(m_row->sizeHint().height());
}

void ChipRow::addBoardChip(int boardPosition)
{
    const BoardRef board = m_model.boards().at(boardPosition);
    const QUuid id = board->id();
    auto* chip = new BoardChip(board->name(), std::nullopt, Color(board->colorHex()),
                               m_model.selectedBoardID() == id, [this, id] { m_model.setSelectedBoardID(id); });
    chip->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chip, &BoardChip::customContextMenuRequested, this,
            [this, chip, board](const QPoint& position) {
                QMenu* menu = BoardMenu::create(m_model, board, this);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(chip->mapToGlobal(position));
            });
    m_layout->addWidget(chip);
}
