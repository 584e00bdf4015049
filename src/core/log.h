#pragma once

#include <QString>
#include <QStringView>

namespace quorvi {

// One tagged line to the process's debug output, without level or time stamp:
//   const Log log(u"[quorvi-ffi] ");  log(u"dylib loaded: " + name);
// Secrets (tokens, passwords, passphrases, PINs, pre-shared keys) are never passed to a Log.
class Log
{
public:
    constexpr explicit Log(QStringView tag)
        : m_tag(tag)
    {
    }

    void operator()(const QString &message) const;

    QStringView tag() const { return m_tag; }

private:
    QStringView m_tag;
};

} // namespace quorvi
