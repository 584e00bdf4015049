#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QString>

namespace quorvi {

// The software the client ships with: the libraries it links and the fonts it bundles, each with
// its licence. Keyed by the component's name.
class LicenseList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role { NameRole = Qt::UserRole + 1, KindRole, LicenseRole, NoticeRole, HomepageRole };
    Q_ENUM(Role)

    struct Entry
    {
        QString name;
        QString kind; // "library", "font" or "image"
        QString license; // SPDX expression
        QString notice; // copyright line
        QString homepage;
    };

    explicit LicenseList(QObject *parent = nullptr);

    static const QList<Entry> &entries();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace quorvi
