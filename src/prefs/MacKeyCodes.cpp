#include "MacKeyCodes.h"

#include <array>

namespace MacKeyCodes {
namespace {

struct KeyEntry {
    quint32 code;
    const char* position;
    const char16_t* usCharacter;
};

constexpr KeyEntry keyEntries[] = {
    // Letters.
    {0, "AC01", u"a"}, {1, "AC02", u"s"}, {2, "AC03", u"d"}, {3, "AC04", u"f"}, {4, "AC06", u"h"},
    {5, "AC05", u"g"}, {6, "AB01", u"z"}, {7, "AB02", u"x"}, {8, "AB03", u"c"}, {9, "AB04", u"v"},
    {11, "AB05", u"b"}, {12, "AD01", u"q"}, {13, "AD02", u"w"}, {14, "AD03", u"e"}, {15, "AD04", u"r"},
    {16, "AD06", u"y"}, {17, "AD05", u"t"}, {31, "AD09", u"o"}, {32, "AD07", u"u"}, {34, "AD08", u"i"},
    {35, "AD10", u"p"}, {37, "AC09", u"l"}, {38, "AC07", u"j"}, {40, "AC08", u"k"}, {45, "AB06", u"n"},
    {46, "AB07", u"m"},
    // The digit row.
    {18, "AE01", u"1"}, {19, "AE02", u"2"}, {20, "AE03", u"3"}, {21, "AE04", u"4"}, {23, "AE05", u"5"},
    {22, "AE06", u"6"}, {26, "AE07", u"7"}, {28, "AE08", u"8"}, {25, "AE09", u"9"}, {29, "AE10", u"0"},
    {27, "AE11", u"-"}, {24, "AE12", u"="},
    // Punctuation. The ISO key beside left Shift has the code of the key
    // the ISO keyboards of macOS put left of 1.
    {50, "TLDE", u"`"}, {33, "AD11", u"["}, {30, "AD12", u"]"}, {41, "AC10", u";"}, {39, "AC11", u"'"},
    {42, "BKSL", u"\\"}, {43, "AB08", u","}, {47, "AB09", u"."}, {44, "AB10", u"/"}, {10, "LSGT", u"<"},
    // Editing and navigation.
    {36, "RTRN", u""}, {48, "TAB", u""}, {49, "SPCE", u""}, {51, "BKSP", u""}, {53, "ESC", u""},
    {110, "COMP", u""}, {114, "INS", u""}, {115, "HOME", u""}, {116, "PGUP", u""}, {117, "DELE", u""},
    {119, "END", u""}, {121, "PGDN", u""}, {123, "LEFT", u""}, {124, "RGHT", u""}, {125, "DOWN", u""},
    {126, "UP", u""},
    // Function keys.
    {122, "FK01", u""}, {120, "FK02", u""}, {99, "FK03", u""}, {118, "FK04", u""}, {96, "FK05", u""},
    {97, "FK06", u""}, {98, "FK07", u""}, {100, "FK08", u""}, {101, "FK09", u""}, {109, "FK10", u""},
    {103, "FK11", u""}, {111, "FK12", u""}, {105, "FK13", u""}, {107, "FK14", u""}, {113, "FK15", u""},
    {106, "FK16", u""}, {64, "FK17", u""}, {79, "FK18", u""}, {80, "FK19", u""}, {90, "FK20", u""},
    // Keypad; its Clear key sits where PC keypads have NumLock.
    {65, "KPDL", u""}, {67, "KPMU", u""}, {69, "KPAD", u""}, {71, "NMLK", u""}, {75, "KPDV", u""},
    {76, "KPEN", u""}, {78, "KPSU", u""}, {81, "KPEQ", u""}, {82, "KP0", u""}, {83, "KP1", u""},
    {84, "KP2", u""}, {85, "KP3", u""}, {86, "KP4", u""}, {87, "KP5", u""}, {88, "KP6", u""},
    {89, "KP7", u""}, {91, "KP8", u""}, {92, "KP9", u""},
};

const KeyEntry* entryWithCode(quint32 keyCode)
{
    for (const KeyEntry& entry : keyEntries) {
        if (entry.code == keyCode)
            return &entry;
    }
    return nullptr;
}

struct ModifierEntry {
    Qt::KeyboardModifier modifier;
    quint32 carbonBit;
};

constexpr std::array<ModifierEntry, 4> modifierEntries{{
    {Qt::ControlModifier, 0x100},
    {Qt::AltModifier, 0x800},
    {Qt::MetaModifier, 0x1000},
    {Qt::ShiftModifier, 0x200},
}};

} // namespace

std::optional<quint32> fromPosition(const KeyPosition& key)
{
    for (const KeyEntry& entry : keyEntries) {
        if (key.name == QLatin1String(entry.position))
            return entry.code;
    }
    return std::nullopt;
}

std::optional<KeyPosition> toPosition(quint32 keyCode)
{
    const KeyEntry* entry = entryWithCode(keyCode);
    return entry ? std::optional(KeyPosition{QString::fromLatin1(entry->position)}) : std::nullopt;
}

QString usCharacter(quint32 keyCode)
{
    const KeyEntry* entry = entryWithCode(keyCode);
    return entry ? QString::fromUtf16(entry->usCharacter) : QString();
}

quint32 carbonModifiers(Qt::KeyboardModifiers modifiers)
{
    quint32 bits = 0;
    for (const ModifierEntry& entry : modifierEntries) {
        if (modifiers.testFlag(entry.modifier))
            bits |= entry.carbonBit;
    }
    return bits;
}

std::optional<Qt::KeyboardModifiers> modifiers(quint32 carbonBits)
{
    Qt::KeyboardModifiers result;
    for (const ModifierEntry& entry : modifierEntries) {
        if (carbonBits & entry.carbonBit) {
            result |= entry.modifier;
            carbonBits &= ~entry.carbonBit;
        }
    }
    if (carbonBits != 0)
        return std::nullopt;
    return result;
}

} // namespace MacKeyCodes
