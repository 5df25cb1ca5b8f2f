#pragma once

#include <QString>

#include <stdexcept>

// Why an export or import could not be done. The description is a German
// sentence shown after "Fehler: " in the sync pane; it names files of the
// sync folder at most, never clip contents.
class MirrorError : public std::runtime_error {
public:
    explicit MirrorError(const QString& description)
        : std::runtime_error(description.toStdString())
        , m_description(description)
    {
    }

    const QString& description() const { return m_description; }

private:
    QString m_description;
};
