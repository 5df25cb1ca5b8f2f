#include "PanelAccessibility.h"

#include "BoardChip.h"
#include "ChipRow.h"

#include <QAccessibleWidget>

namespace {

class AccessibleChip : public QAccessibleWidget {
public:
    explicit AccessibleChip(BoardChip* chip)
        : QAccessibleWidget(chip, QAccessible::PageTab)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && chip()->accessibleName().isEmpty())
            return chip()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = chip()->isSelected();
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            chip()->click();
    }

private:
    BoardChip* chip() const { return static_cast<BoardChip*>(widget()); }
};

QAccessibleInterface* create(const QString& className, QObject* object)
{
    if (className == QLatin1String("BoardChip"))
        return new AccessibleChip(static_cast<BoardChip*>(object));
    if (className == QLatin1String("ChipRow"))
        return new QAccessibleWidget(static_cast<ChipRow*>(object), QAccessible::PageTabList);
    return nullptr;
}

} // namespace

void PanelAccessibility::install()
{
    QAccessible::installFactory(&create);
}
