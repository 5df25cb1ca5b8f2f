#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

// A capsule-shaped button of the panel's chip row: a symbol or a colour dot
// and a title. The chip of the shown list is filled with its colour; the
// others have a thin outline. A click anywhere in the capsule runs the action.
class BoardChip : public QAbstractButton {
    Q_OBJECT

public:
    BoardChip(const QString& title, const std::optional<QString>& symbol, const QColor& color, bool isSelected,
              std::function<void()> action, QWidget* parent = nullptr);

    bool isSelected() const { return m_isSelected; }
    const QColor& color() const { return m_color; }

    // The capsule's fill and outline for a chip in this state; transparent
    // where there is none.
    static QColor fill(const QColor& color, bool isSelected);
    static QColor outline(bool isSelected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;
    // The width of the symbol or the dot in front of the title.
    int markWidth() const;

    std::optional<QString> m_symbol;
    QColor m_color;
    bool m_isSelected;
};
