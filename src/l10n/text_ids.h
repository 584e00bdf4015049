#pragma once

#include <QStringList>

namespace quorvi {

// Every text id of the interface, in the order of the translation files. Screens look a text up
// with qsTrId("id") (QML) or qtTrId("id") (C++); parameterised texts carry %1, %2 for their values
// and deviceCountLabel is a %n plural.
QStringList allTextIds();

} // namespace quorvi
