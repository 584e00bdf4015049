#include "password_field_accessible.h"

#include <QAccessible>
#include <QQuickItem>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>

namespace quorvi::qml {

namespace {

class PasswordFieldAccessible : public QAccessibleQuickItem
{
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    QString text(QAccessible::Text type) const override
    {
        if (!state().passwordEdit) {
            return QAccessibleQuickItem::text(type);
        }
        if (type == QAccessible::Name) {
            for (const char *property : { "label", "placeholderText" }) {
                const QString name = item()->property(property).toString();
                if (!name.isEmpty()) {
                    return name;
                }
            }
        }
        if (type == QAccessible::Value) {
            // What the field shows (one mask character per typed one), never what was typed. The
            // text interface reads its ranges from here too.
            return item()->property("displayText").toString();
        }
        return QAccessibleQuickItem::text(type);
    }
};

// Asked before Qt Quick's own factory (the last installed is asked first), once per object: the
// answer is kept for the object's life. It takes every text input that Qt Quick would make
// accessible (the same test as Qt Quick's own factory), since a field's echo mode can change after
// its interface exists (show/hide); the name is only replaced while the field is a password edit.
QAccessibleInterface *passwordFieldFactory(const QString &, QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !object->inherits("QQuickTextInput") || !QQuickItemPrivate::get(item)->isAccessible) {
        return nullptr;
    }
    return new PasswordFieldAccessible(item);
}

} // namespace

void installPasswordFieldAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(&passwordFieldFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace quorvi::qml
