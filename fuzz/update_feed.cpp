// The update feed's reply and the comparison of the version it names with this build's.

#include "core/errors.h"
#include "fuzz_support.h"
#include "update/update_service.h"

#include <QJsonDocument>

using namespace quorvi;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = fuzz::bytes(data, size);
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    QString version;
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        try {
            version = UpdateInfo::fromJson(document.object()).version;
        } catch (const FormatError &) {
            return 0;
        }
    } else {
        // Not JSON: the raw text as a version, so that the comparison sees every kind of text.
        version = QString::fromUtf8(body);
    }
    // An order: each version equals itself, and swapping the sides swaps the sign.
    static const QStringList others { u"0.1.0"_qs, u"1.2.3"_qs, u"2.0.0-beta"_qs,
                                      u"18446744073709551615.0.1"_qs };
    FUZZ_CHECK(UpdateService::compareVersions(version, version) == 0);
    for (const QString &other : others) {
        FUZZ_CHECK(UpdateService::compareVersions(version, other)
                   == -UpdateService::compareVersions(other, version));
    }
    return 0;
}
