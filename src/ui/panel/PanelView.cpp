#include "PanelView.h"

#include "KeyNames.h"
#include "AppLocale.h"
#include "CardStrip.h"
#include "ChipRow.h"
#include "PanelModel.h"
#include "PanelStyle.h"
#include "SearchBox.h"
#include "Symbols.h"
#include "TextEditorOverlay.h"
#include "VisualEffectBackground.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

PanelView::PanelView(PanelModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_background(new VisualEffectBackground(cornerRadius, this))
    , m_search(new SearchBox(model))
    , m_chips(new ChipRow(model))
    , m_help(toolButton(QStringLiteral("questionmark.circle"), QCoreApplication::translate("PanelView", "Paxlet-Hilfe")))
    , m_settings(toolButton(QStringLiteral("gearshape"),
                            QCoreApplication::translate("PanelView", "Einstellungen (%1)")
                                .arg(KeyNames::combination(Qt::CTRL | Qt::Key_Comma))))
    , m_content(new CardStrip(model))
    , m_editor(new TextEditorOverlay(model, this))
{
    setLocale(AppLocale::current().locale());
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(toolbar());
    layout->addWidget(m_content, 1);

    connect(m_help, &QToolButton::clicked, this, [this] {
        if (m_model.onOpenHelp)
            m_model.onOpenHelp();
    });
    connect(m_settings, &QToolButton::clicked, this, [this] {
        if (m_model.onOpenSettings)
            m_model.onOpenSettings();
    });

    // The chip row rebuilds on the same signals before these run, so the
    // name field is in place when it gets the focus.
    connect(&m_model, &PanelModel::focusRequestChanged, this, [this] { setFocusedField(Field::search); });
    connect(&m_model, &PanelModel::editingChanged, this,
            [this] { setFocusedField(m_model.editing() ? Field::name : Field::search); });
    connect(&m_model, &PanelModel::editingItemChanged, this, &PanelView::editingItemChanged);

    m_editorShown = bool(m_model.editingItem());
    m_editor->setVisible(m_editorShown);
    m_background->lower();
}

QWidget* PanelView::toolbar()
{
    auto* toolbar = new QWidget;
    auto* layout = new QHBoxLayout(toolbar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(m_search);
    layout->addWidget(m_chips, 1);
    layout->addWidget(m_help);
    layout->addWidget(m_settings);
    return toolbar;
}

QToolButton* PanelView::toolButton(const QString& symbol, const QString& toolTip)
{
    auto* button = new QToolButton;
    button->setIcon(Symbols::icon(symbol, PanelStyle::primary()));
    button->setIconSize(QSize(PanelStyle::scaled(16), PanelStyle::scaled(16)));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 2px; }"));
    return button;
}

QWidget* PanelView::fieldWidget(Field field) const
{
    switch (field) {
    case Field::search:
        return m_search->field();
    case Field::name:
        return m_chips->nameField();
    case Field::editor:
        return m_editor->textArea();
    }
    return nullptr;
}

std::optional<PanelView::Field> PanelView::focusedField() const
{
    const QWidget* focused = window()->focusWidget();
    for (Field field : {Field::search, Field::name, Field::editor}) {
        if (focused && focused == fieldWidget(field) && focused->isVisible())
            return field;
    }
    return std::nullopt;
}

void PanelView::setFocusedField(Field field)
{
    fieldWidget(field)->setFocus(Qt::OtherFocusReason);
}

void PanelView::editingItemChanged()
{
    const bool shown = bool(m_model.editingItem());
    m_editor->setVisible(shown);
    if (shown)
        m_editor->raise();
    if (shown && !m_editorShown) {
        // The editor has to be on screen before it can take the focus.
        QTimer::singleShot(0, this, [this] {
            if (m_model.editingItem())
                setFocusedField(Field::editor);
        });
    }
    m_editorShown = shown;
}

void PanelView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_background->setGeometry(rect());
    m_editor->setGeometry(rect());
}
