#include "quorvi_app.h"

#include "core/preferences.h"
#include "core/secure_store.h"

namespace quorvi {

QuorviApp::QuorviApp()
    : m_preferences(std::make_unique<SettingsPreferences>())
    , m_secureStore(std::make_unique<KeychainSecureStore>())
{
}

QuorviApp::~QuorviApp() = default;

bool QuorviApp::start()
{
    // The QML module lives at the root of the resources (:/Quorvi/qmldir).
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    m_engine.load(QUrl(QStringLiteral("qrc:/Quorvi/Main.qml")));
    return !m_engine.rootObjects().isEmpty();
}

} // namespace quorvi
