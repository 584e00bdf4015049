#pragma once

#include <QException>
#include <QString>

namespace quorvi {

// Base of the client's own exceptions: a readable message, transportable across threads (QException
// so that QtConcurrent can carry it), and printable as "Type: message" like the rest of the logs.
class Error : public QException
{
public:
    explicit Error(QString message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    void raise() const override { throw *this; }
    Error *clone() const override { return new Error(*this); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A stored value or a reply that does not have the expected shape or type.
class FormatError : public Error
{
public:
    using Error::Error;
    void raise() const override { throw *this; }
    FormatError *clone() const override { return new FormatError(*this); }
};

// A read or write of the preferences store or the secure store that failed.
class StoreError : public Error
{
public:
    using Error::Error;
    void raise() const override { throw *this; }
    StoreError *clone() const override { return new StoreError(*this); }
};

// The text of any exception, as shown to the user or written to the log.
QString describeException(std::exception_ptr error);

} // namespace quorvi
