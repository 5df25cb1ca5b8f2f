#include "PasteService.h"

#include "HelpBook.h"
#include "ImageTranscoding.h"
#include "KeyboardSynth.h"
#include "Pasteboard.h"
#include "ClipItem.h"
#include "FrontmostAppLookup.h"

#include <QSet>

namespace {

// Identifiers (desktop-entry ids, window classes, Wayland app ids) in lower
// case, for terminals installed without a desktop entry that says so.
const QSet<QString>& selectionTerminals()
{
    static const QSet<QString> ids{"xterm", "uxterm", "debian-xterm", "debian-uxterm", "urxvt",
                                   "urxvtc", "rxvt", "rxvt-unicode", "urxvt-tabbed"};
    return ids;
}

const QSet<QString>& clipboardTerminals()
{
    static const QSet<QString> ids{"konsole", "org.kde.konsole", "gnome-terminal", "gnome-terminal-server",
                                   "org.gnome.terminal", "org.gnome.console", "kgx", "kitty", "foot", "footclient",
                                   "alacritty", "xfce4-terminal", "terminator", "tilix", "com.gexperts.tilix",
                                   "lxterminal", "qterminal", "mate-terminal", "st", "st-256color",
                                   "org.wezfurlong.wezterm", "terminology", "sakura", "yakuake", "guake", "tilda",
                                   "io.elementary.terminal", "deepin-terminal", "x-terminal-emulator"};
    return ids;
}

// What the clip is as plain text: the paths of files, one per line; none
// for an image.
std::optional<QString> plainTextOf(const ClipItem& item)
{
    switch (item.kind()) {
    case ClipKind::image:
        return std::nullopt;
    case ClipKind::file:
        return item.filePaths().join(u'\n');
    case ClipKind::text:
    case ClipKind::link:
    case ClipKind::color:
        break;
    }
    return item.text().value_or(QString());
}

} // namespace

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
            m_pasteboard.setString(*plainTextOf(item));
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
            if (const std::optional<QByteArray> html = item.htmlData())
                entry.setData(*html, PasteboardType::html);
        }
        entry.setString(*plainTextOf(item));
        m_pasteboard.writeObjects(entry);
        return;
    }
    }
}

PasteService::PasteKeys PasteService::pasteKeys(const std::optional<RunningApp>& target)
{
    if (!target)
        return PasteKeys::controlV;
    const QString id = target->bundleID.value_or(QString()).toLower();
    if (selectionTerminals().contains(id))
        return PasteKeys::shiftInsert;
    if (target->terminal || clipboardTerminals().contains(id))
        return PasteKeys::controlShiftV;
    return PasteKeys::controlV;
}

bool PasteService::writeSelection(const ClipItem& item) const
{
    const std::optional<QString> text = plainTextOf(item);
    return text && m_pasteboard.setSelectionString(*text);
}

void PasteService::sendPasteKeystroke(PasteKeys keys) const
{
    QKeyCombination paste = Qt::ControlModifier | Qt::Key_V;
    if (keys == PasteKeys::controlShiftV)
        paste = Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_V;
    else if (keys == PasteKeys::shiftInsert)
        paste = Qt::ShiftModifier | Qt::Key_Insert;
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

bool PasteService::canAskAgain() const
{
    return m_keyboard.canAskAgain();
}

void PasteService::askAgain() const
{
    m_keyboard.askAgain();
}

QString PasteService::unavailableReason() const
{
    return m_keyboard.unavailableReason();
}

void PasteService::openAccessibilitySettings() const
{
    HelpBook::open(HelpBook::Page::settingsPasting, m_browser);
}
