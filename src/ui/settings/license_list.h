#pragma once

#include "core/keyed_list_model.h"

#include <QList>
#include <QQmlEngine>
#include <QString>

namespace quorvi {

struct LicenseEntry
{
    QString name;
    QString kind; // "library", "font" or "image"
    QString license; // SPDX expression
    QString notice; // copyright line
    QString homepage;
};

// The software the client ships with: the libraries it links and the fonts it bundles, each with
// its licence. Keyed by the component's name.
class LicenseList : public QUORVI_KEYED_LIST_MODEL(LicenseEntry)
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role { NameRole = Qt::UserRole + 1, KindRole, LicenseRole, NoticeRole, HomepageRole };
    Q_ENUM(Role)

    using Entry = LicenseEntry;

    explicit LicenseList(QObject *parent = nullptr);

    static const QList<Entry> &entries();
};

} // namespace quorvi
