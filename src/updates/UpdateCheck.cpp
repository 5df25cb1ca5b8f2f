#include "updates/UpdateCheck.h"

#include "platform/SystemLog.h"
#include "updates/AppcastFeed.h"
#include "updates/HttpsTransfer.h"

#include <QCoreApplication>

UpdateCheck::UpdateCheck(QNetworkAccessManager& network, const UpdaterConfig& config, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_config(config)
{
}

void UpdateCheck::start()
{
    fetch(m_config.feedUrl, m_config.maxFeedBytes, &UpdateCheck::feedArrived);
}

void UpdateCheck::cancel()
{
    if (m_transfer)
        m_transfer->cancel();
}

void UpdateCheck::fetch(const QUrl& url, qint64 maxBytes, void (UpdateCheck::*arrived)())
{
    if (m_transfer)
        m_transfer->deleteLater();
    m_transfer = new HttpsTransfer(m_network, m_config, url, maxBytes, nullptr, this);
    connect(m_transfer, &HttpsTransfer::finished, this, arrived);
    m_transfer->start();
}

void UpdateCheck::feedArrived()
{
    switch (m_transfer->outcome()) {
    case HttpsTransfer::Outcome::succeeded:
        break;
    case HttpsTransfer::Outcome::cancelled:
        m_cancelled = true;
        emit finished();
        return;
    default:
        m_error = m_transfer->error();
        emit finished();
        return;
    }
    const AppcastFeed feed = AppcastFeed::parse(m_transfer->data());
    if (!feed.isValid()) {
        SystemLog::write(QStringLiteral("Paxlet: Update-Liste nicht lesbar: ") + feed.problem());
        m_error = QCoreApplication::translate("UpdateCheck", "Die Update-Liste des Servers ist fehlerhaft.");
        emit finished();
        return;
    }
    const std::optional<AppcastItem> newest = feed.newestAfter(m_config.currentBuild);
    if (!newest) {
        emit finished();
        return;
    }
    m_offer = UpdateOffer{*newest, newest->description};
    if (HttpsTransfer::isSecure(newest->releaseNotesLink))
        fetch(newest->releaseNotesLink, m_config.maxReleaseNotesBytes, &UpdateCheck::notesArrived);
    else
        emit finished();
}

void UpdateCheck::notesArrived()
{
    switch (m_transfer->outcome()) {
    case HttpsTransfer::Outcome::succeeded:
        m_offer->releaseNotes = QString::fromUtf8(m_transfer->data());
        break;
    case HttpsTransfer::Outcome::cancelled:
        m_cancelled = true;
        break;
    default:
        // The update is still offered, with the notes from the feed if any.
        SystemLog::write(QStringLiteral("Paxlet: Versionshinweise nicht geladen: ") + m_transfer->error());
        break;
    }
    emit finished();
}
