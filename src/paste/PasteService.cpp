#include "PasteService.h"

#include "HelpBook.h"
#include "ImageTranscoding.h"
#include "KeyboardSynth.h"
#include "Pasteboard.h"
#include "ClipItem.h"

PasteService::PasteService(Pasteboard& pasteboard, KeyboardSynth& keyboard, UrlOpener& browser)
    : m_pasteboard(pasteboard)
    , m_keyboard(keyboard)
    , m_browser(browser)
{
}

void PasteService::write(const ClipItem& item, bool plainText) const
{
    m_pasteboard.clearContents();
    switch (item.kind()) {
    case ClipKind::image: {
        const std::optional<QByteArray> png = item.imageData();
        if (!png)
            return;
        PasteboardItem entry;
        entry.setData(*png, PasteboardType::png);
        if (const std::optional<QByteArray> tiff = ImageTranscoding::transcode(*png, "TIFF"))
            entry.setData(*tiff, PasteboardType::tiff);
        m_pasteboard.writeObjects(entry);
        return;
    }
    case ClipKind::file:
        if (plainText) {
            m_pasteboard.setString(item.filePaths().join(u'\n'));
        } else if (!item.filePaths().isEmpty()) {
            m_pasteboard.writeObjects(item.fileURLs());
        }
        return;
    case ClipKind::text:
    case ClipKind::link:
    case ClipKind::color: {
        PasteboardItem entry;
        if (!plainText) {
            if (const std::optional<QByteArray> rtf = item.rtfData())
                entry.setData(*rtf, PasteboardType::rtf);
        }
        entry.setString(item.text().value_or(QString()));
        m_pasteboard.writeObjects(entry);
        return;
    }
    }
}

void PasteService::sendPasteKeystroke() const
{
    constexpr QKeyCombination paste = Qt::ControlModifier | Qt::Key_V;
    m_keyboard.postKey(paste, true);
    m_keyboard.postKey(paste, false);
}

bool PasteService::isAccessibilityTrusted() const
{
    return m_keyboard.isAvailable();
}

void PasteService::requestAccess() const
{
    m_keyboard.requestAccess();
}

QString PasteService::unavailableReason() const
{
    return m_keyboard.unavailableReason();
}

void PasteService::openAccessibilitySettings() const
{
    HelpBook::open(HelpBook::Page::settingsPasting, m_browser);
}
