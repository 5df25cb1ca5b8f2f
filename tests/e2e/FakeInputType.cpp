// Test helper that types on KWin's seat through fake input, as a keyboard
// would: each argument is a text to type key by key, "Return", or a key
// combination pressed at once ("Ctrl+Alt+V"). KWin offers fake input to it
// only when a desktop entry names its path.
//
//   fake-input-type TEXT|Return|COMBINATION ...
#include "FakeInputKeyboardSynth.h"
#include "WaylandKeyboard.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QRegularExpression>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    WaylandKeyboard keyboard;
    FakeInputKeyboardSynth synth(keyboard);
    if (!synth.isAvailable()) {
        std::fprintf(stderr, "fake-input-type: KWin offers no fake input to this program\n");
        return 1;
    }
    QList<QKeyCombination> keys;
    for (const QString& argument : app.arguments().mid(1)) {
        if (argument == QLatin1String("Return")) {
            keys.append(QKeyCombination(Qt::Key_Return));
            continue;
        }
        static const QRegularExpression combination(QStringLiteral("^(Ctrl|Alt|Shift|Meta)\\+."));
        if (combination.match(argument).hasMatch()) {
            keys.append(QKeySequence::fromString(argument, QKeySequence::PortableText)[0]);
            continue;
        }
        for (const QChar character : argument) {
            const Qt::KeyboardModifiers shift = character.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
            keys.append(QKeyCombination(shift, Qt::Key(character.toUpper().unicode())));
        }
    }
    for (const QKeyCombination key : keys) {
        synth.postKey(key, true);
        synth.postKey(key, false);
        wl_display_roundtrip(keyboard.display());
    }
    return 0;
}
