/*
 * Defines the service's logging category; debug messages are off by default.
 */
#include "service_log.h"

namespace quorvi::devkit {

Q_LOGGING_CATEGORY(lcAccountService, "quorvi.accountservice", QtInfoMsg)

} // namespace quorvi::devkit
