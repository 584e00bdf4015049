#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quorvi {

// The local channel between a running client and a second start or the command line: one request
// line, one reply line, each a compact JSON object ending in "\n".
//
//   {"command":"show"}                       raise the window
//   {"command":"show","link":"quorvi://…"}   raise it and import the configuration link
//   {"command":"status"}                     the tunnel's state
//   {"command":"connect"} / {"command":"disconnect"}
//
// The reply: {"ok":true|false,"state":"connected",["location":"host"],["error":"kind"]}
// What arrives is read like any outside input: one object, known keys each once, bounded sizes, a link
// only with "show" and only a "quorvi:" one. A request is never logged (a link holds a key).
namespace instance {

// The longest request or reply line, "\n" included; a longer one is refused unread.
inline constexpr qsizetype kMaxLine = 8192;
// The longest link a "show" may carry.
inline constexpr qsizetype kMaxLink = 4096;

enum class Command { Show, Status, Connect, Disconnect };

struct Request
{
    Command command = Command::Status;
    // Only with Show.
    std::optional<QString> link;

    friend bool operator==(const Request &, const Request &) = default;
};

// Why a request line was refused; sent back as the reply's "error".
enum class Refusal {
    None,
    TooLong, // longer than kMaxLine
    NotJson, // not one JSON object
    UnknownKey, // a key other than "command" and "link"
    DuplicateKey, // a key given twice (in any object of the line)
    UnknownCommand, // "command" missing, not a text, or not one of the four
    BadLink, // "link" not a text, too long, not "quorvi:", or given with another command
};

struct Parsed
{
    std::optional<Request> request;
    Refusal refusal = Refusal::None;
};

// Reads one request line (with or without its "\n").
Parsed parseRequest(const QByteArray &line);
QByteArray encodeRequest(const Request &request);

// The outcome of a request, as the running client answers it.
struct Reply
{
    bool ok = false;
    // The tunnel's state as a word: "disconnected", "connecting", "connected", "disconnecting",
    // "error"; empty when the request was refused before it reached the tunnel.
    QString state;
    // The active server's host, when there is one and the client may say it.
    QString location;
    // Why it failed: a refusal's word ("too_long", …) or the tunnel's ("locked", "no_server", …).
    QString error;

    friend bool operator==(const Reply &, const Reply &) = default;
};

QByteArray encodeReply(const Reply &reply);
// Nullopt for anything that is not a well-formed reply.
std::optional<Reply> parseReply(const QByteArray &line);

QString refusalWord(Refusal refusal);
QString commandWord(Command command);

} // namespace instance
} // namespace quorvi
