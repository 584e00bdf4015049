#pragma once

#include "ui/routes/location_country_list.h"

#include <QQmlEngine>
#include <QSortFilterProxyModel>

namespace quorvi {

// The countries of a LocationCountryList that match the search text of the locations view, in
// the list's order; all of them while the text is empty. Rows come and go one by one as the text
// changes, so the rows that stay keep their delegates and the view its place.
class LocationCountryFilter : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the locations view's filtered list")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit LocationCountryFilter(LocationCountryList *countries, QObject *parent = nullptr);

    int count() const { return rowCount(); }
    // The text as typed; surrounding spaces do not count.
    QString query() const { return m_query; }
    void setQuery(const QString &text);

Q_SIGNALS:
    void countChanged();

protected:
    // A change of language renames the countries: the search is made again.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    LocationCountryList *m_countries;
    QString m_query;
    QString m_folded;
};

} // namespace quorvi
