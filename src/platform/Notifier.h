#pragma once

class QString;

// Desktop notifications: a short message the desktop shows beside whatever
// the user is doing and then lets go. Sending never waits.
class Notifier {
public:
    virtual ~Notifier() = default;

    virtual void notify(const QString& summary, const QString& body) = 0;
};
