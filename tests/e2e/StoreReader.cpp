// Another program reading the store, as a backup tool or a file indexer
// does: every 2 ms it opens the file read-only (once it exists), reads every
// clip's text and closes it again, until it is killed. Failures (no file
// yet, no tables yet, a lock) are counted, never fatal; at the end
// (SIGTERM) it prints "reads <n> failed <m>".
//   store-reader PATH
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {
std::atomic<bool> stopped = false;
}

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    std::signal(SIGTERM, [](int) { stopped = true; });
    long reads = 0;
    long failed = 0;
    while (!stopped) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "SELECT length(text) FROM ClipItem", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ++(rc == SQLITE_OK ? reads : failed);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("reads %ld failed %ld\n", reads, failed);
    return 0;
}
