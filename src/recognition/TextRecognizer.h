#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>

namespace tesseract {
class TessBaseAPI;
}

// Finds the text shown in an image with Tesseract. One instance serves one
// thread; it holds the language models (some tens of megabytes) and frees
// what an image needed before the next one.
//
// What is looked at is bounded: an image is shrunk to at most maxPixels
// pixels, one smaller than minWidth × minHeight is not looked at, and a look
// that takes more than cpuLimitMs of processor time is given up. Only words
// recognised with at least minConfidence percent are kept, so a photo
// without writing gives no text rather than a few stray letters.
class TextRecognizer {
public:
    static constexpr qint64 maxPixels = 4'000'000;
    static constexpr int minWidth = 32;
    static constexpr int minHeight = 16;
    static constexpr int cpuLimitMs = 30'000;
    static constexpr int minConfidence = 60;

    // `languages` in Tesseract's names ("deu"); those without installed
    // data are left out, English is always added.
    explicit TextRecognizer(const QStringList& languages);
    ~TextRecognizer();
    TextRecognizer(const TextRecognizer&) = delete;
    TextRecognizer& operator=(const TextRecognizer&) = delete;

    // Whether a language model could be loaded; without one nothing is found.
    bool isReady() const { return m_ready; }
    // The languages in use, joined by "+" as Tesseract names them.
    const QString& languages() const { return m_languages; }

    // The text in the PNG image `png`, one line per line found; empty when
    // there is none or the image was not looked at (too small, too large,
    // not a PNG, over the time limit). None when `stop` was set meanwhile:
    // the image was not looked at to the end and may be tried again.
    std::optional<QString> recognize(const QByteArray& png, const std::atomic_bool& stop);

    // The languages to recognise for `locale`: its language where Tesseract
    // has a name for it, then English.
    static QStringList languagesFor(const QLocale& locale);

private:
    QString wordsFound() const;

    std::unique_ptr<tesseract::TessBaseAPI> m_api;
    QString m_languages;
    bool m_ready = false;
};
