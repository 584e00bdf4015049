#pragma once

#include <QHash>
#include <QObject>

#include <functional>

namespace quorvi {

// Where QML finds the app-wide models. The root registers the instances it owns (or, for the models
// that are created on first use, a factory); the module's singletons hand QML the registered
// instance, with C++ ownership. Tests register their own instances.
class ModelRegistry
{
public:
    static ModelRegistry &instance();

    template <typename T> void provide(T *model)
    {
        m_entries.insert(&T::staticMetaObject, Entry { model, {} });
    }

    // `factory` runs the first time the model is asked for.
    template <typename T> void provideLazily(std::function<T *()> factory)
    {
        m_entries.insert(&T::staticMetaObject,
                         Entry { nullptr, [factory] { return static_cast<QObject *>(factory()); } });
    }

    // The registered model, created now if it is a lazy one; null when none is registered.
    template <typename T> T *get() { return static_cast<T *>(resolve(&T::staticMetaObject)); }

    template <typename T> bool isCreated() const
    {
        const auto it = m_entries.constFind(&T::staticMetaObject);
        return it != m_entries.cend() && it->instance;
    }

    void clear() { m_entries.clear(); }

private:
    struct Entry
    {
        QObject *instance = nullptr;
        std::function<QObject *()> factory;
    };
    QObject *resolve(const QMetaObject *type);

    QHash<const QMetaObject *, Entry> m_entries;
};

// The QML singleton of a registered model. A missing model is a programming error: it is reported
// and QML gets null.
QObject *singletonFor(QObject *model, const char *typeName);

} // namespace quorvi
