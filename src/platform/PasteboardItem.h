#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

// The data representations a clipboard content can carry besides plain text.
enum class PasteboardType { rtf, html, png, tiff };

// The representations of one content, collected before it is written with
// Pasteboard::writeObjects().
class PasteboardItem {
public:
    void setString(const QString& string) { m_string = string; }
    void setData(const QByteArray& data, PasteboardType type) { m_data.insert(type, data); }

    const std::optional<QString>& string() const { return m_string; }
    const QMap<PasteboardType, QByteArray>& data() const { return m_data; }

private:
    std::optional<QString> m_string;
    QMap<PasteboardType, QByteArray> m_data;
};
