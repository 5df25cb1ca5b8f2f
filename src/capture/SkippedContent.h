#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The texts skipped because a password manager marked them concealed or
// transient, known again when they come back without their marker: when
// their program quits, GNOME's compositor and X11 clipboard daemons offer
// the same text once more, unmarked. Only keyed digests (and the texts'
// lengths, so that other texts are not hashed) are kept, in memory and for
// this run; the key is made at random at the start and never leaves the
// process.
class SkippedContent {
public:
    // The most texts kept; the oldest gives way.
    static constexpr int capacity = 256;

    SkippedContent();

    void remember(const QString& text);
    bool contains(const QString& text) const;

private:
    struct Known {
        qsizetype length;
        QByteArray digest;
        bool operator==(const Known&) const = default;
    };

    Known known(const QString& text) const;

    QByteArray m_key;
    QList<Known> m_known; // oldest first
};
