#pragma once

class QQmlEngine;

namespace quorvi {

// Where `engine` finds the window's QML modules: the Quorvi module in the resources
// (qrc:/Quorvi), searched first, and the modules loaded when first imported (Quorvi.Scanner) in the
// qml folder beside the executable. Call before loading anything.
void addQuorviImportPaths(QQmlEngine &engine);

} // namespace quorvi
