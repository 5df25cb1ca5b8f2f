#include "AboutPanel.h"

#include "AboutDialog.h"
#include "BuildInfo.h"

#include <QPointer>

namespace AboutPanel {

const QUrl& website()
{
    static const QUrl url(QString::fromUtf8(BuildInfo::websiteUrl), QUrl::StrictMode);
    return url;
}

void show(bool updaterCredit)
{
    static QPointer<AboutDialog> dialog;
    if (!dialog) {
        dialog = new AboutDialog(updaterCredit);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace AboutPanel
