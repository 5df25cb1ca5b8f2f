#include "Shortcut.h"

#include "MacKeyCodes.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>

#include <array>
#include <cmath>

namespace {

struct ModifierEntry {
    quint64 eventFlag;
    quint32 carbonBit;
    const char16_t* symbol;
};

// In display order.
constexpr std::array<ModifierEntry, 4> modifierEntries{{
    {MacKeyCodes::controlFlag, Shortcut::controlKey, u"⌃"},
    {MacKeyCodes::optionFlag, Shortcut::optionKey, u"⌥"},
    {MacKeyCodes::shiftFlag, Shortcut::shiftKey, u"⇧"},
    {MacKeyCodes::commandFlag, Shortcut::commandKey, u"⌘"},
}};

constexpr quint64 summoningFlags = MacKeyCodes::controlFlag | MacKeyCodes::optionFlag | MacKeyCodes::commandFlag;

struct KeyName {
    quint32 keyCode;
    const char16_t* name;
};

constexpr std::array<KeyName, 7> symbolNames{{
    {36, u"↩"}, {48, u"⇥"}, {51, u"⌫"}, {123, u"←"}, {124, u"→"}, {125, u"↓"}, {126, u"↑"},
}};

// F1 to F12 in order.
constexpr std::array<quint32, 12> functionKeyCodes{122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};

constexpr quint32 spaceKeyCode = 49;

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

QString keyName(quint32 keyCode, int qtKey, const QString& text)
{
    if (keyCode == spaceKeyCode)
        return QCoreApplication::translate("Shortcut", "Leertaste");
    for (const KeyName& entry : symbolNames) {
        if (entry.keyCode == keyCode)
            return QString::fromUtf16(entry.name);
    }
    for (std::size_t i = 0; i < functionKeyCodes.size(); ++i) {
        if (functionKeyCodes[i] == keyCode)
            return u'F' + QString::number(i + 1);
    }
    return characterName(qtKey, text);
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
    return {9, optionKey | commandKey, QStringLiteral("⌥⌘V")};
}

std::optional<Shortcut> Shortcut::fromKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const quint64 flags = MacKeyCodes::eventFlags(modifiers);
    const std::optional<quint32> keyCode = MacKeyCodes::fromQtKey(qtKey, modifiers);
    if (!(flags & summoningFlags) || !keyCode)
        return std::nullopt;
    Shortcut shortcut{*keyCode, 0, QString()};
    for (const ModifierEntry& entry : modifierEntries) {
        if (flags & entry.eventFlag) {
            shortcut.display += QString::fromUtf16(entry.symbol);
            shortcut.carbonModifiers |= entry.carbonBit;
        }
    }
    shortcut.display += keyName(*keyCode, qtKey, text);
    return shortcut;
}

std::optional<Shortcut> Shortcut::fromKeyEvent(const QKeyEvent& event)
{
    return fromKey(event.key(), event.modifiers(), event.text());
}

QByteArray Shortcut::toJson() const
{
    const QJsonObject object{
        {QStringLiteral("keyCode"), qint64(keyCode)},
        {QStringLiteral("carbonModifiers"), qint64(carbonModifiers)},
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
    return Shortcut{*keyCode, *carbonModifiers, display.toString()};
}
