// Adds one text clip to the store in the given folder and kills itself with
// SIGKILL the moment add() returns, as a crash or `kill -9` would.
#include "ClipStore.h"
#include "ContentHash.h"

#include <QCoreApplication>

#include <csignal>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    ClipStore store(std::nullopt, QString::fromLocal8Bit(argv[1]));
    ClipItem::Content content;
    content.text = QString::fromLocal8Bit(argv[2]);
    content.contentHash = ContentHash::compute(QStringLiteral("text"), content.text->toUtf8());
    store.add(std::make_shared<ClipItem>(content));
    std::raise(SIGKILL);
    return 0;
}
