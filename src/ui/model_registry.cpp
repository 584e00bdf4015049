/*
 * Finds a model by its meta-object, building a lazy one on first request and keeping it, and
 * prepares it for QML.
 */
#include "ui/model_registry.h"

#include <QQmlEngine>

namespace quorvi {

ModelRegistry &ModelRegistry::instance()
{
    static ModelRegistry registry;
    return registry;
}

QObject *ModelRegistry::resolve(const QMetaObject *type)
{
    const auto it = m_entries.find(type);
    if (it == m_entries.end()) {
        return nullptr;
    }
    if (!it->instance && it->factory) {
        it->instance = it->factory();
    }
    return it->instance;
}

QObject *singletonFor(QObject *model, const char *typeName)
{
    if (!model) {
        qWarning("QML asked for %s, which is not registered", typeName);
        return nullptr;
    }
    // Otherwise the engine may take ownership of a parentless object and delete it.
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    return model;
}

} // namespace quorvi
