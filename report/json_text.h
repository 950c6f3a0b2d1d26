#pragma once
// The pieces of the JSON that tonekit writes for scripts and editors (info
// --json, check --json), always valid UTF-8 whatever the bytes of a file's
// name or a text: quotes, backslashes, the control bytes and DEL escaped,
// and each byte that is not part of a UTF-8 character as U+FFFD. A name
// that is not UTF-8 keeps every byte in a second field, in hex.

#include <string>
#include <string_view>

namespace tone {

// The text as a JSON string, quotes included.
std::string jsonString(std::string_view text);

// `"file": "..."`, and for a name that is not UTF-8 `, "fileBytes": "HEX"`
// after it, each byte of the name as two lower-case hex digits, so that a
// script can still open the file. `separator` stands between the two.
std::string jsonFileFields(std::string_view path, std::string_view separator = ", ");

}  // namespace tone
