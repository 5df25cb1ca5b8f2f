// Another application to paste into: a window holding one text field with the
// keyboard focus. Prints "ready" once the field has the focus, then the
// field's text after each change, percent-encoded, one line each.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLineEdit field;
    field.setWindowTitle(QStringLiteral("paste-target"));
    field.resize(480, 40);
    field.show();
    field.activateWindow();
    QObject::connect(&field, &QLineEdit::textChanged, [](const QString& text) {
        std::printf("%s\n", text.toUtf8().toPercentEncoding().constData());
        std::fflush(stdout);
    });
    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, [&] {
        if (!field.hasFocus() || !field.isActiveWindow())
            return;
        ready.stop();
        std::printf("ready\n");
        std::fflush(stdout);
    });
    ready.start(20);
    return app.exec();
}
