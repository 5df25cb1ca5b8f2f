#pragma once

#include <QWidget>

class QLabel;

// A status shown as a coloured symbol followed by a text, 6 points apart.
class StatusRow : public QWidget {
    Q_OBJECT
public:
    explicit StatusRow(QWidget* parent = nullptr);

    // An invalid colour draws the symbol in the dimmed colour.
    void setStatus(const QString& symbolName, const QColor& color, const QString& text);
    QString text() const;
    QString symbolName() const { return m_symbolName; }

    // The platform's status colours.
    static QColor green();
    static QColor orange();
    static QColor blue();

private:
    QLabel* m_symbol;
    QLabel* m_text;
    QString m_symbolName;
};
