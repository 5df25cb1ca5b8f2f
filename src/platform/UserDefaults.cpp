#include "platform/UserDefaults.h"

namespace UserDefaults {

QSettings& shared()
{
    static QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Paxlet"),
                              QStringLiteral("Paxlet"));
    return settings;
}

} // namespace UserDefaults
