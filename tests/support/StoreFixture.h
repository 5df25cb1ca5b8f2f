#pragma once

#include "SystemLog.h"
#include "ClipStore.h"
#include "Clock.h"
#include "ContentHash.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A store in a temporary folder, a clock the test sets, and the log lines
// the store writes.
class StoreFixture : public ::testing::Test {
public:
    static ClipRef textClip(const QString& text, const std::optional<QString>& bundleID = std::nullopt,
                            const std::optional<QString>& appName = std::nullopt)
    {
        ClipItem::Content content;
        content.text = text;
        content.sourceBundleID = bundleID;
        content.sourceAppName = appName;
        content.contentHash = ContentHash::compute(QStringLiteral("text"), text.toUtf8());
        return std::make_shared<ClipItem>(content);
    }

    // Every clip's text, newest first.
    static QStringList textsOf(ClipStore& clips)
    {
        QStringList result;
        for (const ClipRef& clip : clips.allItems())
            result.append(clip->text().value_or(QString()));
        return result;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        now = QDateTime(QDate(2026, 3, 15), QTime(12, 0), Qt::UTC);
        Clock::setOverride([this] { return now; });
        SystemLog::setSink([this](const QString& line) { logLines.append(line); });
        reopen();
    }

    void TearDown() override
    {
        store.reset();
        Clock::setOverride({});
        SystemLog::setSink({});
    }

    void reopen()
    {
        store.reset();
        store = std::make_unique<ClipStore>(std::nullopt, folder.path());
    }

    QString storePath() const { return folder.filePath(QStringLiteral("Paxlet.store")); }

    // Adds a text clip captured `secondsAgo` before now.
    ClipRef addText(const QString& text, qint64 secondsAgo = 0)
    {
        const QDateTime saved = now;
        now = now.addSecs(-secondsAgo);
        ClipRef clip = textClip(text);
        store->add(clip);
        now = saved;
        return clip;
    }

    QStringList texts() { return textsOf(*store); }


    QTemporaryDir folder;
    QDateTime now;
    QStringList logLines;
    std::unique_ptr<ClipStore> store;
};
