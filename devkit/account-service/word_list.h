#pragma once

#include <QStringList>

namespace quorvi::devkit {

// The words that generated passphrases are made of: short, distinct, lower-case a-z only.
const QStringList &passphraseWords();

} // namespace quorvi::devkit
