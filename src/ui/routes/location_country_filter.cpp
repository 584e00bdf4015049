/*
 * Narrows the location countries to those matching the typed search text: setQuery() folds the
 * text, and a new folded form makes the proxy ask the source list again which rows match.
 */
#include "ui/routes/location_country_filter.h"

#include <QCoreApplication>
#include <QEvent>

namespace quorvi {

LocationCountryFilter::LocationCountryFilter(LocationCountryList *countries, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_countries(countries)
{
    setSourceModel(countries);
    for (const auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved }) {
        connect(this, signal, this, &LocationCountryFilter::countChanged);
    }
    connect(this, &QAbstractItemModel::modelReset, this, &LocationCountryFilter::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &LocationCountryFilter::countChanged);
    QCoreApplication::instance()->installEventFilter(this);
}

bool LocationCountryFilter::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application object also sees the events of other objects, so only the
    // application's own language change counts.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange
        && !m_folded.isEmpty()) {
        invalidateFilter();
    }
    return QSortFilterProxyModel::eventFilter(watched, event);
}

void LocationCountryFilter::setQuery(const QString &text)
{
    if (text == m_query) {
        return;
    }
    m_query = text;
    const QString folded = LocationCountryList::foldForSearch(text.trimmed());
    // Going from "Oslo" to "oslo " folds to the same text, so the rows are left alone.
    if (folded != m_folded) {
        m_folded = folded;
        invalidateFilter();
    }
}

bool LocationCountryFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // The list is flat: nothing below a row is accepted.
    return sourceParent.isValid() ? false : m_folded.isEmpty() || m_countries->matches(sourceRow, m_folded);
}

} // namespace quorvi
