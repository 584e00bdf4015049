/*
 * Reads the account service address from the command line and holds the process-wide override of
 * the built-in one. parse checks an address and returns it or an error, without applying it. The
 * override takes effect through setApiBaseUrlOverride, after which defaultApiBaseUrl returns it;
 * an empty override means the built-in address.
 */
#include "core/client_options.h"

#include "core/build_version.h"

#include <QHostAddress>
#include <QUrl>

namespace quorvi {

namespace {

QString &apiBaseUrlOverride()
{
    static QString url;
    return url;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Empty when `text` is an account service address the client may use; otherwise why not.
QString refusalOf(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery()
        || url.hasFragment()) {
        return QStringLiteral("--api-base-url needs an absolute http(s) address without user, query or "
                              "fragment");
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https") {
        return {};
    }
    if (scheme == u"http" && isLoopbackHost(url.host())) {
        return {};
    }
    return QStringLiteral("--api-base-url takes https, or http on a loopback address only");
}

} // namespace

QString defaultApiBaseUrl()
{
    const QString &url = apiBaseUrlOverride();
    return url.isEmpty() ? builtInApiBaseUrl() : url;
}

void setApiBaseUrlOverride(const QString &url)
{
    apiBaseUrlOverride() = url;
}

ClientOptions ClientOptions::parse(const QStringList &arguments)
{
    ClientOptions options;
    // Starts at 1 because argument 0 is the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        QString value;
        if (argument == u"--api-base-url") {
            if (i + 1 >= arguments.size()) {
                options.error = QStringLiteral("--api-base-url needs a value");
                return options;
            }
            // Advancing i consumes the value, so it is not examined as an option itself.
            value = arguments.at(++i);
        } else if (argument.startsWith(u"--api-base-url=")) {
            // Cuts at the first '=' only, so a later '=' stays in the value.
            value = argument.mid(argument.indexOf(u'=') + 1);
        } else {
            continue;
        }
        if (const QString refusal = refusalOf(value); !refusal.isEmpty()) {
            options.error = refusal;
            // The last of several valid addresses wins, but one refusal also drops an address
            // accepted earlier.
            options.apiBaseUrl.reset();
            return options;
        }
        options.apiBaseUrl = value;
    }
    return options;
}

} // namespace quorvi
