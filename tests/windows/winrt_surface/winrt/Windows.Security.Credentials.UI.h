#pragma once
// Declarations of Windows.Security.Credentials.UI as C++/WinRT projects it (see ../README.md).
#include <winrt/Windows.Foundation.h>

namespace winrt::Windows::Security::Credentials::UI {

enum class UserConsentVerifierAvailability : std::int32_t {
    Available = 0,
    DeviceNotPresent = 1,
    NotConfiguredForUser = 2,
    DisabledByPolicy = 3,
    DeviceBusy = 4,
};

enum class UserConsentVerificationResult : std::int32_t {
    Verified = 0,
    DeviceNotPresent = 1,
    NotConfiguredForUser = 2,
    DisabledByPolicy = 3,
    DeviceBusy = 4,
    RetriesExhausted = 5,
    Canceled = 6,
};

struct UserConsentVerifier
{
    static Windows::Foundation::IAsyncOperation<UserConsentVerifierAvailability> CheckAvailabilityAsync();
    static Windows::Foundation::IAsyncOperation<UserConsentVerificationResult>
    RequestVerificationAsync(const hstring &message);
};

} // namespace winrt::Windows::Security::Credentials::UI
