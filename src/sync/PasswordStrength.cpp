#include "PasswordStrength.h"

#include <QStringList>

#include <cmath>

namespace {

// Guessers try these first, and whole: each costs a few bits, not a few per
// letter.
const QStringList& commonParts()
{
    static const QStringList parts{
        QStringLiteral("passwort"), QStringLiteral("password"), QStringLiteral("kennwort"),
        QStringLiteral("geheim"),   QStringLiteral("secret"),   QStringLiteral("qwertz"),
        QStringLiteral("qwerty"),   QStringLiteral("asdf"),     QStringLiteral("yxcv"),
        QStringLiteral("zxcv"),     QStringLiteral("letmein"),  QStringLiteral("iloveyou"),
        QStringLiteral("ichliebedich"), QStringLiteral("hallo"), QStringLiteral("admin"),
        QStringLiteral("welcome"),  QStringLiteral("willkommen"), QStringLiteral("sommer"),
        QStringLiteral("winter"),   QStringLiteral("schatz"),   QStringLiteral("paxlet"),
        QStringLiteral("sync"),     QStringLiteral("abgleich"), QStringLiteral("test"),
    };
    return parts;
}

constexpr double commonPartBits = 10;

// The size of the alphabet a guesser has to try for this password.
double alphabetBits(QStringView password)
{
    bool lower = false, upper = false, digit = false, other = false, beyondAscii = false;
    for (const QChar c : password) {
        if (c.unicode() > 127)
            beyondAscii = true;
        else if (c.isLower())
            lower = true;
        else if (c.isUpper())
            upper = true;
        else if (c.isDigit())
            digit = true;
        else
            other = true;
    }
    const int size = 26 * lower + 26 * upper + 10 * digit + 33 * other + 100 * beyondAscii;
    return std::log2(std::max(size, 2));
}

} // namespace

double PasswordStrength::estimatedBits(QStringView password)
{
    // Read in place, never copied: the password is a secret.
    const double perCharacter = alphabetBits(password);
    double bits = 0;
    qsizetype i = 0;
    while (i < password.size()) {
        bool common = false;
        for (const QString& part : commonParts()) {
            if (password.mid(i).startsWith(part, Qt::CaseInsensitive)) {
                bits += commonPartBits;
                i += part.size();
                common = true;
                break;
            }
        }
        if (common)
            continue;
        const char16_t c = password[i].toLower().unicode();
        const char16_t previous = i > 0 ? password[i - 1].toLower().unicode() : 0;
        // A repetition or the next step of a run costs a guesser one bit.
        const bool predictable = i > 0 && (c == previous || c == previous + 1 || c + 1 == previous);
        bits += predictable ? 1 : perCharacter;
        ++i;
    }
    return bits;
}

std::optional<QString> PasswordStrength::weakness(QStringView password)
{
    if (password.size() < minCharacters)
        return QStringLiteral("Das Passwort ist zu kurz: Es braucht mindestens %1 Zeichen, denn wer den Sync-Ordner "
                              "hat, kann Passwörter ohne Begrenzung durchprobieren.")
            .arg(minCharacters);
    if (estimatedBits(password) < minBits)
        return QStringLiteral("Das Passwort ist zu leicht zu erraten: Wiederholungen, Folgen wie „1234“, "
                              "Tastaturreihen und häufige Wörter probiert man zuerst. Mehrere zufällige Wörter "
                              "oder mehr verschiedene Zeichen machen es sicher.");
    return std::nullopt;
}
