#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvi::qrscanmode {
Q_NAMESPACE
QML_NAMED_ELEMENT(QrScanMode)

// What the QR scanner accepts: sign-in codes only ("quorvi-login://…"), or sign-in and
// configuration codes ("quorvi://…"). QrScannerScreen's `mode`. The scanner (a module loaded when
// the screen first opens) takes the same values as plain numbers.
enum Mode { LoginNonce = 0, Either = 1 };
Q_ENUM_NS(Mode)

} // namespace quorvi::qrscanmode

namespace quorvi {
using QrScanMode = qrscanmode::Mode;
}
