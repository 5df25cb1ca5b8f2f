#include "Pane.h"

#include "AppLocale.h"
#include "Hint.h"
#include "SectionGap.h"
#include "Symbols.h"
#include "TextScale.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QToolButton>

namespace {

QWidget* stacked(QBoxLayout::Direction direction, std::initializer_list<QWidget*> widgets, int spacing,
                 Qt::Alignment alignment)
{
    auto* holder = new QWidget;
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QBoxLayout(direction, holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* widget : widgets)
        layout->addWidget(widget, 0, alignment);
    if (direction == QBoxLayout::LeftToRight)
        layout->addStretch();
    return holder;
}

} // namespace

Pane::Pane(HelpBook::Page help, UrlOpener& browser, QWidget* parent)
    : QWidget(parent)
    , m_help(help)
    , m_form(new QFormLayout(this))
    , m_helpButton(new QToolButton(this))
{
    m_form->setContentsMargins(sideInset, verticalInset, sideInset, verticalInset);
    m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_form->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    m_form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    // Wider with larger desktop text, so that rows keep their lines.
    setFixedWidth(TextScale::scaled(paneWidth));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setLocale(AppLocale::current().locale());

    m_helpButton->setObjectName(QStringLiteral("helpButton"));
    m_helpButton->setIcon(Symbols::icon(QStringLiteral("questionmark.circle")));
    m_helpButton->setIconSize(QSize(20, 20));
    m_helpButton->setAutoRaise(true);
    m_helpButton->setFocusPolicy(Qt::NoFocus);
    m_helpButton->setToolTip(tr("Hilfe"));
    m_helpButton->setAccessibleName(tr("Hilfe"));
    connect(m_helpButton, &QToolButton::clicked, this, [this, &browser] { HelpBook::open(m_help, browser); });
}

void Pane::addRow(const QString& label, QWidget* control)
{
    if (label.isEmpty())
        m_form->addRow(static_cast<QWidget*>(nullptr), control);
    else
        m_form->addRow(label, control);
    m_helpButton->raise();
}

Hint* Pane::addHint(const QString& text)
{
    auto* hint = new Hint(text);
    addRow(QString(), hint);
    return hint;
}

QWidget* Pane::addSectionGap()
{
    auto* gap = new SectionGap;
    addRow(QString(), gap);
    return gap;
}

void Pane::setRowVisible(QWidget* control, bool visible)
{
    m_form->setRowVisible(control, visible);
}

QWidget* Pane::column(std::initializer_list<QWidget*> widgets, int spacing)
{
    return stacked(QBoxLayout::TopToBottom, widgets, spacing, Qt::AlignLeft);
}

QWidget* Pane::row(std::initializer_list<QWidget*> widgets, int spacing)
{
    return stacked(QBoxLayout::LeftToRight, widgets, spacing, Qt::AlignVCenter);
}

QLabel* Pane::secondaryLabel(const QString& objectName)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QSize Pane::sizeHint() const
{
    // Wrapped hints make the height depend on the fixed width.
    const int height = m_form->hasHeightForWidth() ? m_form->totalHeightForWidth(width())
                                                   : m_form->totalSizeHint().height();
    return QSize(width(), height);
}

void Pane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize button = m_helpButton->sizeHint();
    m_helpButton->setGeometry(width() - helpInset - button.width(), height() - helpInset - button.height(),
                              button.width(), button.height());
}
