#pragma once

#include "ClipStore.h"
#include "DeviceFolder.h"
#include "FolderMirror.h"
#include "SealedLine.h"
#include "SyncKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

// One computer taking part in mirroring: its own store in `storeFolder` and
// a folder mirror over `syncFolder`. The mirror's timers are slowed down so
// that tests decide when to export and import; the events it raised are
// kept in order.
struct MirrorComputer {
    struct Event {
        bool finished;
        bool succeeded;
        std::optional<QString> error;
    };

    MirrorComputer(const QString& storeFolder, const QString& syncFolder, FolderMirror::Options options = quiet(),
                   std::shared_ptr<const SyncKey> key = testKey())
        : store(std::make_unique<ClipStore>(std::nullopt, storeFolder))
        , key(std::move(key))
    {
        attach(syncFolder, options);
    }

    // The key of the password "test password", hashed with the lowest
    // limits so that tests stay fast; the same in every test.
    static std::shared_ptr<const SyncKey> testKey()
    {
        static const std::shared_ptr<const SyncKey> key = keyFor("test password");
        return key;
    }
    static std::shared_ptr<const SyncKey> keyFor(const char* password)
    {
        return SyncKey::derive(password, QByteArray("paxlet test salt"), SyncKey::Limits::lowest());
    }

    static FolderMirror::Options quiet()
    {
        FolderMirror::Options options;
        options.rescanMs = 3600 * 1000;
        options.debounceMs = 3600 * 1000;
        options.blobGraceMs = 0;
        return options;
    }

    static constexpr char containerId[] = "org.paxlet.Test";

    void attach(const QString& syncFolder, FolderMirror::Options options = quiet())
    {
        mirror = std::make_unique<FolderMirror>(*store, syncFolder, QString::fromLatin1(containerId), key, options);
        QObject::connect(mirror.get(), &Mirror::mirroringEvent,
                         [this](bool finished, bool succeeded, const std::optional<QString>& error) {
                             events.append({finished, succeeded, error});
                         });
        QObject::connect(mirror.get(), &Mirror::remoteChange, [this] { ++remoteChanges; });
    }

    // Waits until no batch runs.
    void settle()
    {
        events.append(std::exchange(laterEvents, {}));
        while (mirror->isImporting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }

    // Lets the batches that timers start at once (the first run, a batch
    // following another) run to their end, so that none is still reading
    // when the test changes the folder.
    void finishPending()
    {
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
            settle();
        }
    }

    // Imports one batch and waits until it is in the store. A batch that
    // runs already (started by a timer) ends first: it may have read the
    // folder before the test changed it.
    void importNow()
    {
        settle();
        bool finished = false;
        qsizetype ownEvents = -1;
        const QMetaObject::Connection done = QObject::connect(mirror.get(), &FolderMirror::importFinished, [&] {
            if (!finished)
                ownEvents = events.size();
            finished = true;
        });
        mirror->importNow();
        while (!finished && mirror->isImporting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QObject::disconnect(done);
        if (ownEvents >= 0) {
            laterEvents = events.mid(ownEvents);
            events.resize(ownEvents);
        }
    }

    QString deviceFolder() const { return QDir(mirror->containerPath()).filePath(store->deviceId()); }

    // The record lines of this computer's own snapshots and journals, opened
    // with its key; lines that do not open are left out.
    QByteArray openedLines() const
    {
        QByteArray all;
        for (const QString& name : QDir(deviceFolder()).entryList(QDir::Files)) {
            if (!DeviceFolder::generationFile(name))
                continue;
            QFile file(QDir(deviceFolder()).filePath(name));
            file.open(QIODevice::ReadOnly);
            qint64 offset = 0;
            for (const QByteArray& line : file.readAll().split('\n')) {
                all += SealedLine::open(*key, store->deviceId(), name, offset, line).line + '\n';
                offset += line.size() + 1;
            }
        }
        return all;
    }

    // Every clip and board with every stored property, one per line in list
    // order, to compare two computers' stores.
    std::string contents() const
    {
        QStringList lines;
        for (const BoardRef& board : store->pinboards())
            lines.append(QStringLiteral("board %1 %2 %3 %4")
                             .arg(board->id().toString(), board->name(), board->colorHex())
                             .arg(board->createdAt().toMSecsSinceEpoch()));
        for (const ClipRef& clip : store->allItems()) {
            const auto bytes = [](const std::optional<QByteArray>& data) {
                return data ? QString::fromLatin1(data->toBase64()) : QStringLiteral("-");
            };
            lines.append(QStringList{QStringLiteral("clip"), clip->id().toString(),
                                     QString::number(clip->createdAtMs()), clip->kindRaw(),
                                     clip->text().value_or(QStringLiteral("<none>")), bytes(clip->rtfData()),
                                     bytes(clip->htmlData()),
                                     bytes(clip->imageData()), QString::number(clip->imageWidth()),
                                     QString::number(clip->imageHeight()), clip->filePaths().join(u','),
                                     clip->sourceBundleID().value_or(QStringLiteral("<none>")),
                                     clip->sourceAppName().value_or(QStringLiteral("<none>")), clip->contentHash(),
                                     clip->pinboard() ? clip->pinboard()->name() : QStringLiteral("<unpinned>")}
                             .join(u'|'));
        }
        return lines.join(u'\n').toStdString();
    }

    QStringList texts() const
    {
        QStringList result;
        for (const ClipRef& clip : store->allItems())
            result.append(clip->text().value_or(QString()));
        return result;
    }

    std::optional<QString> lastError() const
    {
        for (auto it = events.crbegin(); it != events.crend(); ++it) {
            if (it->finished)
                return it->error;
        }
        return std::nullopt;
    }

    std::unique_ptr<ClipStore> store;
    std::shared_ptr<const SyncKey> key;
    std::unique_ptr<FolderMirror> mirror;
    QList<Event> events;
    // Events of a batch that followed the one importNow() waited for and
    // ended in the same turn of the event loop, which depends on timing:
    // kept back until the next wait, so that tests see the events of the
    // batch they asked for last.
    QList<Event> laterEvents;
    int remoteChanges = 0;
};
