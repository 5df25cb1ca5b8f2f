#pragma once

#include "KeyPosition.h"

#include <QKeyCombination>
#include <QString>

// Key combinations written as a German Linux desktop writes them:
// "Strg+Alt+V", "Super+Strg+Umschalt+Ö", "Strg+Leertaste". Modifiers in the
// order Super, Strg, Alt, Umschalt; keys that type a character are named by
// that character, upper-cased, other keys by their German name ("Eingabe",
// "Rücktaste", "Entf", "Pos1", "Bild auf", "F1", "Num+1").
namespace KeyNames {

// The key at a place; `character` is what the layout types there
// (KeyboardLayout::character).
QString keyName(const KeyPosition& key, const QString& character);
QString combination(Qt::KeyboardModifiers modifiers, const QString& keyName);
// A combination of Qt keys, for the application's fixed shortcuts
// (Strg+Q, Strg+, and the like).
QString combination(QKeyCombination keys);

// The text for a menu entry, where "&" marks a mnemonic and is doubled.
QString forMenu(const QString& text);

} // namespace KeyNames
