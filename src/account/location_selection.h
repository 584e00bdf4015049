#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace quorvi {

// The user's choice of exit and entry location. Each part is optional; the empty selection (all six
// none) means "Auto": the account service chooses.
struct LocationSelection
{
    Q_GADGET
    Q_PROPERTY(QString country READ countryText CONSTANT)
    Q_PROPERTY(QString city READ cityText CONSTANT)
    Q_PROPERTY(QString server READ serverText CONSTANT)
    Q_PROPERTY(QString entryCountry READ entryCountryText CONSTANT)
    Q_PROPERTY(QString entryCity READ entryCityText CONSTANT)
    Q_PROPERTY(QString entryServer READ entryServerText CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty CONSTANT)

public:
    std::optional<QString> country; // exit country code
    std::optional<QString> city; // exit city name
    std::optional<QString> server; // exit server id
    std::optional<QString> entryCountry;
    std::optional<QString> entryCity;
    std::optional<QString> entryServer;

    bool isEmpty() const
    {
        return !country && !city && !server && !entryCountry && !entryCity && !entryServer;
    }

    // "country", "city", "server", "entry_country", "entry_city", "entry_server", each only when
    // present.
    QJsonObject toJson() const;
    // Each key as text, absent or null as none; a value of another type throws FormatError.
    static LocationSelection fromJson(const QJsonObject &json);

    // QML-facing forms: "" for none.
    QString countryText() const { return country.value_or(QString()); }
    QString cityText() const { return city.value_or(QString()); }
    QString serverText() const { return server.value_or(QString()); }
    QString entryCountryText() const { return entryCountry.value_or(QString()); }
    QString entryCityText() const { return entryCity.value_or(QString()); }
    QString entryServerText() const { return entryServer.value_or(QString()); }

    bool operator==(const LocationSelection &) const = default;
};

} // namespace quorvi

Q_DECLARE_METATYPE(quorvi::LocationSelection)
