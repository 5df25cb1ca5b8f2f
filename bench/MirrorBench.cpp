// Mirroring benchmarks through a shared folder (no sync engine in between).
// Run: build/bench/mirror_bench
//  - Latency: a clip saved on one computer until it is in the other's store,
//    through the folder watcher with the default options, and the work
//    alone (export plus import called directly).
//  - Import of 10,000 changes written by another computer.
//  - Journal bytes per clip.
//  - First import of 500 images of 2 MB: peak memory of the process during
//    the import and the longest time the main thread did not get to its
//    event loop (measured by a 1 ms timer), and how often it was kept from
//    it for more than 16 and 50 ms.
//  - Sealing and opening per clip: a record line of a text clip, a 2 MB
//    image blob; deriving the key from the password once.
//  - A hostile folder beside a real computer's: a snapshot of 1,000,000
//    empty lines, or one of 200 GB without a line feed (sparse, no disk
//    used). Peak memory, the longest main-thread stall, log lines written,
//    when the real computer's clip arrived, and how long destroying the
//    mirror waited for a batch being read.
// Everything in the folder is sealed; the key is derived with the lowest
// limits so that setting up stays quick (the limits do not change the cost
// of sealing).
#include "BlobFolder.h"
#include "ClipStore.h"
#include "ContentHash.h"
#include "DeviceFolder.h"
#include "FolderHandle.h"
#include "FolderMirror.h"
#include "JournalRecord.h"
#include "SealedLine.h"
#include "SyncKey.h"
#include "SystemLog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <sodium.h>

namespace {

const QString container = QStringLiteral("org.paxlet.Bench");

std::shared_ptr<const SyncKey> benchKey()
{
    static const bool started = sodium_init() >= 0;
    static const std::shared_ptr<const SyncKey> key =
        started ? SyncKey::derive("bench password", QByteArray("paxlet bench salt").left(16), SyncKey::Limits::lowest())
                : nullptr;
    return key;
}

ClipRef textClip(const QString& text)
{
    ClipItem::Content content;
    content.text = text;
    content.sourceBundleID = QStringLiteral("org.gnome.TextEditor");
    content.sourceAppName = QStringLiteral("Texteditor");
    content.contentHash = ContentHash::compute(QStringLiteral("text"), text.toUtf8());
    return std::make_shared<ClipItem>(content);
}

// Texts of 20 to 2,000 characters, as the store benchmarks use.
QString benchText(int i)
{
    const int length = 20 + (i * 7919) % 1981;
    return QString::number(i) + u' ' + QString(length, QChar(u'a' + i % 26));
}

struct Computer {
    Computer(const QString& storeFolder, const QString& syncFolder, const FolderMirror::Options& options)
        : store(std::nullopt, storeFolder)
        , mirror(store, syncFolder, container, benchKey(), options)
    {
    }
    ClipStore store;
    FolderMirror mirror;
};

// Imports and waits until every batch is in the store.
void importAll(Computer& computer)
{
    computer.mirror.importNow();
    if (!QTest::qWaitFor([&] { return !computer.mirror.isImporting(); }, 600000))
        std::fprintf(stderr, "import did not end\n");
}

FolderMirror::Options manual()
{
    FolderMirror::Options options;
    options.rescanMs = 3600 * 1000;
    options.debounceMs = 3600 * 1000;
    return options;
}

void BM_LatencyThroughWatcher(benchmark::State& state)
{
    QTemporaryDir root;
    QDir().mkpath(root.filePath(QStringLiteral("Sync")));
    FolderMirror::Options options; // as the application runs it
    Computer a(root.filePath(QStringLiteral("a")), root.filePath(QStringLiteral("Sync")), options);
    Computer b(root.filePath(QStringLiteral("b")), root.filePath(QStringLiteral("Sync")), options);
    QTest::qWait(300); // first runs, watches in place
    int i = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("latency %1").arg(++i);
        QElapsedTimer clock;
        clock.start();
        a.store.add(textClip(text));
        const bool arrived = QTest::qWaitFor(
            [&] { return !b.store.allItems().isEmpty() && b.store.allItems().first()->text() == text; }, 20000);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!arrived)
            state.SkipWithError("clip did not arrive");
    }
}

void BM_LatencyWorkOnly(benchmark::State& state)
{
    QTemporaryDir root;
    QDir().mkpath(root.filePath(QStringLiteral("Sync")));
    Computer a(root.filePath(QStringLiteral("a")), root.filePath(QStringLiteral("Sync")), manual());
    Computer b(root.filePath(QStringLiteral("b")), root.filePath(QStringLiteral("Sync")), manual());
    a.mirror.exportNow();
    importAll(b);
    int i = 0;
    for (auto _ : state) {
        a.store.add(textClip(QStringLiteral("work %1").arg(++i)));
        a.mirror.exportNow();
        importAll(b);
    }
    state.counters["clips_on_b"] = double(b.store.allItems().size());
}

// Writes another computer's folder holding `count` clip upserts, as its
// exporter would, and returns the container path.
QString writeRemoteFolder(const QString& syncFolder, int count, qint64* journalBytes)
{
    const QString containerPath = QDir(syncFolder).filePath(container);
    const QString device = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const DeviceFolder folder(containerPath, device);
    QDir().mkpath(folder.path());
    QByteArray lines;
    for (int i = 0; i < count; ++i) {
        const ClipRef clip = textClip(benchText(i));
        const LocalChange change{RecordType::clip, clip->id(), {1773576000000 + i, device}, i + 1, clip, nullptr};
        const qint64 offset = lines.size();
        lines += SealedLine::seal(*benchKey(), device, DeviceFolder::journalName(1), offset,
                                  JournalRecord::line(change, {}));
    }
    QFile(folder.snapshotPath(1)).open(QIODevice::WriteOnly);
    QFile journal(folder.journalPath(1));
    journal.open(QIODevice::WriteOnly);
    journal.write(lines);
    *journalBytes = lines.size();
    return containerPath;
}

void BM_Import(benchmark::State& state)
{
    const int count = int(state.range(0));
    QTemporaryDir root;
    const QString sync = root.filePath(QStringLiteral("Sync"));
    qint64 bytes = 0;
    writeRemoteFolder(sync, count, &bytes);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto computer = std::make_unique<Computer>(root.filePath(QStringLiteral("store%1").arg(++run)), sync, manual());
        state.ResumeTiming();
        importAll(*computer);
        state.PauseTiming();
        if (computer->store.allItems().size() != count)
            state.SkipWithError("not every change was applied");
        computer.reset();
        state.ResumeTiming();
    }
    state.counters["changes"] = count;
    state.counters["journal_MB"] = double(bytes) / 1e6;
}

// Bytes the exporter adds to the journal per clip: text clips of 20 to
// 2,000 characters, and the fixed part of a line (a one-character clip).
void BM_JournalBytesPerClip(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir root;
        QDir().mkpath(root.filePath(QStringLiteral("Sync")));
        FolderMirror::Options options = manual();
        options.compactBytes = qint64(1) << 40;
        Computer a(root.filePath(QStringLiteral("a")), root.filePath(QStringLiteral("Sync")), options);
        a.mirror.exportNow();
        const DeviceFolder folder(a.mirror.containerPath(), a.store.deviceId());
        const auto journalSize = [&] { return QFileInfo(folder.journalPath(folder.generation())).size(); };
        qint64 textBytes = 0;
        const int clips = 200;
        for (int i = 0; i < clips; ++i) {
            const QString text = benchText(i);
            textBytes += text.toUtf8().size();
            a.store.add(textClip(text));
            a.mirror.exportNow();
        }
        const qint64 mixed = journalSize();
        a.store.add(textClip(QStringLiteral("x")));
        a.mirror.exportNow();
        state.counters["bytes_per_clip"] = double(mixed) / clips;
        state.counters["text_bytes_per_clip"] = double(textBytes) / clips;
        state.counters["bytes_one_char_clip"] = double(journalSize() - mixed);
    }
}

// The peak resident memory since the last reset, from /proc.
qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// How long the main thread is kept from its event loop, measured by a 1 ms
// timer, while it runs.
class StallMeter {
public:
    StallMeter()
    {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(1);
        QObject::connect(&m_tick, &QTimer::timeout, [this] { m_gaps.push_back(m_sinceTick.restart()); });
        m_sinceTick.start();
        m_tick.start();
    }

    void report(benchmark::State& state)
    {
        m_tick.stop();
        std::sort(m_gaps.begin(), m_gaps.end());
        state.counters["longest_stall_ms"] = m_gaps.empty() ? 0.0 : double(m_gaps.back());
        state.counters["stalls_over_16ms"] = double(m_gaps.end() - std::upper_bound(m_gaps.begin(), m_gaps.end(), 16));
        state.counters["stalls_over_50ms"] = double(m_gaps.end() - std::upper_bound(m_gaps.begin(), m_gaps.end(), 50));
    }

private:
    std::vector<qint64> m_gaps;
    QElapsedTimer m_sinceTick;
    QTimer m_tick;
};

// Another computer's folder holding `count` image clips of `bytes` random
// bytes each, with their blobs, as its exporter writes them.
void writeRemoteImages(const QString& syncFolder, int count, int bytes)
{
    const QString containerPath = QDir(syncFolder).filePath(container);
    const QString device = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const DeviceFolder folder(containerPath, device);
    QDir().mkpath(folder.blobsPath());
    BlobFolder blobs(FolderHandle::openPath(folder.blobsPath()), *benchKey(), device);
    QByteArray lines;
    QByteArray image(bytes, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(image.data()), bytes / 4);
        ClipItem::Content content;
        content.kind = ClipKind::image;
        content.imageWidth = 1000;
        content.imageHeight = 500;
        content.contentHash = ContentHash::compute(QStringLiteral("image"), image);
        const auto clip = std::make_shared<ClipItem>(content);
        bool replaced = false;
        const QString blob = blobs.put(image, &replaced);
        const LocalChange change{RecordType::clip, clip->id(), {1773576000000 + i, device}, i + 1, clip, nullptr};
        const qint64 offset = lines.size();
        lines += SealedLine::seal(*benchKey(), device, DeviceFolder::snapshotName(1), offset,
                                  JournalRecord::line(change, {QString(), blob, QString()}));
    }
    QFile snapshot(folder.snapshotPath(1));
    snapshot.open(QIODevice::WriteOnly);
    snapshot.write(lines);
}

// Sealing and opening the line of one text clip of 20 to 2,000 characters.
void BM_SealLinePerClip(benchmark::State& state)
{
    const QString device = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QList<QByteArray> lines;
    for (int i = 0; i < 100; ++i) {
        const ClipRef clip = textClip(benchText(i));
        lines.append(JournalRecord::line({RecordType::clip, clip->id(), {1773576000000, device}, i, clip, nullptr}, {}));
    }
    const bool opening = state.range(0) == 1;
    QList<QByteArray> sealed;
    for (const QByteArray& line : std::as_const(lines))
        sealed.append(SealedLine::seal(*benchKey(), device, QStringLiteral("journal-1.jsonl"), 0, line).chopped(1));
    qint64 i = 0;
    qint64 sealedBytes = 0;
    for (auto _ : state) {
        const int at = int(i++ % lines.size());
        if (opening) {
            const SealedLine::Opened opened =
                SealedLine::open(*benchKey(), device, QStringLiteral("journal-1.jsonl"), 0, sealed[at]);
            benchmark::DoNotOptimize(opened.line.data());
        } else {
            const QByteArray line = SealedLine::seal(*benchKey(), device, QStringLiteral("journal-1.jsonl"), 0, lines[at]);
            sealedBytes += line.size();
            benchmark::DoNotOptimize(line.data());
        }
    }
    qint64 plainBytes = 0;
    for (const QByteArray& line : std::as_const(lines))
        plainBytes += line.size();
    state.counters["plain_bytes_per_line"] = double(plainBytes) / lines.size();
    if (!opening)
        state.counters["sealed_bytes_per_line"] = double(sealedBytes) / double(std::max<qint64>(i, 1));
}

// Sealing and opening an image blob of 2 MB (with its keyed name).
void BM_SealBlobPerImage(benchmark::State& state)
{
    QByteArray image(2 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(image.data()), image.size() / 4);
    const bool opening = state.range(0) == 1;
    const QByteArray sealed = benchKey()->seal(image, "blob");
    for (auto _ : state) {
        if (opening) {
            const std::optional<QByteArray> opened = benchKey()->open(sealed, "blob");
            benchmark::DoNotOptimize(benchKey()->blobName(*opened));
        } else {
            benchmark::DoNotOptimize(benchKey()->blobName(image));
            benchmark::DoNotOptimize(benchKey()->seal(image, "blob").data());
        }
    }
    state.SetBytesProcessed(state.iterations() * image.size());
}

// Argon2id with the limits the application uses (moderate).
void BM_DeriveKeyModerate(benchmark::State& state)
{
    benchKey();
    for (auto _ : state)
        benchmark::DoNotOptimize(SyncKey::derive("bench password", SyncKey::freshSalt(), SyncKey::Limits::moderate()));
}

void BM_FirstImportOfImages(benchmark::State& state)
{
    const int count = int(state.range(0));
    QTemporaryDir root;
    const QString sync = root.filePath(QStringLiteral("Sync"));
    writeRemoteImages(sync, count, 2 * 1024 * 1024);
    for (auto _ : state) {
        Computer computer(root.filePath(QStringLiteral("store")), sync, manual());
        resetPeakResident();
        const qint64 before = peakResidentKiB();
        StallMeter stalls;
        computer.mirror.importNow();
        const bool done = QTest::qWaitFor([&] { return computer.store.allItems().size() == count; }, 600000);
        stalls.report(state);
        if (!done)
            state.SkipWithError("not every image arrived");
        state.counters["peak_MB"] = double(peakResidentKiB()) / 1024.0;
        state.counters["peak_before_MB"] = double(before) / 1024.0;
    }
    state.counters["images"] = count;
}

// A device folder anyone with write access to the sync folder can make in a
// moment, beside the folder of a real computer holding one clip.
void BM_HostileFolder(benchmark::State& state)
{
    const bool sparse = state.range(0) == 1;
    QTemporaryDir root;
    const QString sync = root.filePath(QStringLiteral("Sync"));
    qint64 bytes = 0;
    const QString containerPath = writeRemoteFolder(sync, 1, &bytes);
    const DeviceFolder hostile(containerPath, QUuid::createUuid().toString(QUuid::WithoutBraces));
    QDir().mkpath(hostile.path());
    QFile snapshot(hostile.snapshotPath(1));
    snapshot.open(QIODevice::WriteOnly);
    if (sparse)
        snapshot.resize(200LL * 1024 * 1024 * 1024);
    else
        snapshot.write(QByteArray(1000000, '\n'));
    snapshot.close();
    int logged = 0;
    SystemLog::setSink([&](const QString&) { ++logged; });
    int run = 0;
    for (auto _ : state) {
        auto computer = std::make_unique<Computer>(root.filePath(QStringLiteral("store%1").arg(++run)), sync, manual());
        resetPeakResident();
        StallMeter stalls;
        QElapsedTimer clock;
        clock.start();
        computer->mirror.importNow();
        const bool arrived = QTest::qWaitFor([&] { return computer->store.allItems().size() == 1; }, 600000);
        state.counters["clip_arrived_ms"] = double(clock.elapsed());
        QTest::qWaitFor([&] { return !computer->mirror.isImporting(); }, 600000);
        state.counters["all_batches_ms"] = double(clock.elapsed());
        stalls.report(state);
        state.counters["peak_MB"] = double(peakResidentKiB()) / 1024.0;
        if (!arrived)
            state.SkipWithError("the real computer's clip did not arrive");
        // Quitting while a batch reads: the hostile file is new again.
        snapshot.open(QIODevice::Append);
        snapshot.write("x");
        snapshot.close();
        computer->mirror.importNow();
        clock.restart();
        computer.reset();
        state.counters["quit_wait_ms"] = double(clock.elapsed());
    }
    state.counters["log_lines"] = logged;
    SystemLog::setSink({});
}

} // namespace

BENCHMARK(BM_HostileFolder)->ArgName("sparse_200GB")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstImportOfImages)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LatencyThroughWatcher)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LatencyWorkOnly)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_Import)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JournalBytesPerClip)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SealLinePerClip)->ArgName("open")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SealBlobPerImage)->ArgName("open")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeriveKeyModerate)->Unit(benchmark::kMillisecond)->Iterations(1);
