#pragma once

#include "tunnel/tunnel_config.h"

namespace quorvi {

// The outcome of reading a configuration from a "quorvi://" URI (the configuration QR code).
struct ConfigUriImport
{
    enum class Outcome {
        Imported, // `config` holds the configuration
        WrongScheme, // not a Quorvi configuration code at all
        Invalid, // a Quorvi code that could not be read; `problem` says why
    };

    // Why a Quorvi code was refused. A fixed kind, never text taken from the code: the code holds
    // the tunnel's credentials, which must not reach a message or the log.
    enum class Problem {
        None,
        Malformed, // not a well-formed URI (or a port out of range)
        NoServer, // no server host
        BadField, // a query value the field cannot hold; `field` names its key
    };

    Outcome outcome = Outcome::Invalid;
    Problem problem = Problem::None;
    // The query key of a refused value ("sni", "tr", "fp", "tp", "dns").
    QString field;
    TunnelConfig config;

    bool ok() const { return outcome == Outcome::Imported; }
};

// quorvi://USER_ID:PSK@HOST[:PORT]?tr=&sni=&fp=&tp=&dns=
// A query parameter that is present but empty is taken as the empty text, not the default.
// Each query value must be something its field can hold: a host name for "sni", "tls" or "obfs"
// for "tr", a short lower-case word for "fp" and "tp", an address with a port for "dns".
ConfigUriImport importConfigUri(const QString &text);

// Whether `text` is a DNS host name (letters, digits, hyphens and dots; labels of 1 to 63
// characters, at most 253 in all).
bool isHostName(const QString &text);

} // namespace quorvi
