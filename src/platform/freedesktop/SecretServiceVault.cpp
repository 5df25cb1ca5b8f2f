#include "SecretServiceVault.h"

// GLib names a structure member "signals", which Qt defines as a keyword.
#undef signals
#include <libsecret/secret.h>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace {

const SecretSchema* schema()
{
    static const SecretSchema paxletSchema = {
        "org.paxlet.Paxlet.Secret", SECRET_SCHEMA_NONE, {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}}, 0, {}, {}, {},
        {}, {}, {}, {}};
    return &paxletSchema;
}

// GLib ends the whole process when its shared session bus connection
// closes; a vault must not do that to the application.
void keepRunningWhenTheBusCloses()
{
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        g_dbus_connection_set_exit_on_close(bus, FALSE);
        g_object_unref(bus);
    }
}

// What the service answered: nothing when it did not answer in time or
// failed.
template <typename Answer>
std::optional<Answer> within(int timeoutMs, std::function<std::optional<Answer>()> call)
{
    // Without a session bus libsecret would try to start one.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus)
        return std::nullopt;
    struct Shared {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::optional<Answer> answer;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, call = std::move(call)] {
        keepRunningWhenTheBusCloses();
        std::optional<Answer> answer = call();
        const std::lock_guard lock(shared->mutex);
        shared->answer = std::move(answer);
        shared->finished = true;
        shared->done.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    shared->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return shared->finished; });
    return shared->finished ? std::move(shared->answer) : std::nullopt;
}

} // namespace

SecretServiceVault::SecretServiceVault(const QString& fallbackFolder, int timeoutMs)
    : m_files(fallbackFolder)
    , m_timeoutMs(timeoutMs)
{
}

std::optional<QByteArray> SecretServiceVault::load(const QString& name)
{
    // The inner optional: whether the service keeps a secret of that name.
    using Answer = std::optional<QByteArray>;
    const QByteArray key = name.toUtf8();
    const std::optional<Answer> answer = within<Answer>(m_timeoutMs, [key]() -> std::optional<Answer> {
        GError* error = nullptr;
        gchar* text = secret_password_lookup_sync(schema(), nullptr, &error, "name", key.constData(), nullptr);
        if (error) {
            g_error_free(error);
            return std::nullopt;
        }
        if (!text)
            return Answer();
        auto decoded = QByteArray::fromBase64Encoding(QByteArray(text), QByteArray::AbortOnBase64DecodingErrors);
        secret_password_free(text);
        return decoded ? Answer(*decoded) : Answer();
    });
    if (answer && *answer)
        return **answer;
    return m_files.load(name);
}

QString SecretServiceVault::placeOf(const QString& name)
{
    if (m_files.holds(name))
        return m_files.placeOf(name) + QStringLiteral(" (kein Schlüsselbund hat geantwortet)");
    return QStringLiteral("im Schlüsselbund der Arbeitsumgebung");
}

bool SecretServiceVault::store(const QString& name, const QByteArray& secret)
{
    const QByteArray key = name.toUtf8();
    // One buffer, owned by the call that may outlive this one: the thread
    // wipes it once the service has it.
    const auto text = std::make_shared<QByteArray>(secret.toBase64());
    const std::optional<bool> kept = within<bool>(m_timeoutMs, [key, text]() -> std::optional<bool> {
        GError* error = nullptr;
        const bool stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT,
                                                       "Paxlet: Schlüssel für den Abgleich", text->constData(),
                                                       nullptr, &error, "name", key.constData(), nullptr);
        if (error)
            g_error_free(error);
        text->fill('\0');
        return stored;
    });
    if (kept.value_or(false)) {
        m_files.remove(name); // an older copy from a session without the service
        return true;
    }
    return m_files.store(name, secret);
}
