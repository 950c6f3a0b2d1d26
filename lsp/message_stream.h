#pragma once
// The base protocol of a language server: each message is a header of
// "Name: value" lines ended by an empty line, then exactly Content-Length
// bytes of JSON. Read from a client that may send anything: a header line
// or a message beyond the limits below is refused without keeping its bytes,
// a broken header is skipped to its empty line, what a Content-Length too
// short left over is dropped up to the next header, and the reader then goes
// on with the next message, so one bad message never stops the server.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tone::lsp {

// Where the bytes come from: standard input, or a string in the tests and
// the fuzz target.
class ByteInput {
public:
    virtual ~ByteInput() = default;
    // The next byte, or -1 at the end of the input.
    virtual int get() = 0;
    // Up to `count` bytes into `into`, fewer only at the end of the input.
    virtual std::size_t read(char* into, std::size_t count) = 0;
};

class FileInput final : public ByteInput {
public:
    explicit FileInput(std::FILE* file) : file_(file) {}
    int get() override { return std::getc(file_); }
    std::size_t read(char* into, std::size_t count) override { return std::fread(into, 1, count, file_); }

private:
    std::FILE* file_;
};

class StringInput final : public ByteInput {
public:
    explicit StringInput(std::string_view bytes) : bytes_(bytes) {}
    int get() override { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_++]) : -1; }
    std::size_t read(char* into, std::size_t count) override;

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// A message is at most this long; a larger Content-Length is refused before
// anything is kept (a whole tune is some kilobytes of text).
inline constexpr std::size_t kMaxContentLength = 16 * 1024 * 1024;
// A header line is at most this long, and a header has at most this many lines.
inline constexpr std::size_t kMaxHeaderLine = 1024;
inline constexpr int kMaxHeaderLines = 32;

struct ReadMessage {
    // The content, when the message could be read whole.
    std::optional<std::string> content;
    // Why a message was refused or cut, for the server's log.
    std::vector<std::string> problems;
    bool endOfInput = false;  // nothing more will come
};

// The next message. A refused one gives no content but its problems; the
// next call reads on after it. With `tell`, the problem of a message too
// long is told at once, before its bytes are waited for and dropped, so
// that a server that waits for them says why.
ReadMessage readMessage(ByteInput& input, const std::function<void(const std::string&)>& tell = {});

// The header and the content of one message.
std::string frameMessage(std::string_view content);

}  // namespace tone::lsp
