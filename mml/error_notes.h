#pragma once
// Why an MML text has an illegal character, when the cause is one of the
// usual ones: a file saved by an editor that ends its lines in LF alone,
// puts a byte-order mark first, writes UTF-8 instead of the Japanese code
// page, or keeps a tab; a letter, digit or sign typed full-width through
// an input method; or a comment begun after a command, as other dialects
// allow. Decided from the bytes at the error's place, as the
// scanner saw them; the shell words the notes.

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "common/byte_source.h"
#include "common/error.h"
#include "mml/mml_event_watcher.h"

namespace tone {

struct ErrorNote {
    enum class Kind { LoneLineFeed, ByteOrderMark, Utf8Text, Tab, FullWidth, CommentAfterCommand };
    Kind kind = Kind::LoneLineFeed;
    // FullWidth: the character as UTF-8, and the ASCII character it stands for.
    std::string character;
    char ascii = 0;
};

// Up to four bytes of the text from the error's line and column on, within
// the line, as the scanner saw them (zero bytes dropped, the final 0x1A left
// out). A System error if the source cannot be read.
std::expected<std::string, Error> bytesAtPlace(ByteSource& source, std::int64_t line, std::int64_t column);

// The notes for `bytes` at the place of an error 1 (line and column of the
// error, for the byte-order mark, which only stands first).
std::vector<ErrorNote> errorNotesFor(std::string_view bytes, std::int64_t line, std::int64_t column);

// Both steps for an error of the text; none for an error other than 1.
std::expected<std::vector<ErrorNote>, Error> errorNotes(ByteSource& source, const Error& error);

}  // namespace tone
