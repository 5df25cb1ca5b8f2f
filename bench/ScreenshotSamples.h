#pragma once

#include "support/RenderedText.h"

#include <QRandomGenerator>
#include <QStringList>

// Screenshots as people copy them: a full-HD window with a column of short
// entries at the left and lines of German running text beside it, different
// for each `seed`; the first line names invoice `seed`.
inline QByteArray fullHdScreenshot(int seed)
{
    static const QStringList words{
        "Rechnung", "Betrag",    "Kunde",   "Zahlung",   "bitte",   "Fehler", "Datei",   "konnte",  "nicht",
        "gespeichert", "werden", "Termin",  "morgen",    "Besprechung", "Projekt", "Bericht", "Anhang", "senden",
        "Server",   "Verbindung", "getrennt", "Einstellungen", "Benutzer", "Passwort", "ändern", "Übersicht",
        "Straße",   "München",   "Lieferung", "Bestellung", "Woche", "neu", "öffnen", "schließen", "und", "der"};
    QRandomGenerator random(quint32(seed) + 1);
    QStringList lines{QStringLiteral("Rechnung %1 vom 12. März 2026").arg(4700 + seed)};
    for (int i = 0; i < 30; ++i) {
        QStringList line;
        const int count = 4 + int(random.bounded(8));
        for (int w = 0; w < count; ++w)
            line.append(words[int(random.bounded(qsizetype(words.size())))]);
        lines.append(line.join(u' '));
    }
    return RenderedText::screenshot(lines, {1920, 1080}, 15);
}
