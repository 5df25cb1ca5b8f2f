#include "TextEditorOverlay.h"

#include "CardTexts.h"
#include "PanelModel.h"
#include "PanelStyle.h"
#include "Shadow.h"
#include "Symbols.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int boxWidth = 460;
constexpr qreal boxRadius = 14;
constexpr qreal panelRadius = 18;

QString translated(const char* text)
{
    return QCoreApplication::translate("TextEditorOverlay", text);
}

QString buttonStyle(const QColor& background, const QColor& text)
{
    return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 5px;"
                          " padding: 4px 12px; }"
                          "QPushButton:disabled { background: rgba(255,255,255,25); color: rgba(255,255,255,80); }")
        .arg(background.name(QColor::HexArgb), text.name(QColor::HexArgb));
}

} // namespace

TextEditorOverlay::TextEditorOverlay(PanelModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_box(new QWidget)
    , m_text(new QPlainTextEdit)
    , m_note(PanelStyle::label(translated("Formatierungen gehen beim Bearbeiten verloren."), PanelStyle::font(10),
                               PanelStyle::secondary()))
    , m_count(PanelStyle::label(QString(), PanelStyle::font(10), PanelStyle::secondary()))
    , m_cancel(new QPushButton(translated("Abbrechen")))
    , m_save(new QPushButton(translated("Sichern")))
{
    m_text->setFont(PanelStyle::font(13));
    m_text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3;"
                                         " border-radius: 8px; padding: 8px; }")
                              .arg(PanelStyle::textBackground().name(QColor::HexArgb),
                                   PanelStyle::primary().name(QColor::HexArgb),
                                   PanelStyle::primary(0.12).name(QColor::HexArgb)));
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_text->toPlainText();
        if (text != m_model.textDraft())
            m_model.setTextDraft(text);
    });

    auto* boxLayout = new QVBoxLayout(m_box);
    boxLayout->setContentsMargins(16, 16, 16, 16);
    boxLayout->setSpacing(10);
    boxLayout->addWidget(header());
    boxLayout->addWidget(m_text, 1);
    boxLayout->addWidget(footer());
    m_box->setFixedWidth(boxWidth);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 14, 0, 14);
    layout->addWidget(m_box, 0, Qt::AlignHCenter);

    connect(&m_model, &PanelModel::editingItemChanged, this, &TextEditorOverlay::showItem);
    connect(&m_model, &PanelModel::textDraftChanged, this, &TextEditorOverlay::showDraft);
    showItem();
}

QWidget* TextEditorOverlay::header()
{
    auto* header = new QWidget;
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* pencil = new QLabel;
    pencil->setPixmap(Symbols::icon(QStringLiteral("pencil"), PanelStyle::primary()).pixmap(QSize(14, 14)));
    layout->addWidget(pencil);
    layout->addWidget(
        PanelStyle::label(translated("Text bearbeiten"), PanelStyle::font(13, QFont::Bold), PanelStyle::primary()));
    layout->addStretch();
    layout->addWidget(m_note);
    return header;
}

QWidget* TextEditorOverlay::footer()
{
    auto* footer = new QWidget;
    auto* layout = new QHBoxLayout(footer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_count);
    layout->addStretch();
    layout->addWidget(m_cancel);
    layout->addWidget(m_save);

    m_cancel->setStyleSheet(buttonStyle(PanelStyle::primary(0.15), PanelStyle::primary()));
    m_cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    m_cancel->setFocusPolicy(Qt::NoFocus);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_model.setEditingItem(nullptr);
        m_model.requestFocus();
    });
    m_save->setStyleSheet(buttonStyle(PanelStyle::accent(), PanelStyle::onColor()));
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    m_save->setFocusPolicy(Qt::NoFocus);
    connect(m_save, &QPushButton::clicked, &m_model, &PanelModel::commitEditText);
    return footer;
}

QString TextEditorOverlay::characterCountText(const QString& draft)
{
    return QString::number(CardTexts::characterCount(draft));
}

void TextEditorOverlay::showItem()
{
    const ClipRef& item = m_model.editingItem();
    m_note->setVisible(item && (item->hasRtfData() || item->hasHtmlData()));
    showDraft();
}

void TextEditorOverlay::showDraft()
{
    if (m_text->toPlainText() != m_model.textDraft())
        m_text->setPlainText(m_model.textDraft());
    m_count->setText(characterCountText(m_model.textDraft()));
    m_save->setEnabled(m_model.canSaveText());
}

void TextEditorOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 89));
    painter.drawRoundedRect(QRectF(rect()), panelRadius, panelRadius);

    const QRectF box = m_box->geometry();
    Shadow::paint(painter, box, boxRadius, 16, 0.35, 4);
    painter.setBrush(PanelStyle::windowBackground());
    painter.drawRoundedRect(box, boxRadius, boxRadius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(PanelStyle::primary(0.10), 1));
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), boxRadius - 0.5, boxRadius - 0.5);
}
