#include "import_paths.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace quorvi {

void addQuorviImportPaths(QQmlEngine &engine)
{
    // The path added last is searched first.
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/qml"));
    engine.addImportPath(QStringLiteral("qrc:/"));
}

} // namespace quorvi
