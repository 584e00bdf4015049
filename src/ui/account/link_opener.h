#pragma once

#include <QUrl>

#include <functional>

namespace quorvi {

// Only these links are handed to the system's browser: https anywhere, and http to this machine
// (the development service). Anything else is refused (and logged by the caller).
bool isOpenableLink(const QUrl &url);

// Hands a link to the system's browser; false when it is refused or the browser could not be asked.
using LinkOpener = std::function<bool(const QUrl &url)>;
LinkOpener systemLinkOpener();

} // namespace quorvi
