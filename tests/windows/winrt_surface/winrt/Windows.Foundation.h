#pragma once
// Declarations of the C++/WinRT base and Windows.Foundation types that Windows Hello uses (see
// ../README.md): names and shapes of the SDK's projection, no definitions.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <windows.h>

namespace winrt {

struct hresult
{
    std::int32_t value = 0;
    constexpr operator std::int32_t() const noexcept { return value; }
};

struct hstring
{
    hstring() noexcept;
    hstring(const wchar_t *text, std::uint32_t size);
    const wchar_t *c_str() const noexcept;
};

struct hresult_error
{
    hresult code() const noexcept;
    hstring message() const noexcept;
};

struct guid
{
    operator const GUID &() const noexcept;
};

template <typename Interface> struct com_ptr
{
    Interface *operator->() const noexcept;
};

enum class apartment_type : std::int32_t { multi_threaded = 0, single_threaded = 2 };
void init_apartment(apartment_type type = apartment_type::multi_threaded);
void check_hresult(HRESULT result);
template <typename T> void *get_abi(const T &object) noexcept;
template <typename T> void **put_abi(T &object) noexcept;
template <typename T> guid guid_of() noexcept;
template <typename Class, typename Interface> com_ptr<Interface> get_activation_factory();

namespace Windows::Foundation {

enum class AsyncStatus : std::int32_t { Started = 0, Completed = 1, Canceled = 2, Error = 3 };

template <typename TResult> struct IAsyncOperation;

// A delegate is made from any callable of its signature (the one definition here: it only checks
// that signature).
template <typename TResult> struct AsyncOperationCompletedHandler
{
    template <typename F> AsyncOperationCompletedHandler(F)
    {
        static_assert(std::is_invocable_v<F, const IAsyncOperation<TResult> &, AsyncStatus>);
    }
};

template <typename TResult> struct IAsyncOperation
{
    IAsyncOperation(std::nullptr_t = nullptr) noexcept;
    void Completed(const AsyncOperationCompletedHandler<TResult> &handler) const;
    TResult GetResults() const;
    hresult ErrorCode() const;
};

} // namespace Windows::Foundation

} // namespace winrt
