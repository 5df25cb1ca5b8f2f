#include "SyncStatus.h"

#include <QCoreApplication>

QString SyncStatus::text() const
{
    switch (m_case) {
    case Case::unavailableInBuild:
        return QCoreApplication::translate("SyncStatus", "In dieser Version nicht verfügbar");
    case Case::off:
        return QCoreApplication::translate("SyncStatus", "Aus");
    case Case::noAccount:
        return QCoreApplication::translate("SyncStatus", "Sync-Ordner nicht gefunden");
    case Case::folderNotWritable:
        return QCoreApplication::translate("SyncStatus", "Sync-Ordner nicht beschreibbar");
    case Case::active:
        return QCoreApplication::translate("SyncStatus", "Aktiv");
    case Case::syncing:
        return QCoreApplication::translate("SyncStatus", "Wird abgeglichen …");
    case Case::error:
        break;
    }
    return QCoreApplication::translate("SyncStatus", "Fehler: ") + m_message;
}

QString SyncStatus::symbolName() const
{
    switch (m_case) {
    case Case::unavailableInBuild:
    case Case::off:
        return QStringLiteral("icloud.slash");
    case Case::active:
        return QStringLiteral("checkmark.icloud.fill");
    case Case::syncing:
        return QStringLiteral("arrow.triangle.2.circlepath.icloud");
    case Case::noAccount:
    case Case::folderNotWritable:
    case Case::error:
        break;
    }
    return QStringLiteral("exclamationmark.icloud.fill");
}

SyncStatus::Tint SyncStatus::tint() const
{
    switch (m_case) {
    case Case::unavailableInBuild:
    case Case::off:
        return Tint::secondary;
    case Case::active:
        return Tint::green;
    case Case::syncing:
        return Tint::blue;
    case Case::noAccount:
    case Case::folderNotWritable:
    case Case::error:
        break;
    }
    return Tint::orange;
}
