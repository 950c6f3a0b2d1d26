// Reads a message box of another program under test: the caption, the text
// and the buttons of the top-level dialog with the caption given, printed as
// UTF-8 in the layout that Ctrl+C copies from a box on Windows. With
// --controls, every control of the dialog instead, one "class: text" line
// each (for the open-file dialog). Exit status 1 when no such dialog is open.
//
// Usage: box_probe.exe [--controls] CAPTION

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8Of(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring textOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring classOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// Line ends as the copy has them: CR LF and a lone CR each become one LF.
std::wstring withLineFeeds(const std::wstring& text) {
    std::wstring lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r') {
            lines += text[i];
        } else if (i + 1 >= text.size() || text[i + 1] != L'\n') {
            lines += L'\n';
        }
    }
    return lines;
}

// A button's label without its mnemonic marks, as the copy shows it.
std::wstring withoutMnemonics(const std::wstring& label) {
    std::wstring shown;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == L'&' && i + 1 < label.size()) ++i;
        shown += label[i];
    }
    return shown;
}

struct Box {
    std::wstring text;
    std::vector<std::wstring> buttons;
    std::wstring controls;  // every control, one line each
};

BOOL CALLBACK collect(HWND child, LPARAM data) {
    Box& box = *reinterpret_cast<Box*>(data);
    const std::wstring kind = classOf(child);
    const std::wstring text = textOf(child);
    // A list's text is its selected item; a hidden control is marked.
    std::wstring shown = text;
    if (lstrcmpiW(kind.c_str(), L"ComboBox") == 0) {
        const LRESULT selected = ::SendMessageW(child, CB_GETCURSEL, 0, 0);
        const LRESULT length = selected == CB_ERR ? CB_ERR : ::SendMessageW(child, CB_GETLBTEXTLEN, selected, 0);
        if (length != CB_ERR) {
            std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
            ::SendMessageW(child, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(item.data()));
            item.resize(static_cast<std::size_t>(length));
            shown = item;
        }
    }
    box.controls += kind + L": " + shown + (::IsWindowVisible(child) ? L"" : L" (hidden)") + L"\n";
    if (lstrcmpiW(kind.c_str(), L"Button") == 0) {
        box.buttons.push_back(withoutMnemonics(text));
    } else if (lstrcmpiW(kind.c_str(), L"Static") == 0 && !text.empty()) {
        box.text = text;
    }
    return TRUE;
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    const bool controls = count == 3 && std::wstring(arguments[1]) == L"--controls";
    if (!arguments || count != (controls ? 3 : 2)) return 2;
    HWND box = ::FindWindowW(L"#32770", arguments[count - 1]);
    if (!box) return 1;
    Box contents;
    ::EnumChildWindows(box, &collect, reinterpret_cast<LPARAM>(&contents));
    const std::wstring rule = L"---------------------------\n";
    std::wstring copy = rule + textOf(box) + L"\n" + rule + withLineFeeds(contents.text) + L"\n" + rule;
    for (const std::wstring& button : contents.buttons) copy += button + L"   ";
    copy += L"\n" + rule;
    if (controls) copy = contents.controls;
    const std::string bytes = utf8Of(copy);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return 0;
}
