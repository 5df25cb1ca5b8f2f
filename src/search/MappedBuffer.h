#pragma once

#include <QString>

#include <cstddef>

// A block of bytes that only grows, kept in an unnamed file rather than in
// the program's own memory: the system can write it out and drop it when
// memory is short, and reading it back costs no copy. The file has no name,
// is readable by the user alone and is gone when the block is. Where no such
// file can be made or written (no room left), the bytes go on in memory.
class MappedBuffer {
public:
    // The file is made in `folder`; empty: the user's cache folder.
    explicit MappedBuffer(const QString& folder = QString());
    ~MappedBuffer();
    MappedBuffer(MappedBuffer&& other) noexcept;
    MappedBuffer& operator=(MappedBuffer&& other) noexcept;
    MappedBuffer(const MappedBuffer&) = delete;
    MappedBuffer& operator=(const MappedBuffer&) = delete;

    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool isFileBacked() const { return m_fd >= 0; }

    void append(const char* bytes, std::size_t count);

private:
    void reserve(std::size_t needed);
    bool writeToFile(const char* bytes, std::size_t count);
    void moveToMemory();
    void release();

    QString m_folder;
    int m_fd = -1;
    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
