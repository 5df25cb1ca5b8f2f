#include "UpdateDownload.h"

#include "Ed25519Signature.h"
#include "HttpsTransfer.h"

#include <QDir>
#include <QFileInfo>

UpdateDownload::UpdateDownload(QNetworkAccessManager& network, const UpdaterConfig& config, const AppcastItem& item,
                               QObject* parent)
    : UpdateStep(parent)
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
    auto* transfer = new HttpsTransfer(m_network, m_config, m_item.enclosureUrl, m_item.length, &m_file, this);
    connect(transfer, &HttpsTransfer::progress, this, &UpdateDownload::progress);
    follow(transfer, [this] { arrived(); });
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
    if (!transferSucceeded())
        return;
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
    finish();
}

QString UpdateDownload::verify()
{
    if (!m_file.flush() || m_file.size() != m_item.length)
        return tr("Das geladene Update hat nicht die angekündigte Größe und wurde verworfen.");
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
        return tr("Die Signatur des Updates ist ungültig; das Update wurde verworfen.");
    return QString();
}

QString UpdateDownload::cannotStore() const
{
    return tr("Das Update konnte nicht gespeichert werden.");
}
