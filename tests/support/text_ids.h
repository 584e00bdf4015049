#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QTest>

// Skips the running test while the loaded translation table lacks one of the given text ids:
// qtTrId then hands back the id, and a comparison with the text would only compare with the id.
#define QUORVI_REQUIRE_TEXT_IDS(...)                                                                   \
    do {                                                                                               \
        for (const char *id_ : { __VA_ARGS__ }) {                                                      \
            if (qtTrId(id_) == QLatin1StringView(id_)) {                                               \
                QSKIP(qPrintable(QStringLiteral("text id not in the translation tables yet: ")         \
                                 + QLatin1StringView(id_)));                                           \
            }                                                                                          \
        }                                                                                              \
    } while (false)
