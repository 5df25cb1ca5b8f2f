#include "Symbols.h"

#include "IconTheme.h"

#include <QIconEngine>
#include <QPainter>

#include <map>

// The bundled drawings are compiled into this static library; registering
// them needs a call from the global namespace.
static void registerBundledSymbols()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(symbols);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

// Symbol name → freedesktop icon name (the monochrome "-symbolic" variants,
// which match the style of the symbols best).
const std::map<QString, QString>& table()
{
    static const std::map<QString, QString> symbols{
        {QStringLiteral("app.dashed"), QStringLiteral("application-x-executable-symbolic")},
        {QStringLiteral("arrow.clockwise"), QStringLiteral("view-refresh-symbolic")},
        {QStringLiteral("arrow.triangle.2.circlepath.icloud"), QStringLiteral("emblem-synchronizing-symbolic")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("emblem-default-symbolic")},
        {QStringLiteral("checkmark.icloud.fill"), QStringLiteral("emblem-ok-symbolic")},
        {QStringLiteral("circle.fill"), QStringLiteral("media-record-symbolic")},
        {QStringLiteral("clock"), QStringLiteral("document-open-recent-symbolic")},
        {QStringLiteral("doc"), QStringLiteral("text-x-generic-symbolic")},
        {QStringLiteral("doc.on.clipboard"), QStringLiteral("edit-paste-symbolic")},
        {QStringLiteral("exclamationmark.icloud.fill"), QStringLiteral("emblem-important-symbolic")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("dialog-warning-symbolic")},
        {QStringLiteral("gearshape"), QStringLiteral("emblem-system-symbolic")},
        {QStringLiteral("hand.raised"), QStringLiteral("security-high-symbolic")},
        {QStringLiteral("icloud"), QStringLiteral("folder-remote-symbolic")},
        {QStringLiteral("icloud.slash"), QStringLiteral("network-offline-symbolic")},
        {QStringLiteral("link"), QStringLiteral("insert-link-symbolic")},
        {QStringLiteral("list.clipboard"), QStringLiteral("edit-paste-symbolic")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("edit-find-symbolic")},
        {QStringLiteral("minus"), QStringLiteral("list-remove-symbolic")},
        {QStringLiteral("paintpalette"), QStringLiteral("applications-graphics-symbolic")},
        {QStringLiteral("pencil"), QStringLiteral("document-edit-symbolic")},
        {QStringLiteral("photo"), QStringLiteral("image-x-generic-symbolic")},
        {QStringLiteral("pin.fill"), QStringLiteral("view-pin-symbolic")},
        {QStringLiteral("plus"), QStringLiteral("list-add-symbolic")},
        {QStringLiteral("questionmark.circle"), QStringLiteral("help-faq-symbolic")},
        {QStringLiteral("text.alignleft"), QStringLiteral("format-justify-left-symbolic")},
        {QStringLiteral("xmark.circle.fill"), QStringLiteral("edit-clear-symbolic")},
    };
    return symbols;
}

// Draws another icon in a single colour, keeping only its shape (alpha).
class TintedIconEngine : public QIconEngine {
public:
    TintedIconEngine(QIcon base, QColor color)
        : m_base(std::move(base))
        , m_color(std::move(color))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        QPixmap pixmap = m_base.pixmap(size, scale, QIcon::Normal, state);
        if (pixmap.isNull())
            return pixmap;
        QColor color = m_color;
        if (mode == QIcon::Disabled)
            color.setAlphaF(color.alphaF() * 0.4);
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRect(QPoint(), pixmap.size()), color);
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_base.actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_base.availableSizes(mode, state);
    }

    QIconEngine* clone() const override { return new TintedIconEngine(m_base, m_color); }
    QString key() const override { return QStringLiteral("TintedIconEngine"); }

private:
    QIcon m_base;
    QColor m_color;
};

} // namespace

QStringList Symbols::names()
{
    QStringList names;
    for (const auto& entry : table())
        names.append(entry.first);
    return names;
}

QString Symbols::themeIconName(const QString& name)
{
    const auto found = table().find(name);
    return found == table().end() ? QString() : found->second;
}

QIcon Symbols::bundledIcon(const QString& name)
{
    if (!table().contains(name))
        return QIcon();
    registerBundledSymbols();
    return QIcon(QStringLiteral(":/symbols/%1.svg").arg(name));
}

QIcon Symbols::icon(const QString& name)
{
    const QString themeName = themeIconName(name);
    if (themeName.isEmpty())
        return QIcon();
    IconTheme::ensureChosen();
    const QIcon themed = QIcon::fromTheme(themeName);
    return themed.isNull() ? bundledIcon(name) : themed;
}

QIcon Symbols::icon(const QString& name, const QColor& color)
{
    QIcon base = icon(name);
    if (base.isNull())
        return base;
    return QIcon(new TintedIconEngine(std::move(base), color));
}
