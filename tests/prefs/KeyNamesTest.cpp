#include "KeyNames.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyNamesTest, QtKeyCombinations)
{
    const struct {
        QKeyCombination keys;
        const char* text;
    } cases[] = {
        {Qt::CTRL | Qt::Key_Comma, "Strg+,"},
        {Qt::CTRL | Qt::Key_Q, "Strg+Q"},
        {Qt::CTRL | Qt::Key_Question, "Strg+?"},
        {Qt::CTRL | Qt::Key_1, "Strg+1"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_9, "Strg+Umschalt+9"},
        {Qt::META | Qt::ALT | Qt::CTRL | Qt::SHIFT | Qt::Key_V, "Super+Strg+Alt+Umschalt+V"},
        {Qt::CTRL | Qt::Key_Return, "Strg+Eingabe"},
        {Qt::ALT | Qt::Key_Space, "Alt+Leertaste"},
        {Qt::CTRL | Qt::Key_Delete, "Strg+Entf"},
        {Qt::CTRL | Qt::Key_Home, "Strg+Pos1"},
        {Qt::CTRL | Qt::Key_PageDown, "Strg+Bild ab"},
        {Qt::CTRL | Qt::Key_F10, "Strg+F10"},
        {Qt::CTRL | Qt::Key_Odiaeresis, "Strg+Ö"},
        {QKeyCombination(Qt::Key_Escape), "Esc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyNames::combination(c.keys), QString::fromUtf8(c.text)) << c.text;
}

TEST(KeyNamesTest, KeysAtPlacesAreNamedByCharacterOrFunction)
{
    const struct {
        const char* position;
        const char* character;
        const char* name;
    } cases[] = {
        {"AB04", "v", "V"},        {"AC10", "ö", "Ö"},          {"AE11", "ß", "ß"},
        {"AE02", "é", "É"},        {"TLDE", "^", "^"},          {"AC10", "", "?"},
        {"SPCE", " ", "Leertaste"}, {"TAB", "", "Tab"},          {"ESC", "", "Esc"},
        {"INS", "", "Einfg"},      {"END", "", "Ende"},         {"PGUP", "", "Bild auf"},
        {"DOWN", "", "Runter"},    {"FK01", "", "F1"},          {"FK12", "", "F12"},
        {"KP0", "", "Num+0"},      {"KPEN", "", "Num+Eingabe"}, {"KPAD", "", "Num++"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyNames::keyName(KeyPosition{QString::fromLatin1(c.position)}, QString::fromUtf8(c.character)),
                  QString::fromUtf8(c.name))
            << c.position;
    }
}

TEST(KeyNamesTest, MenuTextsDoubleTheMnemonicMarker)
{
    EXPECT_EQ(KeyNames::forMenu(QStringLiteral("Strg+Umschalt+&")), QStringLiteral("Strg+Umschalt+&&"));
    EXPECT_EQ(KeyNames::forMenu(QStringLiteral("Strg+Alt+V")), QStringLiteral("Strg+Alt+V"));
}

} // namespace
