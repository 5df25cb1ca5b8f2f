// Test helper that owns a Wayland clipboard with several types at once, as
// password managers do (wl-copy offers one type per call), through the
// compositor's data control. Runs until it is ended.
//
//   wayland-offer FORMAT=VALUE ...
#include "DataControlClipboard.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    DataControlClipboard::Representations content;
    for (const QString& argument : app.arguments().mid(1)) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            std::fprintf(stderr, "wayland-offer: FORMAT=VALUE expected\n");
            return 2;
        }
        content.insert(argument.left(equals), argument.mid(equals + 1).toUtf8());
    }
    DataControlClipboard clipboard;
    if (!clipboard.start()) {
        std::fprintf(stderr, "wayland-offer: the compositor offers no data control\n");
        return 1;
    }
    clipboard.publish(content);
    return app.exec();
}
