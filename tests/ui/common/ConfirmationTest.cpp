#include "Confirmation.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const Confirmation question{QStringLiteral("Verlauf leeren?"), QStringLiteral("Alles weg."), QStringLiteral("Leeren")};

// Answers the alert once it is up: with the button of that text, or with
// Escape when `buttonText` is empty.
void answerAlert(const QString& buttonText)
{
    QTimer::singleShot(0, [buttonText] {
        auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(alert, nullptr);
        if (buttonText.isEmpty()) {
            QTest::keyClick(alert, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* button : alert->buttons()) {
            if (button->text() == buttonText)
                button->click();
        }
    });
}

struct AlertAnswer {
    const char* button;
    bool confirmed;
};

class ConfirmationAlert : public ::testing::TestWithParam<AlertAnswer> {};

TEST_P(ConfirmationAlert, OnlyTheDestructiveButtonConfirms)
{
    answerAlert(QString::fromUtf8(GetParam().button));
    EXPECT_EQ(question.ask(nullptr), GetParam().confirmed);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmationAlert,
                         ::testing::Values(AlertAnswer{"Leeren", true}, AlertAnswer{"Abbrechen", false},
                                           AlertAnswer{"", false}));

} // namespace
