#pragma once

#include "Notifier.h"

#include <memory>

// Sends notifications to the desktop's notification service
// (org.freedesktop.Notifications on the session bus) under Paxlet's name
// and icon. Without a service the message is dropped and one log line says
// that notifications are not shown.
class DBusNotifier : public Notifier {
public:
    void notify(const QString& summary, const QString& body) override;

private:
    // Shared with replies still on their way when the notifier is gone.
    std::shared_ptr<bool> m_reportedMissing = std::make_shared<bool>(false);
};
