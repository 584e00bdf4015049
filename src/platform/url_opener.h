#pragma once

#include <QList>
#include <QUrl>

namespace quorvi::platform {

// Hands a web address to the system's browser. Only addresses that pass isOpenableWebUrl() are
// handed on; the rest are refused (and logged), whoever asked.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed to the system.
    bool open(const QUrl &url);

    // The system's opener (the default browser).
    static UrlOpener &system();

protected:
    virtual bool openChecked(const QUrl &url) = 0;
};

// https to any host, http only to a loopback address (the development services); nothing else, and
// nothing without a host or with user information in it.
bool isOpenableWebUrl(const QUrl &url);

namespace fake {
// Remembers what it was asked to open instead of starting a browser.
class RecordingUrlOpener final : public UrlOpener
{
public:
    QList<QUrl> opened;

protected:
    bool openChecked(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
};
} // namespace fake

} // namespace quorvi::platform
