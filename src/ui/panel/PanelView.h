#pragma once

#include <QWidget>

#include <optional>

class CardStrip;
class ChipRow;
class PanelModel;
class QLineEdit;
class QToolButton;
class SearchBox;
class TextEditorOverlay;
class VisualEffectBackground;

// The whole content of the floating panel: on the translucent rounded
// surface, a toolbar (search box, pinboard chips, help and settings buttons)
// above the card strip; while a clip's text is edited, the text editor
// covers everything. It fills whatever size its window gives it.
//
// Everything shown comes from the panel model, and every action goes to the
// model, its callbacks, the store or the help book. The only state of its
// own is which text input has the keyboard focus, which follows the model:
// a focus request puts it into the search field, naming a board into the
// name field, and opening the editor (one event-loop turn later) into the
// editor. The panel's keys (Return, arrows, Tab, Escape, …) are handled by
// the window before they reach this view.
class PanelView : public QWidget {
    Q_OBJECT

public:
    // The text inputs that can hold the keyboard focus.
    enum class Field { search, name, editor };

    explicit PanelView(PanelModel& model, QWidget* parent = nullptr);

    // The radius of the panel's rounded surface.
    static constexpr qreal cornerRadius = 18;

    // The input that has the focus within the panel window, if any.
    std::optional<Field> focusedField() const;
    void setFocusedField(Field field);

    SearchBox* searchBox() const { return m_search; }
    ChipRow* chipRow() const { return m_chips; }
    CardStrip* content() const { return m_content; }
    TextEditorOverlay* textEditor() const { return m_editor; }
    QToolButton* helpButton() const { return m_help; }
    QToolButton* settingsButton() const { return m_settings; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* toolbar();
    static QToolButton* toolButton(const QString& symbol, const QString& toolTip);
    QWidget* fieldWidget(Field field) const;
    void editingItemChanged();

    PanelModel& m_model;
    VisualEffectBackground* m_background;
    SearchBox* m_search;
    ChipRow* m_chips;
    QToolButton* m_help;
    QToolButton* m_settings;
    CardStrip* m_content;
    TextEditorOverlay* m_editor;
    bool m_editorShown = false;
};
