#include "CanberraSoundPlayer.h"

#include <canberra.h>

CanberraSoundPlayer::CanberraSoundPlayer() = default;

CanberraSoundPlayer::~CanberraSoundPlayer()
{
    if (m_context)
        ca_context_destroy(m_context);
}

QString CanberraSoundPlayer::eventId(const QString& name)
{
    if (name == QLatin1String("Tink"))
        return QStringLiteral("message-new-instant");
    if (name == QLatin1String("Pop"))
        return QStringLiteral("complete");
    return {};
}

void CanberraSoundPlayer::play(const QString& name)
{
    const QByteArray id = eventId(name).toUtf8();
    if (id.isEmpty() || !open())
        return;
    ca_context_play(m_context, 0, CA_PROP_EVENT_ID, id.constData(), CA_PROP_EVENT_DESCRIPTION,
                    name.toUtf8().constData(), nullptr);
}

bool CanberraSoundPlayer::open()
{
    if (m_context || m_failed)
        return m_context != nullptr;
    ca_context* context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS) {
        m_failed = true;
        return false;
    }
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Paxlet", CA_PROP_APPLICATION_ID,
                            PAXLET_APP_ID, nullptr);
    if (ca_context_open(context) != CA_SUCCESS) {
        ca_context_destroy(context);
        m_failed = true;
        return false;
    }
    m_context = context;
    return true;
}
