#pragma once

#include "tunnel/tunnel_provider.h"

#include <QString>

namespace quorvi {

// Why the tunnel failed, in the user's language: the one wording that the window's status, the
// connect screen and the desktop notifications share.
QString tunnelErrorText(TunnelProvider::ErrorKind kind, const QString &details);

} // namespace quorvi
