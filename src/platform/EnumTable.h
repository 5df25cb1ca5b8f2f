#pragma once

#include <QCoreApplication>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

// One value of an enum with the text it is stored as and, for enums shown
// to the user, its title: the untranslated text, marked with
// QT_TRANSLATE_NOOP in the table's translation context.
template <typename Enum>
struct EnumEntry {
    Enum value;
    const char* raw;
    const char* title = nullptr;
};

// The stored texts and titles of an enum whose values are numbered from zero
// in declaration order: one entry per value, in that order, which the
// compiler checks.
template <typename Enum, std::size_t N>
class EnumTable {
public:
    using Entries = std::array<EnumEntry<Enum>, N>;

    // Every value, in declaration order.
    static constexpr std::array<Enum, N> values()
    {
        std::array<Enum, N> all{};
        for (std::size_t i = 0; i < N; ++i)
            all[i] = Enum(i);
        return all;
    }

    // A table without titles.
    consteval explicit EnumTable(const Entries& entries)
        : EnumTable(nullptr, entries)
    {
    }

    // A table whose titles are translated in `context`.
    consteval EnumTable(const char* context, const Entries& entries)
        : m_context(context)
        , m_entries(entries)
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (m_entries[i].value != Enum(i))
                throw "the entries must follow the enum's declaration order";
        }
    }

    QString rawValue(Enum value) const { return QString::fromLatin1(entry(value).raw); }

    // The value stored as exactly `raw`, or none.
    std::optional<Enum> fromRawValue(const QString& raw) const
    {
        for (const EnumEntry<Enum>& e : m_entries) {
            if (raw == QLatin1String(e.raw))
                return e.value;
        }
        return std::nullopt;
    }

    QString title(Enum value) const { return QCoreApplication::translate(m_context, entry(value).title); }

private:
    const EnumEntry<Enum>& entry(Enum value) const { return m_entries[static_cast<std::size_t>(value)]; }

    const char* m_context;
    Entries m_entries;
};
