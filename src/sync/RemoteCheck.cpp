#include "RemoteCheck.h"

#include "ClipKind.h"
#include "ContentHash.h"

#include <QUrl>


#include <algorithm>

namespace {

bool isWebAddress(const QString& text)
{
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); }))
        return false;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

// The bytes a clip's content hash is taken over.
QByteArray hashedBytes(const ClipItem& clip, ClipKind kind)
{
    if (kind == ClipKind::image)
        return clip.imageData().value_or(QByteArray());
    return clip.text().value_or(QString()).toUtf8();
}

bool admitClip(ClipItem& clip)
{
    const std::optional<ClipKind> kind = ClipKinds::fromRawValue(clip.kindRaw());
    if (!kind)
        return false;
    const QString expected = ContentHash::compute(clip.kindRaw(), hashedBytes(clip, *kind));
    if (clip.contentHash() != expected) {
        if (*kind != ClipKind::link && *kind != ClipKind::color)
            return false;
        clip.setContentHash(expected);
    }
    if (*kind == ClipKind::link && !isWebAddress(clip.text().value_or(QString()))) {
        clip.setKindRaw(ClipKinds::rawValue(ClipKind::text));
        clip.setContentHash(ContentHash::compute(clip.kindRaw(), hashedBytes(clip, ClipKind::text)));
    }
    return true;
}

} // namespace

namespace RemoteCheck {

bool admit(RemoteChange& change)
{
    return !change.clip || admitClip(*change.clip);
}

} // namespace RemoteCheck
