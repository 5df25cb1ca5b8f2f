#include "Shortcut.h"

#include "KeyNames.h"
#include "KeyboardLayout.h"
#include "MacKeyCodes.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

constexpr Qt::KeyboardModifiers summoningModifiers = Qt::MetaModifier | Qt::AltModifier | Qt::ControlModifier;
constexpr Qt::KeyboardModifiers shortcutModifiers = summoningModifiers | Qt::ShiftModifier;

QString textOf(const KeyPosition& key, Qt::KeyboardModifiers modifiers, const QString& character)
{
    return KeyNames::combination(modifiers, KeyNames::keyName(key, character));
}

// Older versions wrote the modifier keys, Return, Tab, Backspace and the
// four arrows as symbols, which no display of this version contains.
bool isOldDisplay(const QString& display)
{
    static const QString oldSymbols =
        QStringLiteral(u"\u2303\u2325\u21e7\u2318\u21a9\u21e5\u232b\u2190\u2192\u2193\u2191");
    for (const QChar c : display) {
        if (oldSymbols.contains(c))
            return true;
    }
    return false;
}

std::optional<quint32> uint32Value(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number < 0 || number > 0xFFFFFFFFu || std::floor(number) != number)
        return std::nullopt;
    return static_cast<quint32>(number);
}

} // namespace

Shortcut Shortcut::defaultShortcut()
{
    return {KeyPosition{QStringLiteral("AB04")}, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("Strg+Alt+V")};
}

std::optional<Shortcut> Shortcut::fromKeyPress(const KeyPosition& key, Qt::KeyboardModifiers modifiers,
                                               const QString& character)
{
    if (!(modifiers & summoningModifiers) || !MacKeyCodes::fromPosition(key))
        return std::nullopt;
    modifiers &= shortcutModifiers;
    return Shortcut{key, modifiers, textOf(key, modifiers, character)};
}

QString Shortcut::text(const KeyboardLayout& layout) const
{
    return textOf(key, modifiers, layout.character(key));
}

std::optional<QByteArray> Shortcut::toJson() const
{
    const std::optional<quint32> keyCode = MacKeyCodes::fromPosition(key);
    if (!keyCode)
        return std::nullopt;
    const QJsonObject object{
        {QStringLiteral("keyCode"), qint64(*keyCode)},
        {QStringLiteral("carbonModifiers"), qint64(MacKeyCodes::carbonModifiers(modifiers))},
        {QStringLiteral("display"), display},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<Shortcut> Shortcut::fromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const std::optional<quint32> keyCode = uint32Value(object.value(QStringLiteral("keyCode")));
    const std::optional<quint32> carbonModifiers = uint32Value(object.value(QStringLiteral("carbonModifiers")));
    const QJsonValue display = object.value(QStringLiteral("display"));
    if (!keyCode || !carbonModifiers || !display.isString())
        return std::nullopt;
    const std::optional<Qt::KeyboardModifiers> modifiers = MacKeyCodes::modifiers(*carbonModifiers);
    const std::optional<KeyPosition> key = MacKeyCodes::toPosition(*keyCode);
    if (!modifiers || !key)
        return std::nullopt;
    Shortcut shortcut{*key, *modifiers, display.toString()};
    if (isOldDisplay(shortcut.display))
        shortcut.display = textOf(*key, *modifiers, MacKeyCodes::usCharacter(*keyCode));
    return shortcut;
}
