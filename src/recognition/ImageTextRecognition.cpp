#include "ImageTextRecognition.h"

#include "ClipStore.h"
#include "TextRecognizer.h"

#include <utility>

ImageTextRecognition::ImageTextRecognition(ClipStore& store, const QStringList& languages, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_languages(languages)
    , m_worker(new QObject)
{
    m_thread.setObjectName(QStringLiteral("Texterkennung"));
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_lookAgain.setSingleShot(true);
    m_lookAgain.setInterval(0);
    connect(&m_lookAgain, &QTimer::timeout, this, &ImageTextRecognition::next);
    // A new clip, one from another computer, or a clip whose image changed.
    connect(&m_store, &ClipStore::clipStoreChanged, this, &ImageTextRecognition::lookAgain);
}

ImageTextRecognition::~ImageTextRecognition()
{
    m_stop = true;
    m_thread.quit();
    m_thread.wait();
    m_recognizer.reset();
}

void ImageTextRecognition::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (!on) {
        m_stop = true;
        m_lookAgain.stop();
        releaseModels();
        return;
    }
    if (!m_thread.isRunning())
        m_thread.start(QThread::IdlePriority);
    // An image given up when turned off reports back first.
    if (!m_current) {
        m_stop = false;
        lookAgain();
    }
}

void ImageTextRecognition::lookAgain()
{
    if (m_enabled && !m_current)
        m_lookAgain.start();
}

void ImageTextRecognition::next()
{
    if (!m_enabled || m_current)
        return;
    m_current = nextUntried();
    if (!m_current) {
        releaseModels();
        emit caughtUp();
        return;
    }
    m_currentHash = m_current->contentHash();
    const QByteArray png = m_current->imageData().value_or(QByteArray());
    QMetaObject::invokeMethod(m_worker, [this, png] {
        if (!m_recognizer)
            m_recognizer = std::make_unique<TextRecognizer>(m_languages);
        const std::optional<QString> text = m_recognizer->recognize(png, m_stop);
        QMetaObject::invokeMethod(this, [this, text] { finished(text); });
    });
}

void ImageTextRecognition::finished(const std::optional<QString>& text)
{
    const ClipRef item = std::exchange(m_current, nullptr);
    m_stop = !m_enabled;
    // A clip whose image changed meanwhile is looked at again.
    if (text && item->contentHash() == m_currentHash) {
        m_store.recordRecognition(item, text);
        emit recorded(item->id());
    }
    lookAgain();
}

// The language models are not held while there is nothing to do; they go
// once the image being looked at is done.
void ImageTextRecognition::releaseModels()
{
    QMetaObject::invokeMethod(m_worker, [this] { m_recognizer.reset(); });
}

ClipRef ImageTextRecognition::nextUntried() const
{
    // Runs after every change of the store: the cheap tests first.
    const QList<ClipRef> items = m_store.allItems();
    for (const ClipRef& item : items) {
        if (item->recognition() == ClipItem::Recognition::untried && item->hasImageData()
            && item->kind() == ClipKind::image)
            return item;
    }
    return nullptr;
}
