#pragma once

#include "ClipItem.h"

#include <QObject>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

class ClipStore;
class TextRecognizer;

// Recognises the text in the store's image clips, newest first, one image at
// a time, on a thread of its own at idle priority: a new image is looked at
// after it was stored, and images stored before (or mirrored from another
// computer) are caught up in the background. What was found is kept with the
// clip (ClipStore::recordRecognition); an image is looked at once, also when
// nothing is found or it was given up. Capture, the panel and search never
// wait for it: the main thread only picks the next image and reads its bytes.
// The language models are loaded for the first image and let go again once
// every image has been looked at.
class ImageTextRecognition : public QObject {
    Q_OBJECT

public:
    // `languages` as TextRecognizer takes them. Does nothing until enabled.
    ImageTextRecognition(ClipStore& store, const QStringList& languages, QObject* parent = nullptr);
    // Gives up the image being looked at and waits for the thread to end.
    ~ImageTextRecognition() override;

    bool isEnabled() const { return m_enabled; }
    // Off gives up the image being looked at (it is looked at again when
    // turned on) and frees the language models; nothing found is removed.
    void setEnabled(bool on);

signals:
    // What was found in the image of the clip with `id` was kept.
    void recorded(const QUuid& id);
    // Every image clip of the store has been looked at.
    void caughtUp();

private:
    void lookAgain();
    void next();
    void finished(const std::optional<QString>& text);
    void releaseModels();
    ClipRef nextUntried() const;

    ClipStore& m_store;
    const QStringList m_languages;
    QThread m_thread;
    QObject* m_worker; // lives on m_thread
    std::unique_ptr<TextRecognizer> m_recognizer; // used on m_thread only
    std::atomic_bool m_stop = false;
    bool m_enabled = false;
    ClipRef m_current; // being looked at
    QString m_currentHash;
    QTimer m_lookAgain;
};
