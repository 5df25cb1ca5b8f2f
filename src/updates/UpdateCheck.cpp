#include "UpdateCheck.h"

#include "SystemLog.h"
#include "AppcastFeed.h"
#include "HttpsTransfer.h"

UpdateCheck::UpdateCheck(QNetworkAccessManager& network, const UpdaterConfig& config, QObject* parent)
    : UpdateStep(parent)
    , m_network(network)
    , m_config(config)
{
}

void UpdateCheck::start()
{
    fetch(m_config.feedUrl, m_config.maxFeedBytes, &UpdateCheck::feedArrived);
}

void UpdateCheck::fetch(const QUrl& url, qint64 maxBytes, void (UpdateCheck::*arrived)())
{
    follow(new HttpsTransfer(m_network, m_config, url, maxBytes, nullptr, this), [this, arrived] { (this->*arrived)(); });
}

void UpdateCheck::feedArrived()
{
    if (!transferSucceeded())
        return;
    const AppcastFeed feed = AppcastFeed::parse(m_transfer->data());
    if (!feed.isValid()) {
        SystemLog::write(QStringLiteral("Paxlet: Update-Liste nicht lesbar: ") + feed.problem());
        fail(tr("Die Update-Liste des Servers ist fehlerhaft."));
        return;
    }
    const std::optional<AppcastItem> newest = feed.newestAfter(m_config.currentBuild);
    if (!newest) {
        finish();
        return;
    }
    m_offer = UpdateOffer{*newest, newest->description};
    if (HttpsTransfer::isSecure(newest->releaseNotesLink))
        fetch(newest->releaseNotesLink, m_config.maxReleaseNotesBytes, &UpdateCheck::notesArrived);
    else
        finish();
}

void UpdateCheck::notesArrived()
{
    if (m_transfer->outcome() == HttpsTransfer::Outcome::failed) {
        // The update is still offered, with the notes from the feed if any.
        SystemLog::write(QStringLiteral("Paxlet: Versionshinweise nicht geladen: ") + m_transfer->error());
        finish();
        return;
    }
    if (transferSucceeded()) {
        m_offer->releaseNotes = QString::fromUtf8(m_transfer->data());
        finish();
    }
}
