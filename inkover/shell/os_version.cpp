/*
 * Fills OsInfo with the Windows version from RtlGetVersion, looked up in ntdll at run time, and
 * with whether the process runs under WOW64 from IsWow64Process, looked up in Kernel32; a failed
 * lookup or call leaves major and minor at 0.
 */
#include "inkover/shell/os_version.h"

#include <windows.h>

namespace inkover {

OsInfo ReadOsInfo() {
    OsInfo info;
    // RtlGetVersion reports the real version whatever the manifest says.
    OSVERSIONINFOEXW v{};
    v.dwOSVersionInfoSize = sizeof(v);  // 284 bytes
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
    if (HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll")) {
        auto fn = reinterpret_cast<RtlGetVersionFn>(
            reinterpret_cast<void*>(::GetProcAddress(ntdll, "RtlGetVersion")));
        // A status of 0 means success; any other status leaves the version at 0.
        if (fn && fn(&v) == 0) {
            info.major = v.dwMajorVersion;
            info.minor = v.dwMinorVersion;
        }
    }
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    HMODULE kernel = ::GetModuleHandleW(L"Kernel32.dll");
    auto isWow64 = kernel ? reinterpret_cast<IsWow64ProcessFn>(
                                reinterpret_cast<void*>(::GetProcAddress(kernel, "IsWow64Process")))
                          : nullptr;
    if (isWow64) {
        BOOL wow = FALSE;
        // wow is read only when the call succeeds, because the && stops at a failed call.
        info.isWow64 = isWow64(::GetCurrentProcess(), &wow) && wow;
    } else {
        info.isWow64 = info.major > 5 || (info.major == 5 && info.minor >= 2);
    }
    return info;
}

}  // namespace inkover
