#include "SwayFrontmostAppLookup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QtEndian>

namespace {

constexpr int answerWaitMs = 250;
// The largest tree accepted; a desktop's is some kilobytes.
constexpr quint32 maxTreeBytes = 16 * 1024 * 1024;
const QByteArray magic("i3-ipc");
constexpr quint32 getTree = 4;
constexpr int headerBytes = 14; // magic, length, type

QString socketPath()
{
    return qEnvironmentVariable("SWAYSOCK");
}

std::optional<QJsonObject> findFocused(const QJsonObject& node, int depth)
{
    if (node.value(QLatin1String("focused")).toBool())
        return node;
    // Outputs, workspaces and containers nest a few levels; a deeper tree
    // is no answer of sway's.
    if (depth > 64)
        return std::nullopt;
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray()) {
            if (std::optional<QJsonObject> found = findFocused(child.toObject(), depth + 1))
                return found;
        }
    }
    return std::nullopt;
}

} // namespace

bool SwayFrontmostAppLookup::available()
{
    return !socketPath().isEmpty();
}

std::optional<RunningApp> SwayFrontmostAppLookup::frontmostApplication()
{
    const std::optional<WindowIdentity> window = focusedWindow(tree());
    if (!window)
        return std::nullopt;
    return m_resolver.resolve(*window);
}

std::optional<WindowIdentity> SwayFrontmostAppLookup::focusedWindow(const QByteArray& tree)
{
    const std::optional<QJsonObject> focused = findFocused(QJsonDocument::fromJson(tree).object(), 0);
    if (!focused)
        return std::nullopt;
    WindowIdentity window;
    const QJsonObject x11 = focused->value(QLatin1String("window_properties")).toObject();
    window.wmClass = focused->value(QLatin1String("app_id")).toString();
    if (window.wmClass.isEmpty()) {
        window.wmClass = x11.value(QLatin1String("class")).toString();
        window.wmInstance = x11.value(QLatin1String("instance")).toString();
    }
    window.pid = quint32(focused->value(QLatin1String("pid")).toInteger());
    // Workspaces and outputs take the focus when they are empty.
    if (window.wmClass.isEmpty() && window.pid == 0)
        return std::nullopt;
    return window;
}

QByteArray SwayFrontmostAppLookup::tree() const
{
    QDeadlineTimer deadline(answerWaitMs);
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return {};
    QByteArray request = magic;
    request.append(headerBytes - magic.size(), '\0');
    qToLittleEndian<quint32>(getTree, request.data() + magic.size() + 4);
    socket.write(request);

    const auto readUpTo = [&](qsizetype bytes) {
        QByteArray answer;
        while (answer.size() < bytes) {
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
                break;
            answer += socket.read(bytes - answer.size());
        }
        return answer;
    };
    const QByteArray header = readUpTo(headerBytes);
    if (header.size() < headerBytes || !header.startsWith(magic))
        return {};
    const quint32 length = qFromLittleEndian<quint32>(header.constData() + magic.size());
    if (length > maxTreeBytes)
        return {};
    return readUpTo(length);
}
