/*
 * Answers DPI and monitor questions through user32 and shcore functions looked up at run time,
 * falling back to the system DPI or the single-screen metrics where a function is absent or fails.
 * WindowDpi prefers the value SetWindowDpi stored as a property on the top-level window, so a form
 * and all its children agree on one DPI after WM_DPICHANGED. The monitor queries enumerate the
 * monitors afresh on each call and let core helpers choose an index. DpiFont keeps its 96-dpi
 * design and remakes its HFONT for each DPI it is given.
 */
#include "platform/dpi.h"

namespace platform {
namespace {

constexpr wchar_t kDpiProp[] = L"platform.Dpi";

template <typename F>
F UserProc(const char* name) {
    // Looked up once for each function type F; GetModuleHandleW takes no reference on the module,
    // so nothing needs freeing.
    static HMODULE user = ::GetModuleHandleW(L"user32.dll");
    return user ? reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(user, name))) : nullptr;
}

core::Rect ToCore(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

struct MonitorList {
    std::vector<RECT> full, work;
};

BOOL CALLBACK AddMonitor(HMONITOR m, HDC, LPRECT, LPARAM p) {
    auto* list = reinterpret_cast<MonitorList*>(p);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    // A monitor whose information can't be read is skipped, and enumeration goes on.
    if (!::GetMonitorInfoW(m, &mi)) return TRUE;
    // The primary first, the others in the system's order.
    const bool primary = (mi.dwFlags & MONITORINFOF_PRIMARY) != 0;
    // Putting the primary at the front makes index 0 the primary, which MonitorFor and MonitorAt
    // fall back to when the core helpers return a negative index.
    list->full.insert(primary ? list->full.begin() : list->full.end(), mi.rcMonitor);
    list->work.insert(primary ? list->work.begin() : list->work.end(), mi.rcWork);
    return TRUE;
}

MonitorList Monitors() {
    MonitorList list;
    ::EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&list));
    // With no monitor reported, one entry built from the screen metrics and the work area keeps
    // both lists non-empty, so index 0 and front() always have an element.
    if (list.full.empty()) {
        RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        RECT work = screen;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        list.full.push_back(screen);
        list.work.push_back(work);
    }
    return list;
}

std::vector<core::Rect> ToCore(const std::vector<RECT>& v) {
    std::vector<core::Rect> out;
    out.reserve(v.size());
    for (const RECT& r : v) out.push_back(ToCore(r));
    return out;
}

}  // namespace

UINT SystemDpi() {
    using GetDpiForSystemFn = UINT(WINAPI*)();
    if (auto f = UserProc<GetDpiForSystemFn>("GetDpiForSystem")) {
        // A zero answer from GetDpiForSystem falls through to the screen's LOGPIXELSY, and to 96
        // when that is not positive either.
        if (UINT d = f()) return d;
    }
    HDC dc = ::GetDC(nullptr);
    const int d = dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : 0;
    if (dc) ::ReleaseDC(nullptr, dc);
    return d > 0 ? static_cast<UINT>(d) : 96;
}

UINT WindowDpi(HWND w) {
    if (!w) return SystemDpi();
    HWND root = ::GetAncestor(w, GA_ROOT);
    if (!root) root = w;
    // A stored 0 reads the same as no property at all, so the lookup then falls through to the
    // system's answer.
    if (const auto own = reinterpret_cast<UINT_PTR>(::GetPropW(root, kDpiProp))) return static_cast<UINT>(own);
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    if (auto f = UserProc<GetDpiForWindowFn>("GetDpiForWindow")) {
        if (UINT d = f(w)) return d;
    }
    return SystemDpi();
}

void SetWindowDpi(HWND root, UINT dpi) {
    if (root) ::SetPropW(root, kDpiProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(dpi)));
}

UINT DpiForRect(const RECT& r) {
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // shcore is loaded once and never freed; where it or GetDpiForMonitor is missing, the system
    // DPI is returned.
    static HMODULE shcore = ::LoadLibraryW(L"shcore.dll");
    static auto getDpi = shcore ? reinterpret_cast<GetDpiForMonitorFn>(
                                      reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")))
                                : nullptr;
    if (getDpi) {
        UINT x = 0, y = 0;
        // Only the horizontal DPI is returned; a failed call or a zero value falls back to the
        // system DPI.
        if (SUCCEEDED(getDpi(::MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), 0 /* effective */, &x, &y)) &&
            x > 0)
            return x;
    }
    return SystemDpi();
}

RECT ScaleRect(const RECT& d, UINT dpi) {
    return {Scale(d.left, dpi), Scale(d.top, dpi), Scale(d.right, dpi), Scale(d.bottom, dpi)};
}

int MetricForDpi(int index, UINT dpi) {
    using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
    if (auto f = UserProc<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi")) return f(index, dpi);
    // Without GetSystemMetricsForDpi the metric for the system DPI is scaled by MulDiv, which
    // rounds: a 17-pixel metric at 96 dpi gives 26 at 144 dpi (17·144/96 = 25.5).
    return ::MulDiv(::GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

std::vector<RECT> MonitorRects(bool work) {
    MonitorList list = Monitors();
    return work ? list.work : list.full;
}

RECT MonitorFor(const RECT& r, bool work) {
    const MonitorList list = Monitors();
    const int i = core::MonitorIndexFor(ToCore(list.full), ToCore(r));
    // The work list is indexed by the same i as the full list because AddMonitor inserts into both
    // in step; a negative index means the primary.
    return (work ? list.work : list.full)[i < 0 ? 0 : static_cast<size_t>(i)];
}

RECT MonitorAt(POINT pt, bool work) {
    const MonitorList list = Monitors();
    const int i = core::MonitorIndexAt(ToCore(list.full), pt.x, pt.y);
    return (work ? list.work : list.full)[i < 0 ? 0 : static_cast<size_t>(i)];
}

RECT VirtualDesktopRect() {
    const core::Rect v = core::VirtualDesktop(ToCore(Monitors().full));
    return {v.left, v.top, v.right, v.bottom};
}

DpiFont::DpiFont(const wchar_t* face, int designedPixels, int weight, BYTE quality) {
    // A negative lfHeight asks for a character height, so designedPixels is the glyph height
    // without internal leading.
    designed_.lfHeight = -designedPixels;
    designed_.lfWeight = weight;
    designed_.lfCharSet = DEFAULT_CHARSET;
    designed_.lfQuality = quality;
    lstrcpynW(designed_.lfFaceName, face, LF_FACESIZE);
    // Made for 96 dpi at once, so get() has a handle before any form tracks the font.
    setDpi(96);
}

DpiFont::DpiFont(const LOGFONTW& designed) : designed_(designed) { setDpi(96); }

UniqueGdiObject DpiFont::setDpi(UINT dpi) {
    LOGFONTW lf = designed_;
    lf.lfHeight = Scale(designed_.lfHeight, dpi);
    lf.lfWidth = Scale(designed_.lfWidth, dpi);
    dpi_ = dpi;
    // The previous handle goes back to the caller instead of being deleted here, because controls
    // may still use it; Form::applyDpi holds these until every child has the new font.
    UniqueGdiObject old = std::move(font_);
    font_.reset(::CreateFontIndirectW(&lf));
    return old;
}

}  // namespace platform
