#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM (the session ending, `kill`) and SIGINT (Ctrl+C in a
// terminal) into the application's ordinary quit, so that the shutdown
// stage runs. The handler only writes a byte into a pipe; the quit happens
// on the main thread when the event loop reads it. While the object lives
// the two signals are taken; afterwards they end the process again. It also
// tells whether the application is on its way to quitting.
class QuitSignals : public QObject {
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    // A quit has been asked for: by one of the signals, even before the
    // event loop has seen it, or through QCoreApplication::quit().
    bool quitting() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSocketNotifier* m_notifier = nullptr;
    bool m_quitting = false;
};
