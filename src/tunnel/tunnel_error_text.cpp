/*
 * Maps the tunnel's error kinds and states to translated texts by message id, without keeping any
 * state. Details reach the user only where the message has a place for them.
 */
#include "tunnel/tunnel_error_text.h"

namespace quorvi {

QString tunnelErrorText(TunnelProvider::ErrorKind kind, const QString &details)
{
    using ErrorKind = TunnelProvider::ErrorKind;
    switch (kind) {
    case ErrorKind::NoServerSelected:
        return qtTrId("tunnelErrorNoServer");
    case ErrorKind::BiometricCanceled:
        return qtTrId("biometricRequiredCanceled");
    case ErrorKind::NoNetworkPermission:
        return qtTrId("noNetworkPermission");
    case ErrorKind::StartTimeout:
        return qtTrId("tunnelErrorTimeout").arg(details);
    case ErrorKind::StartFailed:
        return qtTrId("tunnelErrorEngine").arg(details);
    case ErrorKind::Unexpected:
        return qtTrId("tunnelErrorUnexpected").arg(details);
    case ErrorKind::TunnelDown:
        // The details are dropped here: for this kind they hold the engine's own state word, not
        // text for the user.
        return qtTrId("tunnelErrorDown");
    case ErrorKind::EngineNotResponding:
        return qtTrId("engineErrorNotResponding").arg(details);
    case ErrorKind::EngineMissing:
        return qtTrId("tunnelErrorEngineMissing");
    case ErrorKind::None:
        break;
    }
    // Serves None and any value outside the enumerators. The switch has no default label, so a
    // compiler can warn about a kind added without a text.
    return qtTrId("tunnelStateError");
}

QString tunnelStateText(TunnelProvider::State state, bool reconnecting)
{
    using State = TunnelProvider::State;
    switch (state) {
    case State::Connecting:
        // The flag matters only in this state; the others ignore it.
        return reconnecting ? qtTrId("reconnecting") : qtTrId("connecting");
    case State::Connected:
        return qtTrId("connected");
    case State::Disconnecting:
        return qtTrId("disconnecting");
    case State::Error:
        return qtTrId("tunnelStateError");
    case State::Disconnected:
        break;
    }
    return qtTrId("notConnected");
}

QString autostartFailureText(const QString &details)
{
    return qtTrId("tunnelErrorAutostart").arg(details);
}

} // namespace quorvi
