#include "account/device_id.h"

#include "account/host_platform.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/secure_store.h"
#include "core/worker_pool.h"
#include "platform/machine_id.h"

#include <QCoroSignal>
#include <QRandomGenerator>

#include <cstring>

namespace quorvi {

namespace {
const Log log(lcAccount, u"DeviceIdService: ");
} // namespace

OrderedJsonObject DeviceIdentity::toJson() const
{
    OrderedJsonObject json {
        { QStringLiteral("device_id"), deviceId },
        { QStringLiteral("platform"), platform },
        { QStringLiteral("hw_id_kind"), hwIdKind },
    };
    if (!attestationProvider.isEmpty()) {
        json.insert(QStringLiteral("attestation_provider"), attestationProvider);
    }
    if (!attestationToken.isEmpty()) {
        json.insert(QStringLiteral("attestation_token"), attestationToken);
    }
    return json;
}

DeviceIdService::DeviceIdService(SecureStore &secureStore, MachineIdReader machineIdReader,
                                 QString platformTag)
    : m_secureStore(secureStore)
    , m_machineIdReader(machineIdReader ? std::move(machineIdReader) : MachineIdReader(&platform::machineId))
    , m_platform(platformTag.isEmpty() ? HostPlatform::instance().tag() : std::move(platformTag))
{
}

DeviceIdService::~DeviceIdService() = default;

DeviceIdService &DeviceIdService::instance()
{
    // Declared before the service that refers to it: statics are destroyed in reverse order, so
    // the store outlives the service.
    static KeychainSecureStore store;
    static DeviceIdService service(store);
    return service;
}

QString DeviceIdService::newUuidV4()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QByteArray bytes(16, Qt::Uninitialized);
    std::memcpy(bytes.data(), words, sizeof(words));
    // The high half of byte 6 becomes the version: 0xA7 turns into 0x47.
    bytes[6] = char((bytes[6] & 0x0F) | 0x40);
    // The top two bits of byte 8 become binary 10, the variant: 0xF3 turns into 0xB3.
    bytes[8] = char((bytes[8] & 0x3F) | 0x80);
    const QString hex = QString::fromLatin1(bytes.toHex());
    // Cuts the 32 hex digits into groups of 8, 4, 4, 4 and 12, which makes 36 characters with the
    // hyphens.
    return hex.mid(0, 8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) + u'-'
        + hex.mid(20, 12);
}

QCoro::Task<DeviceIdentity> DeviceIdService::get()
{
    if (!m_identity && !m_resolving) {
        m_resolving = true;
        // Runs to its end even if this caller goes away; the others wait for its signal.
        load();
    }
    // Tested again because load() may have finished without suspending; its signal would then be
    // over, and waiting for it would never end.
    if (!m_identity) {
        co_await qCoro(this, &DeviceIdService::resolved);
    }
    // A copy: QCoro moves from an lvalue that is co_returned, and the held identity must stay.
    co_return DeviceIdentity(*m_identity);
}

QCoro::Task<> DeviceIdService::load()
{
    DeviceIdentity identity;
    try {
        identity = co_await resolve();
    } catch (...) {
        logWarning(log,
                   QStringLiteral("no device identifier: ") + describeException(std::current_exception()));
        identity = DeviceIdentity { {}, m_platform, {}, {}, {} };
    }
    m_identity = identity;
    m_resolving = false;
    Q_EMIT resolved();
}

QCoro::Task<DeviceIdentity> DeviceIdService::resolve()
{
    QString machineId;
    try {
        const auto read = [reader = m_machineIdReader] { return reader(); };
        machineId = co_await onWorker(read);
    } catch (...) {
        logWarning(log,
                   QStringLiteral("machine identifier unavailable: ")
                       + describeException(std::current_exception()));
    }
    if (!machineId.isEmpty()) {
        // No attestation service exists on the desktop platforms.
        co_return DeviceIdentity { machineId, m_platform, QStringLiteral("machine_guid"), {}, {} };
    }
    const QString identifier = co_await storedOrNewIdentifier();
    co_return DeviceIdentity { identifier, m_platform, QStringLiteral("cookie"), {}, {} };
}

QCoro::Task<QString> DeviceIdService::storedOrNewIdentifier()
{
    const QString key = storageKey.toString();
    std::optional<QString> stored;
    try {
        stored = co_await m_secureStore.read(key);
    } catch (const StoreError &e) {
        logWarning(log, QStringLiteral("secure store read failed: ") + e.message());
    }
    if (stored && !stored->isEmpty()) {
        co_return *stored;
    }
    const QString identifier = newUuidV4();
    try {
        co_await m_secureStore.write(key, identifier);
    } catch (const StoreError &e) {
        // Used for this run anyway; the next run makes another.
        logWarning(log, QStringLiteral("secure store write failed: ") + e.message());
    }
    co_return identifier;
}

} // namespace quorvi
