#include "MacKeyCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

KeyPosition at(const char* name)
{
    return KeyPosition{QString::fromLatin1(name)};
}

// Codes as macOS numbers its keys, places as XKB names them on a PC.
TEST(MacKeyCodesTest, CodesNameTheKeyPlaces)
{
    const struct {
        quint32 code;
        const char* position;
        const char16_t* usCharacter;
    } cases[] = {
        {0, "AC01", u"a"},   {9, "AB04", u"v"},   {6, "AB01", u"z"},    {16, "AD06", u"y"},
        {18, "AE01", u"1"},  {23, "AE05", u"5"},  {22, "AE06", u"6"},   {25, "AE09", u"9"},
        {29, "AE10", u"0"},  {27, "AE11", u"-"},  {24, "AE12", u"="},   {50, "TLDE", u"`"},
        {41, "AC10", u";"},  {39, "AC11", u"'"},  {42, "BKSL", u"\\"}, {44, "AB10", u"/"},
        {10, "LSGT", u"<"},  {36, "RTRN", u""},   {48, "TAB", u""},     {49, "SPCE", u""},
        {51, "BKSP", u""},   {53, "ESC", u""},    {117, "DELE", u""},   {115, "HOME", u""},
        {121, "PGDN", u""},  {123, "LEFT", u""},  {126, "UP", u""},     {122, "FK01", u""},
        {111, "FK12", u""},  {90, "FK20", u""},   {83, "KP1", u""},     {91, "KP8", u""},
        {92, "KP9", u""},    {76, "KPEN", u""},   {65, "KPDL", u""},    {71, "NMLK", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MacKeyCodes::fromPosition(at(c.position)), c.code) << c.position;
        EXPECT_EQ(MacKeyCodes::toPosition(c.code), at(c.position)) << c.code;
        EXPECT_EQ(MacKeyCodes::usCharacter(c.code), QString::fromUtf16(c.usCharacter)) << c.code;
    }
}

TEST(MacKeyCodesTest, EachCodeAndPlaceOnce)
{
    std::vector<QString> places;
    for (quint32 code = 0; code < 256; ++code) {
        const std::optional<KeyPosition> place = MacKeyCodes::toPosition(code);
        if (!place)
            continue;
        EXPECT_EQ(std::count(places.begin(), places.end(), place->name), 0) << "place used twice";
        places.push_back(place->name);
        EXPECT_EQ(MacKeyCodes::fromPosition(*place), code);
    }
    EXPECT_GT(places.size(), 90u);
}

TEST(MacKeyCodesTest, UnknownCodesAndPlaces)
{
    for (const char* place : {"", "LFSH", "RCTL", "I120", "FK21", "ae01"})
        EXPECT_FALSE(MacKeyCodes::fromPosition(at(place)).has_value()) << place;
    for (const quint32 code : {52u, 200u, 1000u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(MacKeyCodes::toPosition(code).has_value()) << code;
        EXPECT_TRUE(MacKeyCodes::usCharacter(code).isEmpty()) << code;
    }
}

TEST(MacKeyCodesTest, ModifiersMapToCarbonBitsBothWays)
{
    struct Case {
        Qt::KeyboardModifiers modifiers;
        quint32 bits;
    };
    const Case cases[] = {
        {Qt::ControlModifier, 0x100},
        {Qt::AltModifier, 0x800},
        {Qt::MetaModifier, 0x1000},
        {Qt::ShiftModifier, 0x200},
        {Qt::ControlModifier | Qt::AltModifier, 0x900},
        {Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier, 0x1B00},
        {{}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MacKeyCodes::carbonModifiers(c.modifiers), c.bits);
        EXPECT_EQ(MacKeyCodes::modifiers(c.bits), c.modifiers);
    }
    EXPECT_EQ(MacKeyCodes::carbonModifiers(Qt::KeypadModifier | Qt::GroupSwitchModifier), 0u);
    // Caps Lock, the right-hand keys and unused bits are no modifiers this
    // program knows.
    for (const quint32 unknown : {0x1u, 0x400u, 0x2000u, 0x4000u, 0x8000u, 0x900u | 0x10000u})
        EXPECT_FALSE(MacKeyCodes::modifiers(unknown).has_value()) << std::hex << unknown;
}

} // namespace
