#include "KeyNames.h"

#include <array>

namespace KeyNames {
namespace {

struct ModifierName {
    Qt::KeyboardModifier modifier;
    const char* name;
};

// In the order the desktop writes them. Qt's Meta is the Super key.
constexpr std::array<ModifierName, 4> modifierNames{{
    {Qt::MetaModifier, "Super"},
    {Qt::ControlModifier, "Strg"},
    {Qt::AltModifier, "Alt"},
    {Qt::ShiftModifier, "Umschalt"},
}};

struct NamedKey {
    const char* position;
    Qt::Key qtKey;
    const char16_t* name;
};

// Keys named by what they do rather than by a character.
constexpr NamedKey namedKeys[] = {
    {"SPCE", Qt::Key_Space, u"Leertaste"}, {"RTRN", Qt::Key_Return, u"Eingabe"},
    {"TAB", Qt::Key_Tab, u"Tab"},          {"BKSP", Qt::Key_Backspace, u"Rücktaste"},
    {"ESC", Qt::Key_Escape, u"Esc"},       {"DELE", Qt::Key_Delete, u"Entf"},
    {"INS", Qt::Key_Insert, u"Einfg"},     {"HOME", Qt::Key_Home, u"Pos1"},
    {"END", Qt::Key_End, u"Ende"},         {"PGUP", Qt::Key_PageUp, u"Bild auf"},
    {"PGDN", Qt::Key_PageDown, u"Bild ab"}, {"LEFT", Qt::Key_Left, u"Links"},
    {"RGHT", Qt::Key_Right, u"Rechts"},    {"UP", Qt::Key_Up, u"Hoch"},
    {"DOWN", Qt::Key_Down, u"Runter"},     {"COMP", Qt::Key_Menu, u"Menü"},
    {"NMLK", Qt::Key_NumLock, u"Num"},     {"KPEN", Qt::Key_Enter, u"Num+Eingabe"},
    {"KPDL", Qt::Key_unknown, u"Num+,"},   {"KPMU", Qt::Key_unknown, u"Num+*"},
    {"KPAD", Qt::Key_unknown, u"Num++"},   {"KPSU", Qt::Key_unknown, u"Num+-"},
    {"KPDV", Qt::Key_unknown, u"Num+/"},   {"KPEQ", Qt::Key_unknown, u"Num+="},
};

QString upperCased(const QString& character)
{
    // Per character, so that ß stays one letter.
    QString upper;
    for (const QChar c : character)
        upper.append(c.toUpper());
    return upper;
}

} // namespace

QString keyName(const KeyPosition& key, const QString& character)
{
    for (const NamedKey& named : namedKeys) {
        if (key.name == QLatin1String(named.position))
            return QString::fromUtf16(named.name);
    }
    // "FK01" is F1; the keypad's digits are "KP0" to "KP9".
    if (key.name.startsWith(QLatin1String("FK")))
        return u'F' + QString::number(key.name.mid(2).toInt());
    if (key.isKeypad() && key.name.size() == 3 && key.name.at(2).isDigit())
        return QStringLiteral("Num+") + key.name.at(2);
    return character.isEmpty() ? QStringLiteral("?") : upperCased(character);
}

QString combination(Qt::KeyboardModifiers modifiers, const QString& keyName)
{
    QString text;
    for (const ModifierName& entry : modifierNames) {
        if (modifiers.testFlag(entry.modifier))
            text += QLatin1String(entry.name) + u'+';
    }
    return text + keyName;
}

QString combination(QKeyCombination keys)
{
    const int key = keys.key();
    for (const NamedKey& named : namedKeys) {
        if (named.qtKey != Qt::Key_unknown && named.qtKey == key)
            return combination(keys.keyboardModifiers(), QString::fromUtf16(named.name));
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return combination(keys.keyboardModifiers(), u'F' + QString::number(key - Qt::Key_F1 + 1));
    // Qt's codes of printable keys are their characters, letters upper-cased.
    const char32_t character = char32_t(key);
    return combination(keys.keyboardModifiers(), QString::fromUcs4(&character, 1));
}

QString forMenu(const QString& text)
{
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

} // namespace KeyNames
