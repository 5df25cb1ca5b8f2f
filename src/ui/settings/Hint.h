#pragma once

#include <QLabel>

// A secondary explanation under a control: the callout size in the dimmed
// colour, wrapping onto as many lines as it needs within the pane's width.
class Hint : public QLabel {
    Q_OBJECT
public:
    explicit Hint(const QString& text = QString(), QWidget* parent = nullptr);

    // Gives `label` the callout size and the dimmed colour.
    static void styleAsCallout(QLabel* label);
};
