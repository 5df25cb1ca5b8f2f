#include "PanelModel.h"

#include "FileRevealer.h"
#include "UrlOpener.h"
#include "ClipStore.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace {

// How long one turn of the event loop makes search forms. Each clip's text
// is read from the store, which may wait for the disk: a count of clips
// could hold up a panel shown meanwhile for a tenth of a second.
constexpr int preparationSliceMs = 4;

// How many clips a search of the history finds before the strip shows them,
// more than a wide screen shows; the rest follows in idle time, slice by
// slice. A query that few clips match shows what was found within
// firstSearchMs instead, and the rest is handed on as it is found.
constexpr qsizetype firstResults = 64;
// How often the rest is handed on to the strip while it is found.
constexpr qint64 handOnIntervalMs = 200;

// Stores `value` and announces it when it differs from the field's value.
template <typename Object, typename T>
bool assign(Object* object, T& field, const T& value, void (Object::*changed)())
{
    if (field == value)
        return false;
    field = value;
    emit(object->*changed)();
    return true;
}

// Only web addresses are opened: a link clip holds one, and handing any
// other scheme (file:, custom handlers) to the desktop could start programs.
std::optional<QUrl> webAddress(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return std::nullopt;
    return url;
}

} // namespace

PanelModel::PanelModel(ClipStore& store, UrlOpener& browser, FileRevealer& fileManager, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_browser(browser)
    , m_fileManager(fileManager)
{
    connect(&m_store, &ClipStore::clipStoreChanged, this, [this] {
        // Every change of a record is saved, and every save is announced.
        m_historySearch.recheck();
        m_boardSearch.recheck();
        if (isVisible)
            reload();
    });
    // The first search of a large history would read and fold every clip
    // at once; this does a slice at a time while nothing else is to be
    // done, from the start, so that the work is done before the first show.
    m_searchPreparation.setInterval(0);
    connect(&m_searchPreparation, &QTimer::timeout, this, [this] {
        const ClipStore::ReadBatch batch = m_store.readBatch();
        if (m_historySearch.prepare(m_store.allItems(), QDeadlineTimer(preparationSliceMs)))
            m_searchPreparation.stop();
    });
    m_searchPreparation.start();
    m_searchRest.setInterval(0);
    connect(&m_searchRest, &QTimer::timeout, this, &PanelModel::searchOn);
}

PanelModel::~PanelModel() = default;

void PanelModel::setSearch(const QString& search)
{
    if (!assign(this, m_search, search, &PanelModel::searchChanged))
        return;
    setSelectedIndex(0);
    reload();
}

void PanelModel::setSelectedBoardID(const std::optional<QUuid>& boardID)
{
    if (!assign(this, m_selectedBoardID, boardID, &PanelModel::selectedBoardIDChanged))
        return;
    setSelectedIndex(0);
    reload();
}

void PanelModel::setSelectedIndex(int index)
{
    assign(this, m_selectedIndex, std::max(index, 0), &PanelModel::selectedIndexChanged);
}

void PanelModel::requestFocus()
{
    ++m_focusRequest;
    emit focusRequestChanged();
}

void PanelModel::setEditing(const std::optional<BoardEditing>& editing)
{
    assign(this, m_editing, editing, &PanelModel::editingChanged);
}

void PanelModel::setNameDraft(const QString& name)
{
    assign(this, m_nameDraft, name, &PanelModel::nameDraftChanged);
}

void PanelModel::setEditingItem(const ClipRef& item)
{
    assign(this, m_editingItem, item, &PanelModel::editingItemChanged);
}

void PanelModel::setTextDraft(const QString& text)
{
    assign(this, m_textDraft, text, &PanelModel::textDraftChanged);
}

BoardRef PanelModel::selectedBoard() const
{
    if (!m_selectedBoardID)
        return nullptr;
    const auto found = std::find_if(m_boards.cbegin(), m_boards.cend(),
                                    [&](const BoardRef& board) { return board->id() == *m_selectedBoardID; });
    return found != m_boards.cend() ? *found : nullptr;
}

ClipRef PanelModel::selectedItem() const
{
    return m_selectedIndex < m_items.size() ? m_items[m_selectedIndex] : nullptr;
}

bool PanelModel::canSaveText() const
{
    return !m_textDraft.trimmed().isEmpty();
}

void PanelModel::prepareForShow()
{
    m_searchPreparation.start();
    setEditing(std::nullopt);
    setEditingItem(nullptr);
    setSearch(QString());
    setSelectedIndex(0);
    reload();
}

void PanelModel::reload()
{
    m_boards = m_store.pinboards();
    emit boardsChanged();
    const BoardRef board = selectedBoard();
    if (m_selectedBoardID && !board) {
        // Deleted here or on another computer: back to the history.
        setSelectedBoardID(std::nullopt);
        return;
    }
    const QList<ClipRef> source = board ? boardItems(*board) : m_store.allItems();
    const QString query = m_search.trimmed();
    const bool wasSearching = searching();
    m_searchRest.stop();
    m_searchFound.clear();
    if (query.isEmpty()) {
        m_items = source;
    } else if (board) {
        m_items = m_boardSearch.filter(source, query);
    } else {
        m_items.clear();
        m_historySearch.start(source, query);
        if (!m_historySearch.findMore(m_items, firstResults, QDeadlineTimer(firstSearchMs))) {
            m_searchHandedOn.start();
            m_searchRest.start();
        }
    }
    emit itemsChanged();
    if (wasSearching != searching())
        emit searchingChanged();
    setSelectedIndex(std::min(m_selectedIndex, std::max(int(m_items.size()) - 1, 0)));
}

ClipRef PanelModel::itemAt(int index)
{
    if (m_searchRest.isActive()) {
        const qsizetype missing = index + 1 - m_items.size() - m_searchFound.size();
        handOn(missing > 0 && m_historySearch.findMore(m_searchFound, missing, QDeadlineTimer(QDeadlineTimer::Forever)));
    }
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

void PanelModel::searchOn()
{
    const bool done =
        m_historySearch.findMore(m_searchFound, std::numeric_limits<qsizetype>::max(), QDeadlineTimer(preparationSliceMs));
    // Each handing-on makes the strip lay out and paint again: once the
    // strip is full, only now and then.
    if (done || m_items.size() < firstResults || m_searchHandedOn.hasExpired(handOnIntervalMs))
        handOn(done);
}

void PanelModel::handOn(bool done)
{
    if (!m_searchFound.isEmpty()) {
        emit itemsAboutToBeAppended(int(m_searchFound.size()));
        m_items.append(m_searchFound);
        m_searchFound.clear();
        emit itemsAppended();
        m_searchHandedOn.start();
    }
    if (done) {
        m_searchRest.stop();
        emit searchingChanged();
    }
}

// The board's clips, newest first; clips pinned at the same time keep the
// board's order.
QList<ClipRef> PanelModel::boardItems(const Pinboard& board)
{
    const QList<ClipItem*>& pinned = board.items();
    if (pinned.isEmpty())
        return {};
    // The board lists plain pointers; the history gives their references.
    // The index is made again only when the history list changed: the list
    // kept here shares the store's, so any change of that gives a new one.
    const QList<ClipRef> history = m_store.allItems();
    if (history.constData() != m_indexedHistory.constData() || history.size() != m_indexedHistory.size()) {
        m_historyIndex.clear();
        m_historyIndex.reserve(history.size());
        for (const ClipRef& clip : history)
            m_historyIndex.insert(clip.get(), clip);
        m_indexedHistory = history;
    }
    QList<ClipRef> items;
    items.reserve(pinned.size());
    for (const ClipItem* clip : pinned) {
        const ClipRef reference = m_historyIndex.value(clip);
        if (reference)
            items.append(reference);
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const ClipRef& a, const ClipRef& b) { return a->createdAtMs() > b->createdAtMs(); });
    return items;
}

void PanelModel::moveSelection(int step)
{
    if (m_items.isEmpty())
        return;
    setSelectedIndex(std::clamp(m_selectedIndex + step, 0, int(m_items.size()) - 1));
}

void PanelModel::cycleBoard(int step)
{
    QList<std::optional<QUuid>> ring{std::nullopt};
    for (const BoardRef& board : std::as_const(m_boards))
        ring.append(board->id());
    const int count = int(ring.size());
    const int current = std::max(int(ring.indexOf(m_selectedBoardID)), 0);
    setSelectedBoardID(ring[((current + step) % count + count) % count]);
}

void PanelModel::open(const ClipRef& item)
{
    if (onClose)
        onClose();
    switch (item->kind()) {
    case ClipKind::file:
        m_fileManager.revealFiles(item->fileURLs());
        break;
    case ClipKind::link:
        if (const std::optional<QUrl> url = webAddress(item->text()))
            m_browser.openUrl(*url);
        break;
    default:
        break;
    }
}

void PanelModel::pinToNewBoard(const ClipRef& item)
{
    const QString name = tr("Pinnwand %lld").replace(QStringLiteral("%lld"), QString::number(m_boards.size() + 1));
    const BoardRef board = m_store.createPinboard(name);
    item->setPinboard(board);
    m_store.save();
    beginRename(board);
}

void PanelModel::beginNewBoard()
{
    setNameDraft(QString());
    setEditing(BoardEditing::newBoard());
}

void PanelModel::beginRename(const BoardRef& board)
{
    setNameDraft(board->name());
    setEditing(BoardEditing::rename(board->id()));
}

void PanelModel::commitEditing()
{
    const QString name = m_nameDraft.trimmed();
    if (m_editing && !name.isEmpty()) {
        if (m_editing->mode() == BoardEditing::Mode::newBoard) {
            const BoardRef board = m_store.createPinboard(name);
            setSelectedBoardID(board->id());
        } else {
            const QUuid boardID = m_editing->boardID();
            const auto found = std::find_if(m_boards.cbegin(), m_boards.cend(),
                                            [&](const BoardRef& board) { return board->id() == boardID; });
            if (found != m_boards.cend()) {
                (*found)->setName(name);
                m_store.save();
            }
        }
    }
    cancelEditing();
}

void PanelModel::cancelEditing()
{
    setEditing(std::nullopt);
    requestFocus();
}

void PanelModel::deleteBoard(const BoardRef& board)
{
    if (m_selectedBoardID == board->id())
        setSelectedBoardID(std::nullopt);
    m_store.deletePinboard(board);
}

void PanelModel::beginEditText(const ClipRef& item)
{
    // A raw kind that names no kind reads as text, and such clips are editable.
    if (item->kind() != ClipKind::text)
        return;
    setEditing(std::nullopt);
    setTextDraft(item->text().value_or(QString()));
    setEditingItem(item);
}

void PanelModel::commitEditText()
{
    if (!m_editingItem || !canSaveText())
        return;
    const ClipRef item = m_editingItem;
    m_store.updateText(item, m_textDraft);
    setEditingItem(nullptr);
    const auto found = std::find_if(m_items.cbegin(), m_items.cend(),
                                    [&](const ClipRef& listed) { return listed->id() == item->id(); });
    if (found != m_items.cend())
        setSelectedIndex(int(found - m_items.cbegin()));
    requestFocus();
}
