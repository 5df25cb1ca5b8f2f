#include "FolderKeyFile.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <sodium.h>

namespace {

// The most a key file may ask for: twice the moderate memory, the
// sensitive number of passes.
constexpr quint64 maxOps = crypto_pwhash_OPSLIMIT_SENSITIVE;
constexpr quint64 maxMemBytes = 2 * quint64(crypto_pwhash_MEMLIMIT_MODERATE);

std::optional<QByteArray> base64(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? std::optional<QByteArray>(*decoded) : std::nullopt;
}

std::optional<quint64> count(const QJsonValue& value, quint64 low, quint64 high)
{
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number < double(low) || number > double(high) || number != double(quint64(number)))
        return std::nullopt;
    return quint64(number);
}

} // namespace

std::optional<FolderKeyFile::Contents> FolderKeyFile::parse(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(bytes, &error).object();
    if (error.error != QJsonParseError::NoError || object.value("v").toInt() != 1
        || object.value("kdf").toString() != QLatin1String("argon2id13"))
        return std::nullopt;
    const std::optional<QByteArray> salt = base64(object.value("salt"));
    const std::optional<QByteArray> check = base64(object.value("check"));
    const std::optional<quint64> ops = count(object.value("opslimit"), crypto_pwhash_OPSLIMIT_MIN, maxOps);
    const std::optional<quint64> mem = count(object.value("memlimit"), crypto_pwhash_MEMLIMIT_MIN, maxMemBytes);
    if (!salt || salt->size() != SyncKey::saltBytes || !check || check->size() != SyncKey::keyBytes || !ops || !mem)
        return std::nullopt;
    return Contents{*salt, {*ops, *mem}, *check};
}

std::optional<FolderKeyFile::Contents> FolderKeyFile::read(const FolderHandle& container)
{
    FolderHandle::Refusal refusal = FolderHandle::Refusal::none;
    const std::optional<QByteArray> bytes = container.read(QLatin1String(fileName), maxFileBytes, &refusal);
    return bytes ? parse(*bytes) : std::nullopt;
}

QByteArray FolderKeyFile::text(const SyncKey& key)
{
    const QJsonObject object{
        {"v", 1},
        {"kdf", "argon2id13"},
        {"salt", QString::fromLatin1(key.salt().toBase64())},
        {"opslimit", double(key.limits().ops)},
        {"memlimit", double(key.limits().memBytes)},
        {"check", QString::fromLatin1(key.check().toBase64())},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

void FolderKeyFile::write(const FolderHandle& container, const SyncKey& key)
{
    if (container.entry(QLatin1String(fileName)) != FolderHandle::Entry::file)
        container.remove(QLatin1String(fileName));
    container.write(QLatin1String(fileName), text(key));
}

bool FolderKeyFile::matches(const Contents& contents, const SyncKey& key)
{
    const QByteArray check = key.check();
    return contents.salt == key.salt() && contents.check.size() == check.size()
           && sodium_memcmp(contents.check.constData(), check.constData(), size_t(check.size())) == 0;
}

FolderKeyFile::Fit FolderKeyFile::confirm(const FolderHandle& container, const SyncKey& key,
                                          const QByteArray& lastSeen)
{
    const std::optional<Contents> contents = read(container);
    if (contents && matches(*contents, key))
        return Fit::fits;
    if (!contents && lastSeen.isEmpty()) {
        write(container, key);
        return Fit::fits;
    }
    return !contents || lastSeen == key.check() ? Fit::behind : Fit::wrong;
}
