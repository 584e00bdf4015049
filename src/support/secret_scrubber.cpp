#include "support/secret_scrubber.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace quorvi {

const QString SecretScrubber::redacted = QStringLiteral("[redacted]");

namespace {

// Member names whose values are secrets; "_" or "-" joins words ("access_token", "x-api-key").
const QString kSecretKey = QStringLiteral(
    R"re((?:[A-Za-z0-9]+[_-])*(?:password|passwd|pwd|passphrase|pass_?phrase|pin|pin_?code|psk|pre_?shared_?key|)re"
    R"re(token|tokens|secret|api_?key|authorization|cookie|credentials?|nonce|handoff_?code)(?:[_-][A-Za-z0-9]+)*)re");

const QRegularExpression &jsonMember()
{
    // "key": "value"  (the value may hold escaped quotes)
    static const QRegularExpression re(
        QStringLiteral(R"re((["'])(%1)\1(\s*:\s*)"(?:[^"\\]|\\.)*")re").arg(kSecretKey),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &jsonNumberMember()
{
    // "pin": 1234
    static const QRegularExpression re(
        QStringLiteral(R"re((["'])(%1)\1(\s*:\s*)-?\d[\d.eE+-]*)re").arg(kSecretKey),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &queryMember()
{
    // ?psk=value&...  or  &token=value
    static const QRegularExpression re(QStringLiteral(R"re(([?&;])(%1)=[^&#\s"']*)re").arg(kSecretKey),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &plainMember()
{
    // password=..., passphrase: five words, PIN 1234 ... : the rest of the line (or of a quoted value).
    static const QRegularExpression re(
        QStringLiteral(
            R"re((?<![A-Za-z0-9_-])(%1)(\s*[=:]\s*|\s+(?:is\s+)?)(?:"[^"\n]*"|'[^'\n]*'|[^\n]*))re")
            .arg(kSecretKey),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &bearer()
{
    static const QRegularExpression re(QStringLiteral(R"re(\b(Bearer|Basic)\s+[A-Za-z0-9._~+/=-]+)re"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &userInfo()
{
    // scheme://user:password@host
    static const QRegularExpression re(
        QStringLiteral(R"re(([A-Za-z][A-Za-z0-9+.-]*://)[^/\s@:]*:[^/\s@]*@)re"));
    return re;
}

// A line that only names a secret member without a value ("token refreshed") keeps its text; the
// plain form only takes a value that follows the name and is not a plain English word after it.
bool plainValueIsWord(const QString &separator)
{
    return !separator.contains(QLatin1Char('=')) && !separator.contains(QLatin1Char(':'));
}

} // namespace

SecretScrubber::SecretScrubber(QStringList knownSecrets)
{
    for (const QString &value : knownSecrets) {
        addKnownSecret(value);
    }
}

void SecretScrubber::addKnownSecret(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.size() < 4 || m_known.contains(trimmed)) {
        return;
    }
    m_known.append(trimmed);
    // Longest first, so that a secret that contains another is replaced whole.
    std::sort(m_known.begin(), m_known.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
}

QString SecretScrubber::scrub(QString text) const
{
    for (const QString &secret : m_known) {
        text.replace(secret, redacted);
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(secret));
        if (encoded != secret) {
            text.replace(encoded, redacted);
        }
        // As it appears inside JSON text (slashes and quotes escaped).
        QString escaped = secret;
        escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('"'), QStringLiteral("\\\""))
            .replace(QLatin1Char('/'), QStringLiteral("\\/"));
        if (escaped != secret) {
            text.replace(escaped, redacted);
        }
    }
    text.replace(jsonMember(), QStringLiteral(R"re(\1\2\1\3")re") + redacted + QStringLiteral("\""));
    text.replace(jsonNumberMember(), QStringLiteral(R"re(\1\2\1\3")re") + redacted + QStringLiteral("\""));
    text.replace(queryMember(), QStringLiteral(R"re(\1\2=)re") + redacted);
    text.replace(bearer(), QStringLiteral(R"re(\1 )re") + redacted);
    text.replace(userInfo(), QStringLiteral(R"re(\1)re") + redacted + QStringLiteral("@"));

    // The plain forms, with a look at each match: "token refreshed" is a word, not a value.
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    for (auto it = plainMember().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString separator = match.captured(2);
        QString value = match.captured(0).mid(match.captured(1).size() + separator.size());
        if (value.isEmpty() || value.startsWith(redacted) || value.startsWith(QLatin1Char('"') + redacted)) {
            continue;
        }
        if (plainValueIsWord(separator)) {
            // "PIN 1234", "passphrase is apple river ...": only a value with a digit or several words
            // after a bare space counts; "token refreshed" stays.
            static const QRegularExpression valueLike(QStringLiteral(R"re(^\S*\d|^\w+\s+\w+\s+\w+)re"));
            if (!valueLike.match(value).hasMatch()) {
                continue;
            }
        }
        out += QStringView(text).mid(last, match.capturedStart(0) - last);
        out += match.captured(1) + separator + redacted;
        last = match.capturedEnd(0);
    }
    out += QStringView(text).mid(last);
    return out;
}

} // namespace quorvi
