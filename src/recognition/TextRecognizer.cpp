#include "TextRecognizer.h"

#include "GrayImage.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include <omp.h>

namespace {

const QString english = QStringLiteral("eng");

qint64 threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Asked by Tesseract between words whether to give up.
struct Limit {
    const std::atomic_bool* stop;
    qint64 startMs;
    bool overTime = false;

    static bool cancel(void* self, int /*words*/)
    {
        auto* limit = static_cast<Limit*>(self);
        if (limit->stop->load())
            return true;
        limit->overTime = threadCpuMs() - limit->startMs > TextRecognizer::cpuLimitMs;
        return limit->overTime;
    }
};

// A word worth keeping holds a letter or a digit.
bool hasLetterOrDigit(const QString& word)
{
    return std::any_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

TextRecognizer::TextRecognizer(const QStringList& languages)
    : m_api(std::make_unique<tesseract::TessBaseAPI>())
{
    // Tesseract would spread a look over several threads; one is enough
    // for work that waits for idle time anyway.
    omp_set_max_active_levels(0);
    // English is there in every installation; it tells which others are.
    if (m_api->Init(nullptr, english.toLatin1().constData(), tesseract::OEM_LSTM_ONLY) != 0)
        return;
    std::vector<std::string> available;
    m_api->GetAvailableLanguagesAsVector(&available);
    QStringList chosen;
    for (const QString& language : languages) {
        if (language != english && !chosen.contains(language)
            && std::find(available.cbegin(), available.cend(), language.toStdString()) != available.cend())
            chosen.append(language);
    }
    chosen.append(english);
    m_languages = chosen.join(u'+');
    if (chosen.size() > 1 && m_api->Init(nullptr, m_languages.toLatin1().constData(), tesseract::OEM_LSTM_ONLY) != 0) {
        m_languages = english;
        if (m_api->Init(nullptr, english.toLatin1().constData(), tesseract::OEM_LSTM_ONLY) != 0)
            return;
    }
    // Tesseract's remarks about each image are of no use to anyone here.
    m_api->SetVariable("debug_file", "/dev/null");
    m_ready = true;
}

TextRecognizer::~TextRecognizer()
{
    m_api->End();
}

std::optional<QString> TextRecognizer::recognize(const QByteArray& png, const std::atomic_bool& stop)
{
    if (!m_ready)
        return QString();
    QString text;
    {
        const std::optional<GrayImage> image = GrayImage::fromPng(png, maxPixels);
        if (!image || image->width() < minWidth || image->height() < minHeight)
            return QString();
        m_api->SetImage(reinterpret_cast<const unsigned char*>(image->pixels().constData()), image->width(),
                        image->height(), 1, image->width());
    }
    m_api->SetSourceResolution(96);
    Limit limit{&stop, threadCpuMs()};
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = &Limit::cancel;
    monitor.cancel_this = &limit;
    const bool finished = m_api->Recognize(&monitor) == 0 && !stop.load() && !limit.overTime;
    if (finished)
        text = wordsFound();
    // Frees the image and everything found in it.
    m_api->Clear();
    if (stop.load())
        return std::nullopt;
    return text;
}

// The confident words, in reading order, a line break after each line.
QString TextRecognizer::wordsFound() const
{
    QString text;
    std::unique_ptr<tesseract::ResultIterator> it(m_api->GetIterator());
    if (!it)
        return text;
    QString line;
    do {
        const std::unique_ptr<char[]> utf8(it->GetUTF8Text(tesseract::RIL_WORD));
        if (utf8 && it->Confidence(tesseract::RIL_WORD) >= minConfidence) {
            const QString word = QString::fromUtf8(utf8.get()).trimmed();
            if (hasLetterOrDigit(word)) {
                if (!line.isEmpty())
                    line += u' ';
                line += word;
            }
        }
        if (it->IsAtFinalElement(tesseract::RIL_TEXTLINE, tesseract::RIL_WORD) && !line.isEmpty()) {
            if (!text.isEmpty())
                text += u'\n';
            text += line;
            line.clear();
        }
    } while (it->Next(tesseract::RIL_WORD));
    if (!line.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + line;
    return text;
}

QStringList TextRecognizer::languagesFor(const QLocale& locale)
{
    QStringList languages;
    if (locale.language() != QLocale::C && locale.language() != QLocale::AnyLanguage) {
        const QString code = QLocale::languageToCode(locale.language(), QLocale::ISO639Part2T);
        if (!code.isEmpty() && code != english)
            languages.append(code);
    }
    languages.append(english);
    return languages;
}
