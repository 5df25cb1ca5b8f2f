// Whoever holds the sync folder can try passwords against its key file
// offline: a new sync password must not be one a guesser tries early.
#include "PasswordStrength.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordStrengthTest, RefusesWhatAGuesserTriesEarlyAndSaysWhy)
{
    const struct {
        const char* password;
        const char* reasonStart; // nullptr: taken
    } rows[] = {
        {"a", "Das Passwort ist zu kurz"},
        {"Xy7$kQ2!pL9", "Das Passwort ist zu kurz"}, // random, but one character short
        {"aaaaaaaaaaaaaaaaaaaa", "Das Passwort ist zu leicht zu erraten"},
        {"abcdefghijklmnopqrst", "Das Passwort ist zu leicht zu erraten"},
        {"12345678901234567890", "Das Passwort ist zu leicht zu erraten"},
        {"qwertzqwertzqwertz", "Das Passwort ist zu leicht zu erraten"},
        {"Passwort1234!", "Das Passwort ist zu leicht zu erraten"},
        {"PASSWORDpassword", "Das Passwort ist zu leicht zu erraten"},
        {"correct horse battery staple", nullptr},
        {"geheime Wolkenbrücke 17", nullptr},
        {"Xy7$kQ2!pL9z", nullptr},
        {"zqmvtrdkwpxh", nullptr}, // twelve random lowercase letters
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.password);
        const std::optional<QString> weakness = PasswordStrength::weakness(QString::fromUtf8(row.password));
        if (!row.reasonStart) {
            EXPECT_FALSE(weakness) << weakness->toStdString();
            continue;
        }
        ASSERT_TRUE(weakness);
        EXPECT_TRUE(weakness->startsWith(QString::fromUtf8(row.reasonStart))) << weakness->toStdString();
    }
}

} // namespace
