#pragma once

#include <QWidget>

class PanelModel;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The box in which a clip's text is edited, over the dimmed panel: a header
// (with a note when formatting will be lost), the text bound to the model's
// draft, and a footer with the number of characters, "Abbrechen" and
// "Sichern" (enabled while the draft holds more than white space).
// Shown by the panel view while the model has an item being edited.
class TextEditorOverlay : public QWidget {
    Q_OBJECT

public:
    explicit TextEditorOverlay(PanelModel& model, QWidget* parent = nullptr);

    // The footer's count for a draft: user-perceived characters in decimal.
    static QString characterCountText(const QString& draft);

    QPlainTextEdit* textArea() const { return m_text; }
    QLabel* formattingNote() const { return m_note; }
    QLabel* characterCount() const { return m_count; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* saveButton() const { return m_save; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* header();
    QWidget* footer();
    void showItem();
    void showDraft();

    PanelModel& m_model;
    QWidget* m_box;
    QPlainTextEdit* m_text;
    QLabel* m_note;
    QLabel* m_count;
    QPushButton* m_cancel;
    QPushButton* m_save;
};
