#include "CardStrip.h"

#include "KeyNames.h"
#include "CardDelegate.h"
#include "CardListModel.h"
#include "CardMenu.h"
#include "PanelModel.h"
#include "PanelStyle.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int selectionMillis = 120;
constexpr int scrollMillis = 150;
// One frame of an animation at 60 Hz.
constexpr int frameMillis = 16;

// Starts `animation` afresh, one frame in: the step shows in the paint that
// follows the key, not only at the animation's next tick.
void restart(QVariantAnimation& animation)
{
    animation.stop();
    animation.start();
    animation.setCurrentTime(frameMillis);
}

QString translated(const char* text)
{
    return QCoreApplication::translate("CardStrip", text);
}

} // namespace

CardStrip::CardStrip(PanelModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_cards(new CardListModel(model, this))
    , m_delegate(new CardDelegate(model, *m_cards, this))
    , m_list(new QListView)
    , m_empty(PanelStyle::label(QString(), PanelStyle::font(13), PanelStyle::secondary()))
    , m_pages(new QStackedLayout)
    , m_selectionAnimation(new QVariantAnimation(this))
    , m_scrollAnimation(new QVariantAnimation(this))
    , m_shownSelection(model.selectedIndex())
{
    m_list->setModel(m_cards);
    m_list->setItemDelegate(m_delegate);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setWrapping(false);
    m_list->setUniformItemSizes(true);
    m_list->setMovement(QListView::Static);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_list->setDefaultDropAction(Qt::CopyAction);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setFixedHeight(CardDelegate::cellSize().height());
    m_list->setMouseTracking(true);
    // The strip scrolls itself, smoothly; the view's current card only
    // tells screen readers which card is selected.
    m_list->setAutoScroll(false);
    PanelStyle::makeTransparent(*m_list);
    PanelStyle::makeTransparent(*m_list->viewport());
    m_list->viewport()->installEventFilter(this);

    m_empty->setAlignment(Qt::AlignCenter);

    auto* strip = new QWidget;
    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->addStretch();
    stripLayout->addWidget(m_list);
    stripLayout->addStretch();

    m_pages->addWidget(strip);
    m_pages->addWidget(m_empty);
    setLayout(m_pages);

    m_selectionAnimation->setDuration(selectionMillis);
    m_selectionAnimation->setEasingCurve(QEasingCurve::OutCubic);
    m_selectionAnimation->setStartValue(0.0);
    m_selectionAnimation->setEndValue(1.0);
    connect(m_selectionAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_delegate->setProgress(value.toReal());
        m_list->viewport()->update();
    });
    m_scrollAnimation->setDuration(scrollMillis);
    m_scrollAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_list->horizontalScrollBar()->setValue(value.toInt()); });

    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { m_model.setSelectedIndex(index.row()); });
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        if (const ClipRef item = m_cards->clip(index); item && m_model.onPaste)
            m_model.onPaste(item, false);
    });
    connect(m_list, &QListView::customContextMenuRequested, this, &CardStrip::openMenu);
    connect(&m_model, &PanelModel::itemsChanged, this, &CardStrip::listChanged);
    connect(&m_model, &PanelModel::searchChanged, this, &CardStrip::reload);
    connect(&m_model, &PanelModel::itemsAppended, this, &CardStrip::showPage);
    connect(&m_model, &PanelModel::searchingChanged, this, &CardStrip::showPage);
    connect(&m_model, &PanelModel::selectedIndexChanged, this, &CardStrip::selectionMoved);
    connect(&m_model, &PanelModel::selectedBoardIDChanged, this, &CardStrip::boardSwitched);
    connect(&m_model, &PanelModel::boardsChanged, this, &CardStrip::markSelection);
    reload();
}

QString CardStrip::emptyMessage(const QString& search, bool boardSelected)
{
    if (!search.isEmpty())
        return translated("Keine Treffer für „") + search + QStringLiteral("“");
    if (!boardSelected)
        return translated("Noch nichts kopiert.\nKopiere etwas mit %1, es erscheint dann hier.")
            .arg(KeyNames::combination(Qt::CTRL | Qt::Key_C));
    return translated("Diese Pinnwand ist leer.\nRechtsklick auf einen Eintrag → „Anheften an“.");
}

bool CardStrip::showsCards() const
{
    return m_pages->currentIndex() == 0;
}

QString CardStrip::shownMessage() const
{
    return showsCards() ? QString() : m_empty->text();
}

void CardStrip::listChanged()
{
    // Laid out now, so the new list is painted next: a delayed layout would
    // wait behind the idle-time work of a search.
    m_list->doItemsLayout();
    reload();
}

void CardStrip::reload()
{
    showPage();
    m_shownSelection = m_model.selectedIndex();
    m_selectionAnimation->stop();
    m_delegate->setProgress(1);
    markSelection();
}

void CardStrip::showPage()
{
    const bool empty = m_model.items().isEmpty();
    // Nothing found yet is no answer: the text waits for the search's end.
    if (empty)
        m_empty->setText(m_model.searching() ? QString()
                                             : emptyMessage(m_model.search(), m_model.selectedBoardID().has_value()));
    m_pages->setCurrentIndex(empty ? 1 : 0);
}

void CardStrip::selectionMoved()
{
    const int row = m_model.selectedIndex();
    m_delegate->beginSelectionMove(m_shownSelection, row);
    m_shownSelection = row;
    restart(*m_selectionAnimation);
    markSelection();
    if (row >= m_model.items().size())
        return;
    m_scrollAnimation->stop();
    m_scrollAnimation->setStartValue(m_list->horizontalScrollBar()->value());
    m_scrollAnimation->setEndValue(centredScrollValue(row));
    restart(*m_scrollAnimation);
}

void CardStrip::markSelection()
{
    const QModelIndex index = m_cards->index(m_model.selectedIndex());
    const BoardRef board = m_model.selectedBoard();
    m_list->setAccessibleName(board ? board->name() : translated("Verlauf"));
    if (!index.isValid()) {
        m_list->selectionModel()->clear();
        return;
    }
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // The keyboard stays in the search field while the arrows move the
    // selection: the selected card is announced as the focused one.
    if (!QAccessible::isActive() || !m_list->isVisible())
        return;
    QAccessibleEvent focus(m_list, QAccessible::Focus);
    focus.setChild(index.row());
    QAccessible::updateAccessibility(&focus);
}

void CardStrip::openSelectedMenu()
{
    const QModelIndex index = m_cards->index(m_model.selectedIndex());
    if (index.isValid())
        openMenu(m_list->visualRect(index).center());
}

void CardStrip::boardSwitched()
{
    if (m_model.items().isEmpty())
        return;
    m_scrollAnimation->stop();
    m_list->horizontalScrollBar()->setValue(0);
}

int CardStrip::centredScrollValue(int row) const
{
    const int cell = CardDelegate::cellSize().width();
    const int viewport = m_list->viewport()->width();
    const int widest = std::max(0, int(m_model.items().size()) * cell - viewport);
    const QRect rowCell(row * cell, 0, cell, 1);
    const int cardCentre = int(CardDelegate::cardOrigin(rowCell).x() + CardDelegate::cardWidth() / 2);
    return std::clamp(cardCentre - viewport / 2, 0, widest);
}

void CardStrip::openMenu(const QPoint& position)
{
    const ClipRef item = m_cards->clip(m_list->indexAt(position));
    if (!item)
        return;
    QMenu* menu = CardMenu::create(m_model, item, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_list->viewport()->mapToGlobal(position));
}

bool CardStrip::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse wheel turned up or down scrolls the strip sideways.
    if (watched == m_list->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->pixelDelta().isNull() ? wheel->angleDelta() / 2 : wheel->pixelDelta();
        const int step = delta.x() != 0 ? delta.x() : delta.y();
        m_scrollAnimation->stop();
        m_list->horizontalScrollBar()->setValue(m_list->horizontalScrollBar()->value() - step);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
