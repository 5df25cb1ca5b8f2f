#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Whether a new sync password stands up to guessing. Whoever holds the sync
// folder (the host of a cloud folder, anyone who copies it) can try
// passwords against its key file offline, as long as they like: a password
// must be long, and not made of repetitions, runs ("1234", "abcd"), keyboard
// rows or the most common words. The estimate counts the bits a guesser
// needs at least, character by character.
class PasswordStrength {
public:
    static constexpr int minCharacters = 12;
    static constexpr double minBits = 50;

    // Why the password is refused, in German; nothing when it is strong
    // enough.
    static std::optional<QString> weakness(QStringView password);
    static double estimatedBits(QStringView password);
};
