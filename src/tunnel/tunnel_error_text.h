#pragma once

#include "tunnel/tunnel_provider.h"

#include <QString>

namespace quorvi {

// Why the tunnel failed, in the user's language: the one wording that the window's status, the
// connect screen and the desktop notifications share.
QString tunnelErrorText(TunnelProvider::ErrorKind kind, const QString &details);

// The tunnel's state in a few words, as the connect screen's status line and the tray say it; the
// engine re-establishing a tunnel that was up reads "Reconnecting...", not "Connecting...".
QString tunnelStateText(TunnelProvider::State state, bool reconnecting);

// A change of "start with the system" that the engine refused, with the engine's text.
QString autostartFailureText(const QString &details);

} // namespace quorvi
