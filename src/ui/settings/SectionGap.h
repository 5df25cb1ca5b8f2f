#pragma once

#include <QWidget>

// Space of 10 points between two groups of rows of a pane.
class SectionGap : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 10;

    explicit SectionGap(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setFixedHeight(height);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
};
