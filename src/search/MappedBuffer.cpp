#include "MappedBuffer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t firstCapacity = 1 << 20;

int openUnnamedFile(const QString& folder)
{
    QString where = folder;
    if (where.isEmpty()) {
        where = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        // The cache folder a new account may not have yet.
        if (where.isEmpty() || !QDir().mkpath(where))
            return -1;
    }
    return ::open(QFile::encodeName(where).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

} // namespace

MappedBuffer::MappedBuffer(const QString& folder)
    : m_folder(folder)
    , m_fd(openUnnamedFile(folder))
{
}

MappedBuffer::~MappedBuffer()
{
    release();
}

MappedBuffer::MappedBuffer(MappedBuffer&& other) noexcept
    : m_folder(std::move(other.m_folder))
    , m_fd(std::exchange(other.m_fd, -1))
    , m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_capacity(std::exchange(other.m_capacity, 0))
{
}

MappedBuffer& MappedBuffer::operator=(MappedBuffer&& other) noexcept
{
    if (this != &other) {
        release();
        m_folder = std::move(other.m_folder);
        m_fd = std::exchange(other.m_fd, -1);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

void MappedBuffer::release()
{
    if (m_data)
        munmap(m_data, m_capacity);
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}

void MappedBuffer::append(const char* bytes, std::size_t count)
{
    if (count == 0)
        return;
    reserve(m_size + count);
    // Written through the file, not the map: a write into the map that
    // finds the disk full would end the program.
    if (m_fd >= 0 && !writeToFile(bytes, count))
        moveToMemory();
    if (m_fd < 0)
        std::memcpy(m_data + m_size, bytes, count);
    m_size += count;
}

bool MappedBuffer::writeToFile(const char* bytes, std::size_t count)
{
    std::size_t written = 0;
    while (written < count) {
        const ssize_t done = ::pwrite(m_fd, bytes + written, count - written, off_t(m_size + written));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        written += std::size_t(done);
    }
    return true;
}

void MappedBuffer::reserve(std::size_t needed)
{
    if (needed <= m_capacity)
        return;
    const std::size_t capacity = std::max({needed, 2 * m_capacity, firstCapacity});
    if (m_fd >= 0 && ::ftruncate(m_fd, off_t(capacity)) != 0)
        moveToMemory();
    void* mapped = MAP_FAILED;
    if (m_data)
        mapped = mremap(m_data, m_capacity, capacity, MREMAP_MAYMOVE);
    else if (m_fd >= 0)
        mapped = mmap(nullptr, capacity, PROT_READ, MAP_SHARED, m_fd, 0);
    else
        mapped = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    m_data = static_cast<char*>(mapped);
    m_capacity = capacity;
}

// Goes on in the program's memory with what the file holds so far.
void MappedBuffer::moveToMemory()
{
    if (m_fd < 0)
        return;
    void* memory = m_capacity ? mmap(nullptr, m_capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                              : nullptr;
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    if (m_size)
        std::memcpy(memory, m_data, m_size);
    if (m_data)
        munmap(m_data, m_capacity);
    ::close(m_fd);
    m_fd = -1;
    m_data = static_cast<char*>(memory);
}
