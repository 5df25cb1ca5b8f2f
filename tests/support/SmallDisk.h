#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>

// A small tmpfs of its own, which a test fills to the last byte and frees
// again. Mounting needs root; without it `mounted()` is false and the test
// skips.
class SmallDisk {
public:
    explicit SmallDisk(int kibibytes = 2048)
    {
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0700";
        m_mounted = m_dir.isValid() && ::geteuid() == 0
                    && ::mount("paxlet-test", m_dir.path().toLocal8Bit().constData(), "tmpfs", 0, options.constData())
                           == 0;
    }

    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_dir.path().toLocal8Bit().constData(), MNT_DETACH);
    }

    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Writes a filler file until the disk has no byte left.
    void fill()
    {
        QFile filler(filePath(QStringLiteral("filler")));
        filler.open(QIODevice::Append);
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        // The last partial block, one byte at a time.
        while (filler.write("x", 1) == 1 && filler.flush()) {
        }
    }

    void free() { QFile::remove(filePath(QStringLiteral("filler"))); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
