#include "platform/UserDefaults.h"

namespace UserDefaults {

QSettings& shared()
{
    // The native format on Linux is INI text in "<name>.conf"; Qt would name
    // an explicitly INI-formatted file "<name>.ini".
    static QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Paxlet"),
                              QStringLiteral("Paxlet"));
    return settings;
}

} // namespace UserDefaults
