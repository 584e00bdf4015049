#pragma once

#include "core/ordered_json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class SecureStore;

// Who is signing in: the identity that accompanies every sign-in request.
struct DeviceIdentity
{
    QString deviceId; // empty when no identifier could be had
    QString platform; // the platform tag
    QString hwIdKind; // "machine_guid", "cookie" (random, kept in the secure store), or ""
    QString attestationProvider; // always empty on the desktop
    QString attestationToken; // always empty on the desktop

    // "device_id", "platform", "hw_id_kind", then the attestation pair only when not empty.
    OrderedJsonObject toJson() const;

    friend bool operator==(const DeviceIdentity &, const DeviceIdentity &) = default;
};

// Resolves the identity of this installation once per run and hands the same result to every
// caller; callers that arrive while it is being resolved share that one resolution. The machine's
// own identifier is preferred; without one, a random identifier kept in the secure store (under
// storageKey) is used, made on first use. It never fails: without any identifier the identity has
// an empty device id and kind.
class DeviceIdService : public QObject
{
    Q_OBJECT

public:
    static constexpr QStringView storageKey = u"qvr_device_id_v1";

    // Reads the machine identifier (may block: it runs on a worker); empty when there is none,
    // throws when it cannot be read.
    using MachineIdReader = std::function<QString()>;

    // platformTag: empty means HostPlatform::instance().tag(); machineIdReader: null means
    // platform::machineId.
    explicit DeviceIdService(SecureStore &secureStore, MachineIdReader machineIdReader = {},
                             QString platformTag = {});
    ~DeviceIdService() override;

    // The one service of the process, over the system keychain.
    static DeviceIdService &instance();

    QCoro::Task<DeviceIdentity> get();

    // A random version 4 UUID (RFC 4122) from the system's secure random source, in lower case.
    static QString newUuidV4();

Q_SIGNALS:
    void resolved();

private:
    QCoro::Task<> load();
    QCoro::Task<DeviceIdentity> resolve();
    QCoro::Task<QString> storedOrNewIdentifier();

    SecureStore &m_secureStore;
    MachineIdReader m_machineIdReader;
    QString m_platform;
    std::optional<DeviceIdentity> m_identity;
    bool m_resolving = false;
};

} // namespace quorvi
