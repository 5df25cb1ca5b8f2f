#include "SaveWarning.h"

#include "ClipStore.h"
#include "Notifier.h"
#include "StatusRow.h"
#include "Symbols.h"

#include <QSystemTrayIcon>

SaveWarning::SaveWarning(ClipStore& store, QSystemTrayIcon& tray, Notifier& notifier, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_tray(tray)
    , m_notifier(notifier)
    , m_normalIcon(tray.icon())
{
    connect(&m_store, &ClipStore::saveProblemChanged, this, &SaveWarning::update);
    // A store opened for reading only has a problem from the start.
    update();
}

QString SaveWarning::headline()
{
    return tr("Verlauf kann nicht gesichert werden");
}

void SaveWarning::setRecordingInterrupted(bool interrupted)
{
    m_recordingInterrupted = interrupted;
    update();
}

void SaveWarning::update()
{
    const QString& problem = m_store.saveProblem();
    const QString recording = m_recordingInterrupted ? tr("Aufzeichnung unterbrochen") : QString();
    if (problem.isEmpty()) {
        m_warning = false;
        m_tray.setIcon(m_normalIcon);
        m_tray.setToolTip(recording.isEmpty() ? QStringLiteral("Paxlet") : QStringLiteral("Paxlet: ") + recording);
        return;
    }
    m_tray.setIcon(Symbols::icon(QStringLiteral("exclamationmark.triangle.fill"), StatusRow::orange()));
    m_tray.setToolTip(headline() + QStringLiteral(": ") + problem
                      + (recording.isEmpty() ? QString() : QStringLiteral("\n") + recording));
    if (!m_warning)
        m_notifier.notify(headline(), problem);
    m_warning = true;
}
