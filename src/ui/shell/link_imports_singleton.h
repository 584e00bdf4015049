#pragma once

#include "desktop/link_imports.h"
#include "ui/model_registry.h"

#include <QQmlEngine>

namespace quorvi::qml {

// The links from outside that wait for the user's answer, as the QML singleton `LinkImports`: the
// instance the root registered, or an empty one where the screens run without it.
struct LinkImportsSingleton
{
    Q_GADGET
    QML_FOREIGN(quorvi::desktop::LinkImports)
    QML_NAMED_ELEMENT(LinkImports)
    QML_SINGLETON

public:
    static quorvi::desktop::LinkImports *create(QQmlEngine *, QJSEngine *)
    {
        auto *imports = ModelRegistry::instance().get<quorvi::desktop::LinkImports>();
        if (!imports) {
            static quorvi::desktop::LinkImports inert(nullptr);
            imports = &inert;
        }
        QJSEngine::setObjectOwnership(imports, QJSEngine::CppOwnership);
        return imports;
    }
};

} // namespace quorvi::qml
