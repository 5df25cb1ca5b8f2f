#include "Shortcut.h"

#include "MacKeyCodes.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>

#include <array>
#include <cmath>

namespace {

struct ModifierSymbol {
    Qt::KeyboardModifier modifier;
    const char16_t* symbol;
};

// In display order.
constexpr std::array<ModifierSymbol, 4> modifierSymbols{{
    {Qt::MetaModifier, u"⌃"},
    {Qt::AltModifier, u"⌥"},
    {Qt::ShiftModifier, u"⇧"},
    {Qt::ControlModifier, u"⌘"},
}};

constexpr Qt::KeyboardModifiers summoningModifiers = Qt::MetaModifier | Qt::AltModifier | Qt::ControlModifier;
constexpr Qt::KeyboardModifiers shortcutModifiers = summoningModifiers | Qt::ShiftModifier;

struct KeyName {
    Qt::Key key;
    const char16_t* name;
};

constexpr std::array<KeyName, 7> symbolNames{{
    {Qt::Key_Return, u"↩"},
    {Qt::Key_Tab, u"⇥"},
    {Qt::Key_Backspace, u"⌫"},
    {Qt::Key_Left, u"←"},
    {Qt::Key_Right, u"→"},
    {Qt::Key_Down, u"↓"},
    {Qt::Key_Up, u"↑"},
}};

// The printable characters of a key's text, upper-cased.
QString characterName(int qtKey, const QString& text)
{
    // Qt's codes for printable ASCII keys are the characters themselves, the
    // letters in upper case.
    if (qtKey > 0x20 && qtKey < 0x7f)
        return QString(QChar(qtKey));
    QString printable;
    for (const QChar c : text) {
        if (c.isPrint() && !c.isSpace())
            printable.append(c);
    }
    return printable.isEmpty() ? QStringLiteral("?") : printable.toUpper();
}

// `key` is the stored key, `typedKey` and `text` what the press gave.
QString keyName(Qt::Key key, int typedKey, const QString& text)
{
    if (key == Qt::Key_Space)
        return QCoreApplication::translate("Shortcut", "Leertaste");
    for (const KeyName& entry : symbolNames) {
        if (entry.key == key)
            return QString::fromUtf16(entry.name);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return u'F' + QString::number(key - Qt::Key_F1 + 1);
    return characterName(typedKey, text);
}

// The combination a stored key code stands for; none for an unknown code.
std::optional<QKeyCombination> storedKeys(quint32 keyCode, Qt::KeyboardModifiers modifiers)
{
    const std::optional<int> key = MacKeyCodes::toQtKey(keyCode);
    if (!key)
        return std::nullopt;
    if (MacKeyCodes::isKeypad(keyCode))
        modifiers |= Qt::KeypadModifier;
    return QKeyCombination(modifiers, Qt::Key(*key));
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
    return {Qt::AltModifier | Qt::ControlModifier | Qt::Key_V, QStringLiteral("⌥⌘V")};
}

std::optional<Shortcut> Shortcut::fromKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const std::optional<quint32> keyCode = MacKeyCodes::fromQtKey(qtKey, modifiers);
    if (!(modifiers & summoningModifiers) || !keyCode)
        return std::nullopt;
    Shortcut shortcut{*storedKeys(*keyCode, modifiers & shortcutModifiers), QString()};
    for (const ModifierSymbol& entry : modifierSymbols) {
        if (modifiers.testFlag(entry.modifier))
            shortcut.display += QString::fromUtf16(entry.symbol);
    }
    shortcut.display += keyName(shortcut.keys.key(), qtKey, text);
    return shortcut;
}

std::optional<Shortcut> Shortcut::fromKeyEvent(const QKeyEvent& event)
{
    return fromKey(event.key(), event.modifiers(), event.text());
}

std::optional<QByteArray> Shortcut::toJson() const
{
    const std::optional<quint32> keyCode = MacKeyCodes::fromQtKey(keys.key(), keys.keyboardModifiers());
    if (!keyCode)
        return std::nullopt;
    const QJsonObject object{
        {QStringLiteral("keyCode"), qint64(*keyCode)},
        {QStringLiteral("carbonModifiers"), qint64(MacKeyCodes::carbonModifiers(keys.keyboardModifiers()))},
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
    const std::optional<QKeyCombination> keys = modifiers ? storedKeys(*keyCode, *modifiers) : std::nullopt;
    if (!keys)
        return std::nullopt;
    return Shortcut{*keys, display.toString()};
}
