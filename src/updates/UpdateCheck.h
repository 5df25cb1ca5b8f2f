#pragma once

#include "UpdateOffer.h"
#include "UpdateStep.h"
#include "UpdaterConfig.h"

#include <optional>

class QNetworkAccessManager;

// One look at the feed: fetches and reads it, picks the newest release above
// the running build and fetches that release's notes.
class UpdateCheck : public UpdateStep {
    Q_OBJECT
public:
    UpdateCheck(QNetworkAccessManager& network, const UpdaterConfig& config, QObject* parent = nullptr);

    void start() override;

    // The newer release, when the check found one.
    const std::optional<UpdateOffer>& offer() const { return m_offer; }

private:
    void fetch(const QUrl& url, qint64 maxBytes, void (UpdateCheck::*arrived)());
    void feedArrived();
    void notesArrived();

    QNetworkAccessManager& m_network;
    const UpdaterConfig& m_config;
    std::optional<UpdateOffer> m_offer;
};
