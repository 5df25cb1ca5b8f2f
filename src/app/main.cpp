#include "store/ClipStore.h"
#include "store/StoreError.h"
#include "updates/StandardUpdater.h"
#include "updates/UpdateController.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Paxlet"));
    UpdateController::setFrameworkFactory(StandardUpdater::create);
    try {
        ClipStore store;
    } catch (const StoreError& error) {
        QMessageBox alert(QMessageBox::Warning, QStringLiteral("Paxlet"),
                          QStringLiteral("Die Datenbank konnte nicht geöffnet werden."));
        alert.setInformativeText(error.description());
        alert.exec();
        return 1;
    }
    return 0;
}
