#include "platform/win32/win32_desktop.h"

#include <commdlg.h>

#include <string>
#include <vector>

#include "common/cp932_wide.h"

namespace tone::win32 {

namespace {

// Room for the longest path that the wide-character calls accept.
constexpr std::size_t kPathRoom = 32768;

UINT buttonsStyle(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return MB_OK;
        case Buttons::YesNo: return MB_YESNO;
        case Buttons::AbortRetryIgnore: return MB_ABORTRETRYIGNORE;
    }
    return MB_OK;
}

UINT iconStyle(Icon icon) {
    switch (icon) {
        case Icon::Stop: return MB_ICONSTOP;
        case Icon::Exclamation: return MB_ICONEXCLAMATION;
        case Icon::Information: return MB_ICONINFORMATION;
        case Icon::Question: return MB_ICONQUESTION;
    }
    return 0;
}

// A box that could not be shown answers as its safest button would.
Answer answerOf(int result, Buttons buttons) {
    switch (result) {
        case IDOK: return Answer::Ok;
        case IDYES: return Answer::Yes;
        case IDNO: return Answer::No;
        case IDABORT: return Answer::Abort;
        case IDRETRY: return Answer::Retry;
        case IDIGNORE: return Answer::Ignore;
    }
    switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::No;
        case Buttons::AbortRetryIgnore: return Answer::Abort;
    }
    return Answer::Ok;
}

std::wstring currentFolder() {
    std::wstring folder(kPathRoom, L'\0');
    const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    folder.resize(length < folder.size() ? length : 0);
    // A root (C:\) already ends in the separator that comes next.
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

}  // namespace

std::optional<std::string> Win32Desktop::chooseSourceFile(const FileDialogSettings& settings) {
    // The one filter: its shown text and its pattern, each ended by a zero,
    // and the list ended by another.
    std::wstring filter = cp932ToWide(settings.filterText);
    filter += L'\0';
    filter += cp932ToWide(settings.filterPattern);
    filter += L'\0';
    const std::wstring title = cp932ToWide(settings.title);
    // The initial name with the current folder before it: the dialog opens
    // in the folder of a name that has one and shows the name alone. Without
    // a folder (and with lpstrInitialDir too, when it is the one given the
    // first time) it would open in the folder last used from this program.
    std::vector<wchar_t> file(kPathRoom, L'\0');
    const std::wstring folder = currentFolder();
    const std::wstring initial = (folder.empty() ? L"" : folder + L'\\') + cp932ToWide(settings.initialName);
    initial.copy(file.data(), file.size() - 1);

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner_.handle();
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
    // A character without a form in code page 932 becomes '?': such a
    // path cannot be opened, and the run reports that.
    return wideToCp932(file.data());
}

Answer Win32Desktop::messageBox(std::string_view caption, std::string_view text, Buttons buttons, Icon icon) {
    const int result = ::MessageBoxW(owner_.handle(), cp932ToWide(text).c_str(), cp932ToWide(caption).c_str(),
                                     buttonsStyle(buttons) | iconStyle(icon));
    return answerOf(result, buttons);
}

void Win32Desktop::beep() { ::MessageBeep(MB_OK); }

void Win32Desktop::processEvents() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace tone::win32
