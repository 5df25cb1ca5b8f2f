#pragma once

#include "SystemLog.h"
#include "Clock.h"
#include "DeviceFolder.h"
#include "support/MirrorComputer.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Two computers in one process, each with its own store and mirror, sharing
// one sync folder; a clock the test sets and the log lines written.
class MirrorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(syncFolder());
        now = QDateTime(QDate(2026, 3, 15), QTime(12, 0), Qt::UTC);
        Clock::setOverride([this] { return now; });
        SystemLog::setSink([this](const QString& line) { logLines.append(line); });
    }

    void TearDown() override
    {
        a.reset();
        b.reset();
        Clock::setOverride({});
        SystemLog::setSink({});
    }

    QString syncFolder() const { return root.filePath(QStringLiteral("Sync")); }

    std::unique_ptr<MirrorComputer> open(const QString& name, FolderMirror::Options options = MirrorComputer::quiet())
    {
        return std::make_unique<MirrorComputer>(root.filePath(name), syncFolder(), options);
    }

    // `a` reads what `b` writes; `b` writes only when a test says so, so
    // that whatever a test adds to its files stays there until then, and
    // never compacts them.
    void openReaderAndQuietWriter()
    {
        a = open(QStringLiteral("local"));
        FolderMirror::Options noCompaction = MirrorComputer::quiet();
        noCompaction.compactBytes = 64 * 1024 * 1024;
        b = open(QStringLiteral("remote"), noCompaction);
        QObject::disconnect(b->store.get(), &ClipStore::localChangesCommitted, nullptr, nullptr);
    }

    DeviceFolder writerFolder() const { return DeviceFolder(b->mirror->containerPath(), b->store->deviceId()); }
    QString writerJournal() const { return writerFolder().journalPath(writerFolder().generation()); }

    QTemporaryDir root;
    QDateTime now;
    QStringList logLines;
    std::unique_ptr<MirrorComputer> a;
    std::unique_ptr<MirrorComputer> b;
};
