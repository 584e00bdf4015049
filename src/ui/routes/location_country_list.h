#pragma once

#include "account/account_records.h"
#include "core/keyed_list_model.h"

#include <QAbstractListModel>
#include <QHash>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace quorvi {

// A row of the list: the country with what its rows read often, made once when the list is set.
struct LocationCountryRow
{
    LocationCountry country;
    QString code; // upper case
    int serverCount = 0;
};

// The countries of the location catalogue as the locations view lists them: best score first,
// keyed by country code. Pings and the selection are looked up by server id and country code when
// a row is read, so a measurement lands on its server however the list changed meanwhile.
class LocationCountryList : public QUORVI_KEYED_LIST_MODEL(LocationCountryRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the locations view's list")

public:
    enum Role {
        CodeRole = Qt::UserRole + 1, // upper case
        NameRole, // the country's name in the interface language, else the code
        NodeCountRole,
        BestScoreRole,
        BestPingRole, // the fastest successful ping of its servers; -1 when none
        SelectedRole, // the country itself is chosen (no server)
        HighlightedRole, // the country or one of its servers is chosen
        ExpandableRole, // a paid plan and more than one server
        ExpandedRole,
        // One map per server, in catalogue order: id, label (hostname, else the host without its
        // port), place (city, and the jurisdiction when it differs from the country), score,
        // hasPing, ping, selected.
        ServersRole,
        // The servers as ServersRole gives them while the country is expanded, none otherwise: what
        // the view's rows show, so that a folded country builds no list of its servers.
        ShownServersRole,
    };

    // What the rows are read against.
    struct Context
    {
        std::function<std::optional<int>(const QString &serverId)> ping;
        std::function<QString()> selectedCountry; // "" for none
        std::function<QString()> selectedServer; // "" for none
        std::function<bool()> paid;
        std::function<bool(const QString &code)> expanded;
    };

    explicit LocationCountryList(Context context, QObject *parent = nullptr);

    // The country of `row` (in range).
    const LocationCountry &countryAt(int row) const { return rows().at(row).country; }
    // Sorted by best score, highest first; equal scores keep the catalogue's order. Countries that
    // stay keep their rows.
    void setCountries(QList<LocationCountry> countries);
    // The row of a country (in any case), -1 when it is not listed.
    int rowOf(const QString &code) const { return KeyedListModel::rowOf(code.toUpper()); }
    // Whether the country of `row` matches `foldedQuery` (see foldForSearch(); not empty): a part of
    // its name in the interface language, its code, or a part of the name of one of its cities or
    // servers (host name or id).
    bool matches(int row, const QString &foldedQuery) const;

    // `text` as searches compare it: case folded, without accents and other combining marks
    // ("Zürich", "ZURICH" and "zurich" are one), with the Arabic forms of yeh and kaf taken as
    // the Persian ones, and spaces, dashes and zero-width joiners dropped, so that a name is found
    // with its hyphen, a space or nothing between its parts. The Russian "й" stays itself.
    static QString foldForSearch(QStringView text);
    // The rows' derived values changed (selection, plan, expansion, pings of a country).
    void refreshRow(const QString &code, const QList<int> &roles);
    void refreshAll(const QList<int> &roles);

    // The name of a country code in the interface language; the upper-cased code when none.
    static QString countryDisplayName(const QString &code);
    // The fastest non-negative ping of the country's servers.
    static std::optional<int> bestPing(const LocationCountry &country,
                                       const std::function<std::optional<int>(const QString &)> &ping);

private:
    static QList<KeyedListModel::Role> roleTable(const LocationCountryList *list);
    QVariant value(const LocationCountryRow &row, int role) const;

    Context m_context;
    // By upper-case code: the folded names of the country's cities and servers, one a line; made
    // when first searched.
    mutable QHash<QString, QString> m_searchKeys;
};

} // namespace quorvi
