#include "SecretServiceVault.h"

#include "SecretServiceKeyring.h"

#include <QSet>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// What the vault and the calls still running share: the keyring, one call
// at a time in the order they came (a secret moved from its file never
// lands after a newer one), and the names being moved.
struct SecretServiceVault::Shared {
    std::shared_ptr<KeyVault> keyring;
    std::mutex calls;
    std::mutex moving;
    QSet<QString> movingNames;
};

namespace {

// What the keyring answered: nothing when it did not answer in time.
template <typename Answer>
std::optional<Answer> within(int timeoutMs, std::function<Answer()> call)
{
    struct Waiting {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::optional<Answer> answer;
    };
    auto waiting = std::make_shared<Waiting>();
    std::thread([waiting, call = std::move(call)] {
        Answer answer = call();
        const std::lock_guard lock(waiting->mutex);
        waiting->answer = std::move(answer);
        waiting->finished = true;
        waiting->done.notify_all();
    }).detach();
    std::unique_lock lock(waiting->mutex);
    waiting->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return waiting->finished; });
    return waiting->finished ? std::move(waiting->answer) : std::nullopt;
}

} // namespace

SecretServiceVault::SecretServiceVault(const QString& fallbackFolder, std::shared_ptr<KeyVault> keyring,
                                       int patienceMs)
    : m_files(fallbackFolder)
    , m_patienceMs(patienceMs)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->keyring = keyring ? std::move(keyring) : std::make_shared<SecretServiceKeyring>();
}

SecretServiceVault::~SecretServiceVault() = default;

std::optional<QByteArray> SecretServiceVault::load(const QString& name)
{
    if (std::optional<QByteArray> kept = m_files.load(name)) {
        moveIntoKeyring(name, *kept);
        return kept;
    }
    const std::shared_ptr<Shared> shared = m_shared;
    std::optional<std::optional<QByteArray>> answer = within<std::optional<QByteArray>>(m_patienceMs, [shared, name] {
        const std::lock_guard lock(shared->calls);
        return shared->keyring->load(name);
    });
    return answer ? std::move(*answer) : std::nullopt;
}

bool SecretServiceVault::store(const QString& name, const QByteArray& secret)
{
    // One buffer, owned by the call that may outlive this one: the thread
    // wipes it once the keyring has it.
    const auto bytes = std::make_shared<QByteArray>(secret);
    const std::shared_ptr<Shared> shared = m_shared;
    const std::optional<bool> kept = within<bool>(m_patienceMs, [shared, name, bytes] {
        const std::lock_guard lock(shared->calls);
        const bool stored = shared->keyring->store(name, *bytes);
        bytes->fill('\0');
        return stored;
    });
    if (kept.value_or(false)) {
        m_files.remove(name); // an older copy from a session without a keyring
        return true;
    }
    return m_files.store(name, secret);
}

// The file is removed only while it still holds the secret moved: a newer
// one written meanwhile stays.
void SecretServiceVault::moveIntoKeyring(const QString& name, const QByteArray& secret)
{
    {
        const std::lock_guard lock(m_shared->moving);
        if (m_shared->movingNames.contains(name))
            return;
        m_shared->movingNames.insert(name);
    }
    std::thread([shared = m_shared, files = m_files, name, bytes = secret]() mutable {
        bool moved = false;
        {
            const std::lock_guard lock(shared->calls);
            moved = shared->keyring->store(name, bytes);
        }
        std::optional<QByteArray> inFile = files.load(name);
        if (moved && inFile == bytes)
            files.remove(name);
        bytes.fill('\0');
        if (inFile)
            inFile->fill('\0');
        const std::lock_guard lock(shared->moving);
        shared->movingNames.remove(name);
    }).detach();
}

QString SecretServiceVault::placeOf(const QString& name)
{
    if (m_files.holds(name))
        return m_files.placeOf(name)
               + QStringLiteral(" (kein Schlüsselbund hat geantwortet; sobald einer antwortet, kommt der Schlüssel "
                                "dorthin und die Datei wird gelöscht)");
    return m_shared->keyring->placeOf(name);
}
