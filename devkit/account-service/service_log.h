#pragma once

#include <QLoggingCategory>

namespace quorvi::devkit {

// "quorvi.accountservice" (the default message pattern puts it in front of every line): one line
// per request and the store's failures. Never carries a password, passphrase, token, nonce or
// tunnel key.
Q_DECLARE_LOGGING_CATEGORY(lcAccountService)

} // namespace quorvi::devkit
