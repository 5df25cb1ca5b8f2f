#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The texts skipped because a password manager marked them concealed or
// transient, known again when they come back without their marker: when
// their program quits, GNOME's compositor and X11 clipboard daemons offer
// the same text once more, unmarked. Only keyed digests are kept, in memory
// and for this run; the key is made at random at the start and never leaves
// the process.
class SkippedContent {
public:
    // The most digests kept; the oldest gives way.
    static constexpr int capacity = 256;

    SkippedContent();

    void remember(const QString& text);
    bool contains(const QString& text) const;

private:
    QByteArray digest(const QString& text) const;

    QByteArray m_key;
    QList<QByteArray> m_digests; // oldest first
};
