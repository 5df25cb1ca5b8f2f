#pragma once

#include <QWidget>

// The panel's surface: a translucent dark rounded rectangle with a faint
// rim, in the manner of a heads-up-display window. It paints only inside its
// rounded outline; outside it the widget is transparent, so the panel window
// (translucent itself) shows rounded corners. What lies behind is blurred
// by the compositor where the window asks for it.
class VisualEffectBackground : public QWidget {
    Q_OBJECT

public:
    explicit VisualEffectBackground(qreal cornerRadius, QWidget* parent = nullptr);

    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);

    // The fill inside the rounded outline.
    static QColor material();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_cornerRadius;
};
