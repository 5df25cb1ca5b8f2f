#pragma once

#include "HelpBook.h"

#include <QWidget>

#include <initializer_list>

class Hint;
class QFormLayout;
class QLabel;
class QToolButton;
class UrlOpener;

// The frame of a settings pane: a two-column form (labels right-aligned on
// the left, controls on the right) 520 points wide, as high as its rows
// need, with a help button in the bottom-right corner that opens the pane's
// page of the help book.
class Pane : public QWidget {
    Q_OBJECT
public:
    static constexpr int paneWidth = 520;
    static constexpr int sideInset = 30;
    static constexpr int verticalInset = 26;
    static constexpr int helpInset = 14;

    // `browser` opens the help page and must outlive the pane.
    Pane(HelpBook::Page help, UrlOpener& browser, QWidget* parent = nullptr);

    HelpBook::Page help() const { return m_help; }

    // A row; with an empty label the control sits in the right column.
    void addRow(const QString& label, QWidget* control);
    Hint* addHint(const QString& text);
    QWidget* addSectionGap();
    // Shows or hides the row holding `control`.
    void setRowVisible(QWidget* control, bool visible);

    // Widgets stacked top to bottom, leading-aligned, `spacing` apart.
    static QWidget* column(std::initializer_list<QWidget*> widgets, int spacing);
    // Widgets side by side, vertically centred, `spacing` apart.
    static QWidget* row(std::initializer_list<QWidget*> widgets, int spacing);
    // An empty label in the dimmed colour of secondary texts.
    static QLabel* secondaryLabel(const QString& objectName);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    HelpBook::Page m_help;
    QFormLayout* m_form;
    QToolButton* m_helpButton;
};
