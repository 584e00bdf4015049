/*
 * Keeps an error's text also as UTF-8, so the pointer from what() stays valid as long as the
 * exception, and turns exceptions into text.
 */
#include "core/errors.h"

namespace quorvi {

Error::Error(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{
}

QString describeException(std::exception_ptr error)
{
    try {
        // A null pointer throws nothing and ends in the empty string below.
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const Error &e) {
        // Must precede std::exception, which is also a base of Error.
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
    return {};
}

} // namespace quorvi
