#include "VersionNumber.h"

#include <QStringList>

namespace VersionNumber {
namespace {
// The leading digits of a component without leading zeros, so that two
// numbers compare by length first and then digit by digit.
QStringView number(QStringView component)
{
    qsizetype end = 0;
    while (end < component.size() && component[end].isDigit() && component[end].unicode() < 128)
        ++end;
    QStringView digits = component.first(end);
    while (!digits.isEmpty() && digits.front() == u'0')
        digits = digits.sliced(1);
    return digits;
}

int compareNumbers(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}
} // namespace

int compare(const QString& a, const QString& b)
{
    const QList<QStringView> left = QStringView(a).trimmed().split(u'.');
    const QList<QStringView> right = QStringView(b).trimmed().split(u'.');
    const qsizetype count = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView l = i < left.size() ? number(left[i]) : QStringView();
        const QStringView r = i < right.size() ? number(right[i]) : QStringView();
        const int order = compareNumbers(l, r);
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}

} // namespace VersionNumber
