#include "core/async.h"
#include "core/errors.h"
#include "platform/user_verification.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QWindow>

#include <windows.h>
// Before the C++/WinRT headers, so that they can use classic COM interfaces and GUIDs.
#include <UserConsentVerifierInterop.h>
#include <memory>
#include <optional>
#include <unknwn.h>
#include <winrt/Windows.Foundation.h>
#include <winrt/Windows.Security.Credentials.UI.h>

namespace quorvi::platform {

namespace {
namespace ui = winrt::Windows::Security::Credentials::UI;
using winrt::Windows::Foundation::AsyncStatus;
using winrt::Windows::Foundation::IAsyncOperation;

// The end of one WinRT operation, carried from the thread-pool thread that reports it to the UI
// thread that awaits it.
template <typename T> struct OperationEnd
{
    SettleNotifier done;
    std::optional<T> value;
    HRESULT error = S_OK;
    bool canceled = false;
};

// Awaits a WinRT operation without blocking the UI thread: its completion handler runs on a
// thread-pool thread and only posts the result back; the coroutine resumes on the UI thread.
template <typename T> QCoro::Task<T> awaitOperation(IAsyncOperation<T> operation)
{
    auto end = std::make_shared<OperationEnd<T>>();
    operation.Completed([end](const IAsyncOperation<T> &finished, AsyncStatus status) {
        std::optional<T> value;
        HRESULT error = S_OK;
        if (status == AsyncStatus::Completed) {
            try {
                value = finished.GetResults();
            } catch (const winrt::hresult_error &e) {
                error = e.code();
            }
        } else if (status == AsyncStatus::Error) {
            error = finished.ErrorCode();
        }
        QMetaObject::invokeMethod(
            &end->done,
            [end, value, error, status] {
                end->value = value;
                end->error = error;
                end->canceled = status == AsyncStatus::Canceled;
                end->done.settle();
            },
            Qt::QueuedConnection);
    });
    if (!end->done.isSettled()) {
        co_await qCoro(&end->done, &SettleNotifier::settled);
    }
    if (end->error != S_OK) {
        throw Error(
            QStringLiteral("Windows Hello failed: 0x%1").arg(quint32(end->error), 8, 16, QLatin1Char('0')));
    }
    if (end->canceled || !end->value) {
        throw Error(QStringLiteral("Windows Hello operation was cancelled"));
    }
    co_return *end->value;
}

// The window the prompt belongs to: the one with the focus, else the first visible top-level one.
HWND ownerWindow()
{
    QWindow *window = QGuiApplication::focusWindow();
    if (!window) {
        for (QWindow *candidate : QGuiApplication::topLevelWindows()) {
            if (candidate->isVisible()) {
                window = candidate;
                break;
            }
        }
    }
    return window ? reinterpret_cast<HWND>(window->winId()) : nullptr;
}

UserVerification::Availability toAvailability(ui::UserConsentVerifierAvailability value)
{
    using A = UserVerification::Availability;
    switch (value) {
    case ui::UserConsentVerifierAvailability::Available:
        return A::Available;
    case ui::UserConsentVerifierAvailability::DeviceNotPresent:
        return A::Unsupported;
    case ui::UserConsentVerifierAvailability::NotConfiguredForUser:
        return A::NotEnrolled;
    case ui::UserConsentVerifierAvailability::DisabledByPolicy:
        return A::Disabled;
    case ui::UserConsentVerifierAvailability::DeviceBusy:
        return A::Busy;
    }
    return A::Unsupported;
}

UserVerification::Outcome toOutcome(ui::UserConsentVerificationResult value)
{
    using O = UserVerification::Outcome;
    switch (value) {
    case ui::UserConsentVerificationResult::Verified:
        return O::Verified;
    case ui::UserConsentVerificationResult::Canceled:
        return O::Canceled;
    case ui::UserConsentVerificationResult::RetriesExhausted:
        return O::Failed;
    case ui::UserConsentVerificationResult::DeviceNotPresent:
    case ui::UserConsentVerificationResult::NotConfiguredForUser:
    case ui::UserConsentVerificationResult::DisabledByPolicy:
    case ui::UserConsentVerificationResult::DeviceBusy:
        return O::Unavailable;
    }
    return O::Failed;
}

// Windows Hello through UserConsentVerifier. A desktop application must name the window the prompt
// belongs to (IUserConsentVerifierInterop); otherwise the prompt may open behind the application.
class WindowsHelloVerification final : public UserVerification
{
public:
    QCoro::Task<Availability> availability() override
    {
        ui::UserConsentVerifierAvailability value;
        try {
            value = co_await awaitOperation(ui::UserConsentVerifier::CheckAvailabilityAsync());
        } catch (const winrt::hresult_error &e) {
            throw Error(QStringLiteral("Windows Hello availability failed: ")
                        + QString::fromWCharArray(e.message().c_str()));
        }
        co_return toAvailability(value);
    }

    QCoro::Task<Outcome> verify(QString reason) override
    {
        IAsyncOperation<ui::UserConsentVerificationResult> operation { nullptr };
        try {
            const winrt::hstring message(reinterpret_cast<const wchar_t *>(reason.utf16()),
                                         uint32_t(reason.size()));
            const HWND owner = ownerWindow();
            if (owner) {
                const auto interop
                    = winrt::get_activation_factory<ui::UserConsentVerifier, IUserConsentVerifierInterop>();
                winrt::check_hresult(interop->RequestVerificationForWindowAsync(
                    owner, reinterpret_cast<HSTRING>(winrt::get_abi(message)),
                    winrt::guid_of<IAsyncOperation<ui::UserConsentVerificationResult>>(),
                    winrt::put_abi(operation)));
            } else {
                operation = ui::UserConsentVerifier::RequestVerificationAsync(message);
            }
        } catch (const winrt::hresult_error &e) {
            throw Error(QStringLiteral("Windows Hello prompt failed: ")
                        + QString::fromWCharArray(e.message().c_str()));
        }
        const ui::UserConsentVerificationResult result = co_await awaitOperation(std::move(operation));
        co_return toOutcome(result);
    }
};

} // namespace

std::unique_ptr<UserVerification> createUserVerification()
{
    try {
        winrt::init_apartment(winrt::apartment_type::single_threaded);
    } catch (const winrt::hresult_error &) {
        // Qt has already initialised COM on the UI thread (as an STA); that is what is needed.
    }
    return std::make_unique<WindowsHelloVerification>();
}

} // namespace quorvi::platform
