#pragma once

#include "BoardEditing.h"
#include "ClipSearch.h"
#include "ClipItem.h"
#include "Pinboard.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <optional>

class ClipStore;
class FileRevealer;
class UrlOpener;

// The state behind the floating panel: which clips it lists (the history or
// one pinboard, narrowed by the search text), which card and which pinboard
// are selected, and the panel's editing flows (naming a new pinboard,
// renaming one, editing a clip's text).
//
// Every property has a changed signal, emitted when a write changes its
// value; `items` and `boards` announce every reload, since the records they
// list may have changed. Writing `search` or `selectedBoardID` applies the
// search or board-selection rule exactly once per write: a new value
// selects the first card and reloads.
//
// The model reloads itself on every store change while `isVisible`; since
// the store announces changes inside its own calls, every operation below
// makes its remaining writes after the store call has returned.
class PanelModel : public QObject {
    Q_OBJECT

public:
    // Links open through `browser`, files are shown through `fileManager`.
    // Does not load anything; prepareForShow() does.
    PanelModel(ClipStore& store, UrlOpener& browser, FileRevealer& fileManager, QObject* parent = nullptr);
    ~PanelModel() override;

    // --- Observable properties

    // The search text as typed.
    const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    // The pinboard whose clips are listed; none lists the history.
    const std::optional<QUuid>& selectedBoardID() const { return m_selectedBoardID; }
    void setSelectedBoardID(const std::optional<QUuid>& boardID);
    // The listed clips in display order; written by reload(), and a search
    // of the history appends what it finds after the first cards in idle
    // time (itemsAboutToBeAppended, itemsAppended).
    const QList<ClipRef>& items() const { return m_items; }
    // Whether a search of the history is still finding clips to append.
    bool searching() const { return m_searchRest.isActive(); }
    // Every pinboard, oldest first; written by reload() only.
    const QList<BoardRef>& boards() const { return m_boards; }
    // Position of the selected card in items(); never negative.
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    // Each increase asks the view to put keyboard focus into the search field.
    int focusRequest() const { return m_focusRequest; }
    void requestFocus();
    // The pinboard-name editing in progress, if any.
    const std::optional<BoardEditing>& editing() const { return m_editing; }
    void setEditing(const std::optional<BoardEditing>& editing);
    // The pinboard name field's text while editing() is present.
    const QString& nameDraft() const { return m_nameDraft; }
    void setNameDraft(const QString& name);
    // The clip whose text is being edited; null while the editor is closed.
    const ClipRef& editingItem() const { return m_editingItem; }
    void setEditingItem(const ClipRef& item);
    // The text editor's text while editingItem() is set.
    const QString& textDraft() const { return m_textDraft; }
    void setTextDraft(const QString& text);

    // --- Plain fields

    ClipStore& store() const { return m_store; }
    // Whether the panel is on screen; gates reloading on store changes.
    bool isVisible = false;
    // How long a search of the history looks for its first cards before
    // the strip shows what it found; the rest is appended in idle time.
    // Negative: as long as it takes.
    qint64 firstSearchMs = 6;
    // Set by the panel's window controller; an unset callback is skipped.
    std::function<void(const ClipRef& item, bool plainText)> onPaste;
    std::function<void(const ClipRef& item)> onCopy;
    // Puts `text` on the clipboard as a text clip of its own.
    std::function<void(const QString& text)> onCopyText;
    std::function<void()> onOpenSettings;
    // Closes the panel and opens its help page.
    std::function<void()> onOpenHelp;
    std::function<void()> onClose;

    // --- Derived values

    // The board of selectedBoardID() among boards(); null when none.
    BoardRef selectedBoard() const;
    // items()[selectedIndex()], or null when there is no such card.
    ClipRef selectedItem() const;
    // items()[index] for a choice by keyboard: a search still running first
    // finds that far, so a key pressed before the cards were shown chooses
    // what it will show. Null when the list is shorter.
    ClipRef itemAt(int index);
    // Whether textDraft() holds more than white space.
    bool canSaveText() const;

    // --- Browsing

    // Ends all editing, clears the search, selects the first card, reloads.
    // Also has the search prepared for the history in idle time.
    void prepareForShow();
    // Rebuilds boards() and items() and keeps selectedIndex() in range.
    void reload();
    // Moves the selection by `step` cards, stopping at either end.
    void moveSelection(int step);
    // Steps through the history and the pinboards, wrapping around.
    void cycleBoard(int step);
    // Closes the panel, then opens a link clip in the browser or shows a
    // file clip's files in the file manager.
    void open(const ClipRef& item);

    // --- Editing

    // Creates a numbered pinboard, pins the clip to it and starts renaming it.
    void pinToNewBoard(const ClipRef& item);
    void beginNewBoard();
    void beginRename(const BoardRef& board);
    // Creates or renames the board being named, then ends naming.
    void commitEditing();
    void cancelEditing();
    // Returns to the history when the board is selected, then deletes it.
    void deleteBoard(const BoardRef& board);
    // Opens the text editor on a text clip; other kinds are not editable.
    void beginEditText(const ClipRef& item);
    // Saves the edited text and closes the editor; refused while
    // canSaveText() is false.
    void commitEditText();

signals:
    void searchChanged();
    void selectedBoardIDChanged();
    void itemsChanged();
    void itemsAboutToBeAppended(int count);
    void itemsAppended();
    void searchingChanged();
    void boardsChanged();
    void selectedIndexChanged();
    void focusRequestChanged();
    void editingChanged();
    void nameDraftChanged();
    void editingItemChanged();
    void textDraftChanged();

private:
    QList<ClipRef> boardItems(const Pinboard& board);
    void searchOn();
    // Appends what the running search found since; `done`: it has ended.
    void handOn(bool done);

    ClipStore& m_store;
    UrlOpener& m_browser;
    FileRevealer& m_fileManager;
    ClipSearch m_historySearch;
    ClipSearch m_boardSearch;
    QTimer m_searchPreparation;
    QTimer m_searchRest; // finds the rest of a history search's result
    QList<ClipRef> m_searchFound; // of that rest, not yet in m_items
    QElapsedTimer m_searchHandedOn;
    QList<ClipRef> m_indexedHistory;
    QHash<const ClipItem*, ClipRef> m_historyIndex;

    QString m_search;
    std::optional<QUuid> m_selectedBoardID;
    QList<ClipRef> m_items;
    QList<BoardRef> m_boards;
    int m_selectedIndex = 0;
    int m_focusRequest = 0;
    std::optional<BoardEditing> m_editing;
    QString m_nameDraft;
    ClipRef m_editingItem;
    QString m_textDraft;
};
