// Another application to paste into: a window holding one text field with the
// keyboard focus. Prints "ready" once the field has the focus, then the
// field's text after each change, percent-encoded, one line each, and
// "#press <button>" for each mouse button pressed in the field.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>

namespace {

class PressLog : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            std::printf("#press %d\n", int(static_cast<QMouseEvent*>(event)->button()));
            std::fflush(stdout);
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // "--app-id ID": the window stands for the application ID (its Wayland
    // app id and title).
    const QStringList arguments = app.arguments();
    const qsizetype appIdAt = arguments.indexOf(QStringLiteral("--app-id"));
    const QString appId = appIdAt > 0 ? arguments.value(appIdAt + 1) : QString();
    if (!appId.isEmpty())
        QGuiApplication::setDesktopFileName(appId);
    QLineEdit field;
    field.setWindowTitle(appId.isEmpty() ? QStringLiteral("paste-target") : appId);
    field.resize(480, 40);
    PressLog presses;
    field.installEventFilter(&presses);
    field.show();
    field.activateWindow();
    QObject::connect(&field, &QLineEdit::textChanged, [](const QString& text) {
        std::printf("%s\n", text.toUtf8().toPercentEncoding().constData());
        std::fflush(stdout);
    });
    QTimer ready;
    int ticks = 0;
    QObject::connect(&ready, &QTimer::timeout, [&] {
        if (!field.hasFocus() || !field.isActiveWindow()) {
            // A window manager still starting may pass over the first
            // request; ask again now and then.
            if (++ticks % 10 == 0)
                field.activateWindow();
            return;
        }
        ready.stop();
        std::printf("ready\n");
        std::fflush(stdout);
    });
    ready.start(20);
    return app.exec();
}
