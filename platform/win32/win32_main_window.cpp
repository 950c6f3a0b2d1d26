#include "platform/win32/win32_main_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "common/cp932_wide.h"
#include "platform/main_form.h"

namespace tone::win32 {

namespace {

constexpr wchar_t kClassName[] = L"MAINFORM";

// A label's control id: its place in form::kLabels, from 1 (TEXT1).
int labelId(std::size_t index) { return static_cast<int>(index) + 1; }
constexpr std::size_t kText4 = 3, kText5 = 4, kText6 = 5, kText7 = 6;

// One line each, clipped at the label's right edge; '&' shows as itself.
// A centred static text wraps at its edge: the ellipsis style keeps it to
// one line (a text that fits is drawn as without it, at the label's top).
DWORD labelStyle(const form::Label& label) {
    if (label.alignment == form::LabelAlignment::Centred) return SS_CENTER | SS_NOPREFIX | SS_ENDELLIPSIS;
    const DWORD leftLine = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
    return label.frame == form::LabelFrame::ThinBorder ? leftLine | WS_BORDER : leftLine;
}

constexpr COLORREF colour(form::Colour c) { return RGB(c.red, c.green, c.blue); }

void registerClass(HINSTANCE instance, int iconId, HBRUSH background) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(iconId));
    windowClass.hIconSm =
        static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                        ::GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = kClassName;
    ::RegisterClassExW(&windowClass);
}

}  // namespace

Win32MainWindow::Win32MainWindow(std::string_view title, int iconId) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    faceBrush_ = ::CreateSolidBrush(colour(form::kWindowGround));
    labelBrush_ = ::CreateSolidBrush(colour(form::kLabelGround));
    registerClass(instance, iconId, faceBrush_);

    // A normal title bar with the system menu; no sizing border, no maximise.
    constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    window_ = ::CreateWindowExW(0, kClassName, cp932ToWide(title).c_str(), kStyle, form::kWindowLeft, form::kWindowTop,
                                form::kWindowWidth, form::kWindowHeight, nullptr, nullptr, instance, nullptr);
    if (!window_) std::abort();
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&procedure));

    HDC screen = ::GetDC(nullptr);
    const int height = -::MulDiv(form::kFontPoints, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    font_ = ::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                          cp932ToWide(form::kFontFace).c_str());

    for (std::size_t i = 0; i < form::kLabels.size(); ++i) {
        const form::Label& layout = form::kLabels[i];
        HWND label = ::CreateWindowExW(0, L"STATIC", cp932ToWide(layout.caption).c_str(),
                                       WS_CHILD | WS_VISIBLE | labelStyle(layout), layout.left, layout.top,
                                       layout.width, layout.height, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(labelId(i))), instance, nullptr);
        ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    text4_ = ::GetDlgItem(window_, labelId(kText4));
    text5_ = ::GetDlgItem(window_, labelId(kText5));
    text6_ = ::GetDlgItem(window_, labelId(kText6));
    text7_ = ::GetDlgItem(window_, labelId(kText7));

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
            ::SetTextColor(dc, colour(form::kTextColour));
            ::SetBkColor(dc, colour(form::kLabelGround));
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
        default: return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

void Win32MainWindow::paintProgress(HDC dc) const {
    // FrameRect and FillRect leave out the right and bottom edges of their
    // rectangle, so each ends one pixel further out.
    using form::kFill;
    using form::kFrame;
    if (frameDrawn_) {
        HBRUSH brush = ::CreateSolidBrush(colour(form::kFrameColour));
        const RECT frame{kFrame.left, kFrame.top, kFrame.right + 1, kFrame.bottom + 1};
        ::FrameRect(dc, &frame, brush);
        ::DeleteObject(brush);
    }
    if (fillRight_ >= kFill.left) {
        HBRUSH brush = ::CreateSolidBrush(colour(form::kFillColour));
        const RECT fill{kFill.left, kFill.top, fillRight_ + 1, kFill.bottom + 1};
        ::FillRect(dc, &fill, brush);
        ::DeleteObject(brush);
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
    const long right = std::min(std::lround(std::clamp(x, 0.0f, 1e6f)), static_cast<long>(form::kFill.right));
    if (right <= fillRight_) return;  // a shorter fill paints over the longer one and changes nothing
    fillRight_ = static_cast<int>(right);
    HDC dc = ::GetDC(window_);
    paintProgress(dc);
    ::ReleaseDC(window_, dc);
}

}  // namespace tone::win32
