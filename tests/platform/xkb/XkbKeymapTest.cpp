#include "XkbKeymap.h"

#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon-keysyms.h>

namespace {

std::optional<QString> placeTyping(const XkbKeymap& keymap, xkb_keysym_t keysym)
{
    const std::optional<xkb_keycode_t> code = keymap.keycodeTyping(keysym);
    if (!code)
        return std::nullopt;
    return keymap.position(*code)->name;
}

} // namespace

TEST(XkbKeymap, findsTheKeyThatTypesAKeysymInTheLayout)
{
    const XkbKeymap us = XkbKeymap::compile("us");
    const XkbKeymap de = XkbKeymap::compile("de");
    const XkbKeymap fr = XkbKeymap::compile("fr");
    ASSERT_FALSE(us.isEmpty());
    ASSERT_FALSE(de.isEmpty());
    ASSERT_FALSE(fr.isEmpty());
    EXPECT_EQ(placeTyping(us, XKB_KEY_v), QStringLiteral("AB04"));
    EXPECT_EQ(placeTyping(us, XKB_KEY_z), QStringLiteral("AB01"));
    EXPECT_EQ(placeTyping(de, XKB_KEY_z), QStringLiteral("AD06"));
    EXPECT_EQ(placeTyping(fr, XKB_KEY_a), QStringLiteral("AD01"));
    // Only the first level counts: "A" needs Shift.
    EXPECT_EQ(placeTyping(us, XKB_KEY_A), std::nullopt);
    EXPECT_EQ(placeTyping(XkbKeymap(), XKB_KEY_v), std::nullopt);
}

TEST(XkbKeymap, mapsQtModifiersToTheKeymapsMask)
{
    const XkbKeymap us = XkbKeymap::compile("us");
    // Shift, Lock, Control, Mod1, Mod2, Mod3, Mod4, Mod5 in a standard map.
    EXPECT_EQ(us.modifierMask(Qt::ControlModifier), 1u << 2);
    EXPECT_EQ(us.modifierMask(Qt::ControlModifier | Qt::ShiftModifier), (1u << 2) | 1u);
    EXPECT_EQ(us.modifierMask(Qt::AltModifier | Qt::MetaModifier), (1u << 3) | (1u << 6));
    EXPECT_EQ(us.modifierMask(Qt::KeypadModifier), 0u);
    EXPECT_EQ(XkbKeymap().modifierMask(Qt::ControlModifier), 0u);
}

TEST(XkbKeymap, travelsAsText)
{
    const XkbKeymap de = XkbKeymap::fromText(XkbKeymap::compile("de").text());
    ASSERT_FALSE(de.isEmpty());
    EXPECT_EQ(placeTyping(de, XKB_KEY_z), QStringLiteral("AD06"));
    EXPECT_TRUE(XkbKeymap().text().isEmpty());
    EXPECT_TRUE(XkbKeymap::fromText("xkb_keymap { not a keymap").isEmpty());
    EXPECT_TRUE(XkbKeymap::fromText({}).isEmpty());
}

TEST(XkbKeymap, namesTheKeysymOnAKey)
{
    const XkbKeymap us = XkbKeymap::compile("us");
    const XkbKeymap de = XkbKeymap::compile("de");
    EXPECT_EQ(us.keysymName({QStringLiteral("AB04")}), QStringLiteral("v"));
    EXPECT_EQ(de.keysymName({QStringLiteral("AC10")}), QStringLiteral("odiaeresis"));
    EXPECT_EQ(us.keysymName({QStringLiteral("FK01")}), QStringLiteral("F1"));
    EXPECT_EQ(us.keysymName({QStringLiteral("NONE")}), QString());
    EXPECT_EQ(XkbKeymap().keysymName({QStringLiteral("AB04")}), QString());
}
