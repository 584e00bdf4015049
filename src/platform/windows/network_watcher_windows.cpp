#include "platform/network_watcher.h"

namespace quorvi::platform {

// Which network this is stays unknown on Windows for now: the trusted-networks page says the
// feature is unavailable, and nothing connects by itself.
std::unique_ptr<NetworkWatcher> createNetworkWatcher(QObject *parent)
{
    return std::make_unique<FixedNetworkWatcher>(false, parent);
}

} // namespace quorvi::platform
