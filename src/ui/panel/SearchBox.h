#pragma once

#include <QWidget>

class PanelModel;
class QLineEdit;
class QToolButton;

// The toolbar's search box: a magnifying glass, the search field bound to
// the model's search text (filtering as typed) and, while there is a search,
// a button that clears it. Return in the field does nothing of its own: the
// panel's key handling turns it into a paste.
class SearchBox : public QWidget {
    Q_OBJECT

public:
    explicit SearchBox(PanelModel& model, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QToolButton* clearButton() const { return m_clear; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showSearch();
    // Tells screen readers how many clips the search found, as the field's
    // description.
    void describeResults();

    PanelModel& m_model;
    QLineEdit* m_field;
    QToolButton* m_clear;
};
