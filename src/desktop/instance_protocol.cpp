/*
 * Turns the lines of the local channel into requests and replies and back. parseRequest() applies
 * its checks in a fixed order (size, JSON form, repeated keys, key names, command, link) and the
 * first that fails decides the refusal, so a result holds a request exactly when its refusal is
 * None. Both encoders end in lineOf(), whose closing newline is what the reading end splits on. No
 * state is kept between calls.
 */
#include "desktop/instance_protocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <QUrl>

namespace quorvi::instance {

namespace {

// Exact, case-sensitive match; has to stay the inverse of commandWord(), or a request encoded here
// would be refused on arrival.
std::optional<Command> commandOf(const QString &word)
{
    if (word == u"show") {
        return Command::Show;
    }
    if (word == u"status") {
        return Command::Status;
    }
    if (word == u"connect") {
        return Command::Connect;
    }
    if (word == u"disconnect") {
        return Command::Disconnect;
    }
    return std::nullopt;
}

QByteArray lineOf(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// Whether an object of the JSON text (well-formed, checked before) names a key twice. QJsonObject
// keeps one of them silently, so a request could say one thing to a reader that takes the first
// and another to one that takes the last. Keys are compared as decoded ("c" and "\u0063" are one).
bool hasDuplicateKey(const QByteArray &json)
{
    // One open object or array. The keys are kept per object, so {"a":{"a":1}} is no duplicate;
    // expectKey tells a key from a string value.
    struct Frame
    {
        bool object = false;
        bool expectKey = false;
        QSet<QString> keys;
    };
    QList<Frame> frames;
    // Going byte by byte is enough: in UTF-8 the bytes of a non-ASCII character are all 0x80 or
    // above and cannot pass for a bracket, comma or quote.
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (c == '{' || c == '[') {
            frames.append({ c == '{', c == '{', {} });
        } else if (c == '}' || c == ']') {
            if (!frames.isEmpty()) {
                frames.removeLast();
            }
        } else if (c == ',') {
            if (!frames.isEmpty() && frames.last().object) {
                frames.last().expectKey = true;
            }
        } else if (c == ':') {
            if (!frames.isEmpty()) {
                frames.last().expectKey = false;
            }
        } else if (c == '"') {
            const qsizetype start = i;
            // Ends on the closing quote. A backslash takes the next byte with it, so \" does not
            // end the string, and brackets or commas inside a string do not reach the branches
            // above.
            for (++i; i < json.size() && json.at(i) != '"'; ++i) {
                if (json.at(i) == '\\') {
                    ++i;
                }
            }
            if (frames.isEmpty() || !frames.last().object || !frames.last().expectKey) {
                continue;
            }
            // The key as JSON decodes it: the string alone, read as the one element of an array.
            const QByteArray token = json.mid(start, i - start + 1);
            const QString key = QJsonDocument::fromJson('[' + token + ']').array().at(0).toString();
            if (frames.last().keys.contains(key)) {
                return true;
            }
            frames.last().keys.insert(key);
        }
    }
    return false;
}

bool isConfigLink(const QString &text)
{
    // Counted in UTF-16 units, while kMaxLine counts bytes of the encoded line.
    if (text.isEmpty() || text.size() > kMaxLink) {
        return false;
    }
    // Control characters have no place in a link (and would end the line on the way back).
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return false;
        }
    }
    return QUrl(text).scheme().compare(u"quorvi", Qt::CaseInsensitive) == 0;
}

} // namespace

QString commandWord(Command command)
{
    switch (command) {
    case Command::Show:
        return QStringLiteral("show");
    case Command::Status:
        return QStringLiteral("status");
    case Command::Connect:
        return QStringLiteral("connect");
    case Command::Disconnect:
        return QStringLiteral("disconnect");
    }
    return {};
}

QString refusalWord(Refusal refusal)
{
    switch (refusal) {
    case Refusal::TooLong:
        return QStringLiteral("too_long");
    case Refusal::NotJson:
        return QStringLiteral("not_json");
    case Refusal::UnknownKey:
        return QStringLiteral("unknown_key");
    case Refusal::DuplicateKey:
        return QStringLiteral("duplicate_key");
    case Refusal::UnknownCommand:
        return QStringLiteral("unknown_command");
    case Refusal::BadLink:
        return QStringLiteral("bad_link");
    // Gives the empty word, which encodeReply() leaves out of the reply.
    case Refusal::None:
        break;
    }
    return {};
}

Parsed parseRequest(const QByteArray &line)
{
    if (line.size() > kMaxLine) {
        return { std::nullopt, Refusal::TooLong };
    }
    QByteArray body = line;
    if (body.endsWith('\n')) {
        body.chop(1);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return { std::nullopt, Refusal::NotJson };
    }
    // Has to read the raw text, because the parsed object has already merged repeated keys, and
    // has to come after the parse, because the scan relies on well-formed JSON.
    if (hasDuplicateKey(body)) {
        return { std::nullopt, Refusal::DuplicateKey };
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Comes before the command is looked at: {"command":"x","y":1} is refused as unknown_key,
        // not unknown_command.
        if (it.key() != u"command" && it.key() != u"link") {
            return { std::nullopt, Refusal::UnknownKey };
        }
    }
    const QJsonValue commandValue = object.value(QLatin1StringView("command"));
    const std::optional<Command> command
        = commandValue.isString() ? commandOf(commandValue.toString()) : std::nullopt;
    if (!command) {
        return { std::nullopt, Refusal::UnknownCommand };
    }
    Request request;
    request.command = *command;
    // Asks for presence, not for a usable value, so "link":null is refused as a bad link instead
    // of passing for a plain "show".
    if (object.contains(QLatin1StringView("link"))) {
        const QJsonValue link = object.value(QLatin1StringView("link"));
        if (*command != Command::Show || !link.isString() || !isConfigLink(link.toString())) {
            return { std::nullopt, Refusal::BadLink };
        }
        request.link = link.toString();
    }
    return { request, Refusal::None };
}

QByteArray encodeRequest(const Request &request)
{
    QJsonObject object { { QStringLiteral("command"), commandWord(request.command) } };
    if (request.link) {
        object.insert(QStringLiteral("link"), *request.link);
    }
    return lineOf(object);
}

QByteArray encodeReply(const Reply &reply)
{
    // "ok" is written even when false, since parseReply() demands it. Empty texts are left out and
    // read back as empty, so the reply survives the round trip.
    QJsonObject object { { QStringLiteral("ok"), reply.ok } };
    if (!reply.state.isEmpty()) {
        object.insert(QStringLiteral("state"), reply.state);
    }
    if (!reply.location.isEmpty()) {
        object.insert(QStringLiteral("location"), reply.location);
    }
    if (!reply.error.isEmpty()) {
        object.insert(QStringLiteral("error"), reply.error);
    }
    return lineOf(object);
}

// Looser than parseRequest(): unknown keys are ignored and repeated ones are not looked for.
std::optional<Reply> parseReply(const QByteArray &line)
{
    if (line.size() > kMaxLine) {
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const QJsonValue ok = object.value(QLatin1StringView("ok"));
    // A missing "ok" is undefined, so it fails here just as "ok":1 does.
    if (!ok.isBool()) {
        return std::nullopt;
    }
    Reply reply;
    reply.ok = ok.toBool();
    // Each pair ties a key to the member it fills. An absent key leaves the member empty, but a
    // value that is not a text voids the whole reply, even with a good "ok".
    for (const auto &[key, field] :
         { std::pair { "state", &reply.state }, std::pair { "location", &reply.location },
           std::pair { "error", &reply.error } }) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        if (value.isUndefined()) {
            continue;
        }
        if (!value.isString()) {
            return std::nullopt;
        }
        *field = value.toString();
    }
    return reply;
}

} // namespace quorvi::instance
