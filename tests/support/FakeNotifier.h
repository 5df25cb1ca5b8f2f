#pragma once

#include "Notifier.h"

#include <QList>
#include <QPair>
#include <QString>

// Records each notification as summary and body.
class FakeNotifier : public Notifier {
public:
    void notify(const QString& summary, const QString& body) override { sent.append({summary, body}); }

    QList<QPair<QString, QString>> sent;
};
