#pragma once

// Shared by the fuzz targets: the input as the decoders receive it, a Qt application for the
// decoders that need an event loop, and a check that stops the run as a crash.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace quorvi::fuzz {

// The input's bytes, not copied (valid for the current run only).
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input as text, as a reply body or a stored value reaches the decoders (UTF-8).
inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Silences the decoders' log lines (thousands a second otherwise); QUORVI_FUZZ_VERBOSE=1 keeps them.
// Creates the application once, for the targets that run an event loop.
inline void setUp(int *argc, char ***argv, bool withApplication = false)
{
    if (qEnvironmentVariableIntValue("QUORVI_FUZZ_VERBOSE") == 0) {
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtFatalMsg) {
                std::fprintf(stderr, "%s\n", qPrintable(message));
                std::abort();
            }
        });
    }
    if (withApplication && !QCoreApplication::instance()) {
        static int count = 1;
        static char name[] = "quorvi-fuzz";
        static char *args[] = { name, nullptr };
        static QCoreApplication app(count, args);
        Q_UNUSED(argc);
        Q_UNUSED(argv);
    }
}

// A broken promise of the decoder: reported like a crash, with what was expected.
[[noreturn]] inline void fail(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

} // namespace quorvi::fuzz

#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            ::quorvi::fuzz::fail(#condition, __FILE__, __LINE__);                                            \
        }                                                                                                    \
    } while (false)
