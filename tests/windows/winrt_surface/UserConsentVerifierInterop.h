#pragma once
// Declaration of the SDK's IUserConsentVerifierInterop (see README.md beside it).
#include <inspectable.h>
#include <windows.h>
#include <winstring.h>

struct __declspec(uuid("39E050C3-4E74-441A-8DC0-B81104DF949C")) IUserConsentVerifierInterop
    : public IInspectable
{
    virtual HRESULT STDMETHODCALLTYPE RequestVerificationForWindowAsync(HWND appWindow, HSTRING message,
                                                                        REFIID riid, void **asyncOperation)
        = 0;
};
