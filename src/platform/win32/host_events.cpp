/*
 * Turns Windows power and session messages into host events without repeats. message() routes by
 * message number to powerBroadcast() or sessionChange(). Both compare the news with a flag kept
 * from earlier messages and report only when it flips.
 */
#include "platform/win32/win32.h"

#include <wtsapi32.h>

namespace quorvi::win32 {

std::optional<HostEvent> HostEventTracker::powerBroadcast(WPARAM event)
{
    switch (event) {
    case PBT_APMSUSPEND:
        if (!m_suspended) {
            m_suspended = true;
            return HostEvent::WillSleep;
        }
        return std::nullopt;
    case PBT_APMRESUMEAUTOMATIC:
    case PBT_APMRESUMESUSPEND:
        // One wake-up can bring both resume codes; the first clears the flag, so the second gives
        // nothing.
        if (m_suspended) {
            m_suspended = false;
            return HostEvent::Wake;
        }
        return std::nullopt;
    default:
        // Battery, power source and power setting changes are no concern of the tunnel.
        return std::nullopt;
    }
}

std::optional<HostEvent> HostEventTracker::sessionChange(WPARAM change)
{
    if (change == WTS_SESSION_UNLOCK) {
        // With the flag set, the sequence lock, lock, unlock gives SessionLocked, nothing,
        // DidBecomeActive.
        if (!m_unlockSeen) {
            // One unlock reported per lock.
            m_unlockSeen = true;
            return HostEvent::DidBecomeActive;
        }
        return std::nullopt;
    }
    if (change == WTS_SESSION_LOCK) {
        if (m_unlockSeen) {
            // One lock reported per unlock.
            m_unlockSeen = false;
            return HostEvent::SessionLocked;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<HostEvent> HostEventTracker::message(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_POWERBROADCAST:
        return powerBroadcast(wParam);
    case WM_WTSSESSION_CHANGE:
        return sessionChange(wParam);
    default:
        return std::nullopt;
    }
}

} // namespace quorvi::win32
