#include "updates/UpdateDownload.h"

#include "updates/Ed25519Signature.h"
#include "updates/HttpsTransfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString text(const char* german)
{
    return QCoreApplication::translate("UpdateDownload", german);
}

QString cannotStore()
{
    return text(QT_TRANSLATE_NOOP("UpdateDownload", "Das Update konnte nicht gespeichert werden."));
}
} // namespace

UpdateDownload::UpdateDownload(QNetworkAccessManager& network, const UpdaterConfig& config, const AppcastItem& item,
                               QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_config(config)
    , m_item(item)
{
}

void UpdateDownload::start()
{
    const QString folder = m_config.downloadFolder;
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        fail(cannotStore());
        return;
    }
    m_file.setFileTemplate(folder + QStringLiteral("/.download-XXXXXX"));
    if (!m_file.open()) {
        fail(cannotStore());
        return;
    }
    m_transfer = new HttpsTransfer(m_network, m_config, m_item.enclosureUrl, m_item.length, &m_file, this);
    connect(m_transfer, &HttpsTransfer::progress, this, &UpdateDownload::progress);
    connect(m_transfer, &HttpsTransfer::finished, this, &UpdateDownload::arrived);
    m_transfer->start();
}

void UpdateDownload::cancel()
{
    if (m_transfer)
        m_transfer->cancel();
}

QString UpdateDownload::safeFileName(const AppcastItem& item)
{
    QString name;
    for (const QChar c : QFileInfo(item.enclosureUrl.path()).fileName()) {
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'.' || c == u'-' || c == u'_' || c == u'+')
            name += c;
    }
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("Paxlet-Update") : name;
}

void UpdateDownload::arrived()
{
    switch (m_transfer->outcome()) {
    case HttpsTransfer::Outcome::succeeded:
        break;
    case HttpsTransfer::Outcome::cancelled:
        m_cancelled = true;
        emit finished();
        return;
    default:
        fail(m_transfer->error());
        return;
    }
    const QString problem = verify();
    if (!problem.isEmpty()) {
        fail(problem);
        return;
    }
    const QString target = QDir(m_config.downloadFolder).filePath(safeFileName(m_item));
    QFile::remove(target);
    if (!m_file.rename(target)) {
        fail(cannotStore());
        return;
    }
    m_file.setAutoRemove(false);
    m_filePath = target;
    emit finished();
}

QString UpdateDownload::verify()
{
    if (!m_file.flush() || m_file.size() != m_item.length)
        return text(QT_TRANSLATE_NOOP("UpdateDownload",
                                      "Das geladene Update hat nicht die angekündigte Größe und wurde verworfen."));
    const QByteArray signature = QByteArray::fromBase64Encoding(m_item.edSignature.toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors)
                                     .decoded;
    // The file is mapped, not read, so that large updates do not fill memory.
    uchar* bytes = m_file.map(0, m_file.size());
    const bool valid = bytes
                       && Ed25519Signature::verify(m_config.publicKey, signature,
                                                   QByteArrayView(bytes, qsizetype(m_file.size())));
    if (bytes)
        m_file.unmap(bytes);
    if (!valid)
        return text(QT_TRANSLATE_NOOP("UpdateDownload",
                                      "Die Signatur des Updates ist ungültig; das Update wurde verworfen."));
    return QString();
}

void UpdateDownload::fail(const QString& error)
{
    m_error = error;
    // Reported from the event loop, also when start() fails at once.
    QMetaObject::invokeMethod(this, &UpdateDownload::finished, Qt::QueuedConnection);
}
