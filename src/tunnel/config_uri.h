#pragma once

#include "tunnel/tunnel_config.h"

namespace quorvi {

// The outcome of reading a configuration from a "quorvi://" URI (the configuration QR code).
struct ConfigUriImport
{
    enum class Outcome {
        Imported,    // `config` holds the configuration
        WrongScheme, // not a Quorvi configuration code at all
        Invalid,     // a Quorvi code that could not be read; `error` says why
    };

    Outcome outcome = Outcome::Invalid;
    TunnelConfig config;
    QString error;

    bool ok() const { return outcome == Outcome::Imported; }
};

// quorvi://USER_ID:PSK@HOST[:PORT]?tr=&sni=&fp=&tp=&dns=
// A query parameter that is present but empty is taken as the empty text, not the default.
ConfigUriImport importConfigUri(const QString &text);

} // namespace quorvi
