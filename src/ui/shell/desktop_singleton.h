#pragma once

#include "desktop/desktop_ui.h"
#include "ui/model_registry.h"

#include <QQmlEngine>

namespace quorvi::qml {

// The desktop integration as the QML singleton `Desktop`: the instance the root registered, or an
// inert one (no tray, first tab) where the screens run without it.
struct DesktopSingleton
{
    Q_GADGET
    QML_FOREIGN(quorvi::desktop::DesktopUi)
    QML_NAMED_ELEMENT(Desktop)
    QML_SINGLETON

public:
    static quorvi::desktop::DesktopUi *create(QQmlEngine *, QJSEngine *)
    {
        auto *ui = ModelRegistry::instance().get<quorvi::desktop::DesktopUi>();
        if (!ui) {
            static quorvi::desktop::DesktopUi inert;
            ui = &inert;
        }
        QJSEngine::setObjectOwnership(ui, QJSEngine::CppOwnership);
        return ui;
    }
};

} // namespace quorvi::qml
