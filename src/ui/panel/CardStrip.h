#pragma once

#include <QString>
#include <QWidget>

class CardDelegate;
class CardListModel;
class PanelModel;
class QLabel;
class QListView;
class QStackedLayout;
class QVariantAnimation;

// The panel's content area: the clips of the current list as a horizontally
// scrolling strip of cards, or a short text when the list is empty.
//
// The strip is a list view over CardListModel: it lays out cells of one
// size and paints only the visible ones, so 100,000 clips cost what ten do.
// A click selects a card, a double click pastes it, a secondary click opens
// the card menu, a drag carries the clip out. The selected card scrolls to
// the middle; switching the list scrolls back to the first card.
class CardStrip : public QWidget {
    Q_OBJECT

public:
    explicit CardStrip(PanelModel& model, QWidget* parent = nullptr);

    // The text shown for an empty list with this search text, in the
    // history (no board selected) or a pinboard.
    static QString emptyMessage(const QString& search, bool boardSelected);

    // Whether the strip or the empty-state text is on show.
    bool showsCards() const;
    QString shownMessage() const;
    QListView* cardList() const { return m_list; }
    // Opens the menu of the selected card over it, as the Menu key does.
    void openSelectedMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listChanged();
    void reload();
    // The strip, or the text for an empty list.
    void showPage();
    void selectionMoved();
    // Makes the selected card the list's current one, for screen readers.
    void markSelection();
    void boardSwitched();
    void openMenu(const QPoint& position);
    // The scroll position that puts the card of `row` in the middle.
    int centredScrollValue(int row) const;

    PanelModel& m_model;
    CardListModel* m_cards;
    CardDelegate* m_delegate;
    QListView* m_list;
    QLabel* m_empty;
    QStackedLayout* m_pages;
    QVariantAnimation* m_selectionAnimation;
    QVariantAnimation* m_scrollAnimation;
    int m_shownSelection;
};
