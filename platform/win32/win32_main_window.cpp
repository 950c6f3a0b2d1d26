#include "platform/win32/win32_main_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "common/cp932_wide.h"
#include "common/texts.h"

namespace tone::win32 {

namespace {

constexpr wchar_t kClassName[] = L"MAINFORM";
constexpr int kLeft = 72, kTop = 143, kWidth = 320, kHeight = 180;

// ＭＳ Ｐゴシック, 10 points.
constexpr wchar_t kFontFace[] = L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";
constexpr int kFontPoints = 10;

enum LabelId { kText1 = 1, kText2, kText3, kText4, kText5, kText6, kText7 };

struct LabelLayout {
    LabelId id;
    int left, top, width, height;
    std::string_view caption;  // CP932
    DWORD style;
};

// One line each, clipped at the label's right edge; '&' shows as itself.
constexpr DWORD kLeftLine = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD kBordered = kLeftLine | WS_BORDER;
constexpr DWORD kCentred = SS_CENTER | SS_NOPREFIX;

constexpr std::array<LabelLayout, 7> kLabels{{
    {kText1, 8, 8, 64, 16, texts::kLabelSource, kLeftLine},
    {kText2, 8, 32, 64, 16, texts::kLabelScore, kLeftLine},
    {kText3, 8, 56, 64, 16, texts::kLabelMidi, kLeftLine},
    {kText4, 72, 8, 240, 16, {}, kBordered},
    {kText5, 72, 32, 240, 16, {}, kBordered},
    {kText6, 72, 56, 240, 16, {}, kBordered},
    {kText7, 88, 88, 136, 16, {}, kCentred},
}};

// The progress bar's rectangles, corners included on both ends.
constexpr int kFrameLeft = 18, kFrameTop = 108, kFrameRight = 302, kFrameBottom = 122;
constexpr int kFillLeft = 20, kFillTop = 110, kFillBottom = 120;
constexpr int kFullFillRight = 300;

// Colours 0 and 2 of the 16-colour palette; the grey of dialog faces behind.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kDarkBlue = RGB(0, 0, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFaceGrey = RGB(192, 192, 192);

void registerClass(HINSTANCE instance, int iconId, HBRUSH background) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(iconId));
    windowClass.hIconSm = static_cast<HICON>(
        ::LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                     ::GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = kClassName;
    ::RegisterClassExW(&windowClass);
}

}  // namespace

Win32MainWindow::Win32MainWindow(std::string_view title, int iconId) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    faceBrush_ = ::CreateSolidBrush(kFaceGrey);
    labelBrush_ = ::CreateSolidBrush(kWhite);
    registerClass(instance, iconId, faceBrush_);

    // A normal title bar with the system menu; no sizing border, no maximise.
    constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    window_ = ::CreateWindowExW(0, kClassName, cp932ToWide(title).c_str(), kStyle, kLeft, kTop, kWidth, kHeight,
                                nullptr, nullptr, instance, nullptr);
    if (!window_) std::abort();
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&procedure));

    HDC screen = ::GetDC(nullptr);
    const int height = -::MulDiv(kFontPoints, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    font_ = ::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, kFontFace);

    for (const LabelLayout& layout : kLabels) {
        HWND label = ::CreateWindowExW(0, L"STATIC", cp932ToWide(layout.caption).c_str(),
                                       WS_CHILD | WS_VISIBLE | layout.style, layout.left, layout.top, layout.width,
                                       layout.height, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout.id)), instance, nullptr);
        ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    text4_ = ::GetDlgItem(window_, kText4);
    text5_ = ::GetDlgItem(window_, kText5);
    text6_ = ::GetDlgItem(window_, kText6);
    text7_ = ::GetDlgItem(window_, kText7);

    ::ShowWindow(window_, SW_SHOWNORMAL);
    ::UpdateWindow(window_);
}

Win32MainWindow::~Win32MainWindow() {
    if (window_) ::DestroyWindow(window_);
    if (font_) ::DeleteObject(font_);
    if (labelBrush_) ::DeleteObject(labelBrush_);
    if (faceBrush_) ::DeleteObject(faceBrush_);
}

LRESULT CALLBACK Win32MainWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Win32MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return ::DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT Win32MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CTLCOLORSTATIC: {
            // Black text on white in every label.
            HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, kBlack);
            ::SetBkColor(dc, kWhite);
            return reinterpret_cast<LRESULT>(labelBrush_);
        }
        case WM_PAINT: {
            // What was drawn stays: the bar is painted again from its state.
            PAINTSTRUCT paint;
            HDC dc = ::BeginPaint(window_, &paint);
            paintProgress(dc);
            ::EndPaint(window_, &paint);
            return 0;
        }
        case WM_CLOSE:
            // The run ends at once, with the status the handler gives (it
            // discards an output being written); nothing else is shown.
            ::ExitProcess(static_cast<UINT>(closeHandler_ ? closeHandler_() : 0));
        default:
            return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

void Win32MainWindow::paintProgress(HDC dc) const {
    // FrameRect and FillRect leave out the right and bottom edges of their
    // rectangle, so each ends one pixel further out.
    if (frameDrawn_) {
        HBRUSH black = ::CreateSolidBrush(kBlack);
        const RECT frame{kFrameLeft, kFrameTop, kFrameRight + 1, kFrameBottom + 1};
        ::FrameRect(dc, &frame, black);
        ::DeleteObject(black);
    }
    if (fillRight_ >= kFillLeft) {
        HBRUSH blue = ::CreateSolidBrush(kDarkBlue);
        const RECT fill{kFillLeft, kFillTop, fillRight_ + 1, kFillBottom + 1};
        ::FillRect(dc, &fill, blue);
        ::DeleteObject(blue);
    }
}

void Win32MainWindow::setLabel(HWND label, const std::wstring& text) {
    ::SetWindowTextW(label, text.c_str());
    ::UpdateWindow(label);
}

void Win32MainWindow::setStatus(std::string_view text) { setLabel(text7_, cp932ToWide(text)); }

void Win32MainWindow::showPaths(const std::string& sourcePath, const std::string& firstOutputPath,
                                const std::string& midiPath) {
    setLabel(text4_, cp932ToWide(sourcePath));
    setLabel(text5_, cp932ToWide(firstOutputPath));
    setLabel(text6_, cp932ToWide(midiPath));
}

void Win32MainWindow::setCloseHandler(std::function<int()> handler) { closeHandler_ = std::move(handler); }

void Win32MainWindow::drawFrame() {
    frameDrawn_ = true;
    HDC dc = ::GetDC(window_);
    paintProgress(dc);
    ::ReleaseDC(window_, dc);
}

void Win32MainWindow::fillTo(float x) {
    // The nearest pixel, halves away from zero. The scan's own fill can reach
    // past 300 (it starts two bytes' width in, and a source of one long line
    // ends at 320); the bar never paints beyond the full fill, inside its frame.
    if (std::isnan(x)) return;
    const long right = std::min(std::lround(std::clamp(x, 0.0f, 1e6f)), static_cast<long>(kFullFillRight));
    if (right <= fillRight_) return;  // a shorter fill paints over the longer one and changes nothing
    fillRight_ = static_cast<int>(right);
    HDC dc = ::GetDC(window_);
    paintProgress(dc);
    ::ReleaseDC(window_, dc);
}

}  // namespace tone::win32
