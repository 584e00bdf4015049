// The account service's replies: every record type decoded from the same object, each list reply
// through decodeObjectList, and the cached configuration from its stored text.

#include "account/account_records.h"

#include "core/errors.h"
#include "fuzz_support.h"
#include "support/manual_clock.h"

#include <QJsonDocument>

using namespace quorvi;

namespace {

template <typename Decode> void decodeOrRefuse(Decode decode)
{
    try {
        decode();
    } catch (const FormatError &) {
        // Refused as a whole: what a reply of the wrong shape must give.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = fuzz::bytes(data, size);

    // The cached configuration: what decodes is written back as text that decodes the same.
    if (const std::optional<AccountConfig> config = AccountConfig::fromText(QString::fromUtf8(body))) {
        const std::optional<AccountConfig> again = AccountConfig::fromText(config->toText());
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(again->toText() == config->toText());
        FUZZ_CHECK(again->nodes.size() == config->nodes.size());
        FUZZ_CHECK(again->tunnel.has_value() == config->tunnel.has_value());
    }

    // The first step of every reply: a JSON object, or the reply is refused.
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return 0;
    }
    const QJsonObject object = document.object();

    static const ManualClock clock(QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    decodeOrRefuse([&] {
        const Session session = Session::fromJson(object, clock);
        FUZZ_CHECK(session.expiresAt.isValid());
    });
    decodeOrRefuse([&] { MeResponse::fromJson(object); });
    decodeOrRefuse([&] { LocationServer::fromJson(object); });
    decodeOrRefuse([&] { LocationCity::fromJson(object); });
    decodeOrRefuse([&] { LocationCountry::fromJson(object); });
    decodeOrRefuse([&] { TunnelDevice::fromJson(object); });
    decodeOrRefuse([&] { DeviceSession::fromJson(object); });
    decodeOrRefuse([&] { UsagePoint::fromJson(object); });
    decodeOrRefuse([&] { UsageReport::fromJson(object); });
    decodeOrRefuse([&] { UsageByNode::fromJson(object); });
    decodeOrRefuse([&] { PaymentRecord::fromJson(object); });
    decodeOrRefuse([&] { SubscriptionInfo::fromJson(object); });
    decodeOrRefuse([&] { PromoRedemption::fromJson(object); });
    decodeOrRefuse([&] { ReferredUser::fromJson(object); });
    decodeOrRefuse([&] { ReferralsInfo::fromJson(object); });
    decodeOrRefuse([&] {
        const QrLoginStart start = QrLoginStart::fromJson(object);
        FUZZ_CHECK(start.expiresAt.isValid());
        FUZZ_CHECK(!start.ttlSeconds || *start.ttlSeconds >= 0);
    });
    decodeOrRefuse([&] { AccountConfig::fromJson(object); });

    // The list replies, under the keys the service uses.
    decodeOrRefuse([&] { decodeObjectList<LocationCountry>(object, u"countries"); });
    decodeOrRefuse([&] { decodeObjectList<TunnelDevice>(object, u"devices"); });
    decodeOrRefuse([&] { decodeObjectList<DeviceSession>(object, u"sessions"); });
    decodeOrRefuse([&] { decodeObjectList<UsageByNode>(object, u"rows"); });
    decodeOrRefuse([&] { decodeObjectList<PaymentRecord>(object, u"payments"); });
    decodeOrRefuse([&] { decodeObjectList<SubscriptionInfo>(object, u"subscriptions"); });
    return 0;
}
