#pragma once

#include "UpdatePresenter.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

// Records what the updater shows. An offered update is answered from the
// event loop, as a window would, with acceptDownloads.
class FakeUpdatePresenter : public UpdatePresenter {
public:
    struct Found {
        UpdateOffer offer;
        QString currentVersion;
        bool inFront;
    };

    void showProgress(const QString& text, qint64, qint64, std::function<void()> cancelWork) override
    {
        if (progress.isEmpty() || progress.last() != text)
            progress.append(text);
        cancel = std::move(cancelWork);
    }
    void hideProgress() override { cancel = nullptr; }
    void showUpdateFound(const UpdateOffer& offer, const QString& currentVersion, bool inFront,
                         std::function<void(bool)> answer) override
    {
        found.append({offer, currentVersion, inFront});
        const bool accept = acceptDownloads;
        QMetaObject::invokeMethod(
            qApp, [answer, accept] { answer(accept); }, Qt::QueuedConnection);
    }
    void showNoUpdate(const QString& currentVersion) override { noUpdate.append(currentVersion); }
    void showDownloaded(const UpdateOffer&, const QString& filePath, bool inFront) override
    {
        downloaded.append(filePath);
        downloadedInFront.append(inFront);
    }
    void showError(const QString& message) override { errors.append(message); }

    bool acceptDownloads = true;
    QStringList progress;
    std::function<void()> cancel;
    QList<Found> found;
    QStringList noUpdate;
    QStringList downloaded;
    QList<bool> downloadedInFront;
    QStringList errors;
};
