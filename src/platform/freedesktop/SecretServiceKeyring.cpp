#include "SecretServiceKeyring.h"

// GLib names a structure member "signals", which Qt defines as a keyword.
#undef signals
#include <libsecret/secret.h>

#include <cstdlib>

namespace {

const SecretSchema* schema()
{
    static const SecretSchema paxletSchema = {
        "org.paxlet.Paxlet.Secret", SECRET_SCHEMA_NONE, {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}}, 0, {}, {}, {},
        {}, {}, {}, {}};
    return &paxletSchema;
}

// Without a session bus libsecret would try to start one. GLib ends the
// whole process when its shared session bus connection closes; a keyring
// must not do that to the application.
bool reachBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address)
        return false;
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        g_dbus_connection_set_exit_on_close(bus, FALSE);
        g_object_unref(bus);
    }
    return true;
}

} // namespace

std::optional<QByteArray> SecretServiceKeyring::load(const QString& name)
{
    if (!reachBus())
        return std::nullopt;
    GError* error = nullptr;
    gchar* text = secret_password_lookup_sync(schema(), nullptr, &error, "name", name.toUtf8().constData(), nullptr);
    if (error) {
        g_error_free(error);
        return std::nullopt;
    }
    if (!text)
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(QByteArray(text), QByteArray::AbortOnBase64DecodingErrors);
    secret_password_free(text);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

bool SecretServiceKeyring::store(const QString& name, const QByteArray& secret)
{
    if (!reachBus())
        return false;
    QByteArray text = secret.toBase64();
    GError* error = nullptr;
    const bool stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT,
                                                   "Paxlet: Schlüssel für den Abgleich", text.constData(), nullptr,
                                                   &error, "name", name.toUtf8().constData(), nullptr);
    text.fill('\0');
    if (error)
        g_error_free(error);
    return stored;
}

QString SecretServiceKeyring::placeOf(const QString&)
{
    return QStringLiteral("im Schlüsselbund der Arbeitsumgebung");
}
