/*
 * Feeds byte strings to readMessage() and checks which messages come out whole and whether
 * problems are reported. A broken header must cost no more than its own message: the reader has to
 * find the next header and go on, or come to the end of the input. The last two tests cover
 * declared lengths far past the limit, where the reader must neither wait in silence nor do work
 * in proportion to the number.
 */
#include "lsp/message_stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tone::lsp {
namespace {

struct Read {
    std::vector<std::string> contents;  // the messages read whole, in order
    int problems = 0;
};

// Calls readMessage() until it reports the end. Problems and content are taken before the end is
// checked, because the last call may bring them together with it. The 100 rounds are a bound: a
// reader stuck on one spot fails the test instead of hanging it.
Read readAll(const std::string& bytes) {
    StringInput input(bytes);
    Read read;
    for (int guard = 0; guard < 100; ++guard) {
        const ReadMessage message = readMessage(input);
        read.problems += static_cast<int>(message.problems.size());
        if (message.content) read.contents.push_back(*message.content);
        if (message.endOfInput) return read;
    }
    ADD_FAILURE() << "the reader did not come to the end of its input";
    return read;
}

const std::string kGood = frameMessage(R"({"jsonrpc":"2.0","method":"initialized"})");

TEST(MessageStream, ReadsWhatFollowsEveryKindOfBrokenHeader) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> contents;
        bool problem;
    };
    // These are 40 bytes, the length that one case below writes by hand; a change here must change
    // that number too.
    const std::string body = R"({"jsonrpc":"2.0","method":"initialized"})";
    // Most broken inputs are followed by a good message, which must still be read. In the case of
    // a length too short, 5 of the 7 bytes of {"a":1} are delivered as a message, and the
    // remaining 1} stands directly before the next Content-Length, which must be found in the
    // middle of that line. The 5000-byte header line costs its message the {} after it, though its
    // length of 2 is right.
    const std::vector<Case> cases = {
        {"one message", kGood, {body}, false},
        {"two in a row", kGood + kGood, {body, body}, false},
        {"any case of the name, LF alone, a Content-Type",
         "content-length: 40\nContent-Type: application/vscode-jsonrpc; charset=utf-8\n\n" + body,
         {body},
         false},
        {"no Content-Length", "Content-Type: x\r\n\r\n" + kGood, {body}, true},
        {"a length that is not a number", "Content-Length: 4O\r\n\r\n" + kGood, {body}, true},
        {"a negative length", "Content-Length: -1\r\n\r\n" + kGood, {body}, true},
        {"a line without a colon", "Content-Length 40\r\n\r\n" + kGood, {body}, true},
        {"a header line of 5000 bytes",
         "X-Long: " + std::string(5000, 'x') + "\r\nContent-Length: 2\r\n\r\n{}" + kGood,
         {body},
         true},
        {"a length past the limit, with its bytes",
         "Content-Length: " + std::to_string(kMaxContentLength + 1) + "\r\n\r\n" +
             std::string(kMaxContentLength + 1, ' ') + kGood,
         {body},
         true},
        {"a length too short: the next header is found after the rest",
         "Content-Length: 5\r\n\r\n{\"a\":1}" + kGood,
         {"{\"a\":", body},
         true},
        {"a length longer than the input", "Content-Length: 100\r\n\r\n{}", {}, true},
        {"the input ends inside a header", kGood + "Content-Len", {body}, true},
        {"blank lines between messages", "\r\n\r\n" + kGood, {body}, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const Read read = readAll(each.bytes);
        EXPECT_EQ(read.contents, each.contents);
        // Only whether something was reported is compared, so the reader may describe one fault in
        // several problems.
        EXPECT_EQ(read.problems > 0, each.problem);
    }
}

TEST(MessageStream, RefusesATwoGigabyteHeaderWithoutWaitingForOrKeepingIt) {
    // The declared bytes never come: the reader drops what there is and ends.
    for (const std::string length : {"2147483648", "99999999999999999999999999"}) {
        // The first length is one more than a signed 32-bit number holds; the second does not fit
        // in 64 bits, so reading the number must itself cope with overflow.
        SCOPED_TRACE(length);
        const auto start = std::chrono::steady_clock::now();
        const Read read = readAll("Content-Length: " + length + "\r\n\r\n" + kGood);
        // The good message lies within the declared length, so it is dropped as part of the
        // refused content.
        EXPECT_TRUE(read.contents.empty());
        EXPECT_GT(read.problems, 0);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
}

// A client that declares 2 GB and then sends nothing more: the server says
// why it waits before it waits.
TEST(MessageStream, TellsOfATooLongMessageBeforeWaitingForItsBytes) {
    // An input that hands out its header and then, when asked for the content, notes whether the
    // problem had been told by then. It keeps a reference to the test's flag, not a copy, so it
    // sees the value at the moment of the read.
    class Waiting final : public ByteInput {
    public:
        explicit Waiting(const bool& told) : told_(told) {}
        // The cast keeps bytes above 127 positive, so none is mistaken for the -1 that marks the
        // end.
        int get() override { return at_ < header_.size() ? static_cast<unsigned char>(header_[at_++]) : -1; }
        std::size_t read(char*, std::size_t) override {
            toldFirst = told_;
            return 0;
        }
        bool toldFirst = false;

    private:
        const bool& told_;
        std::string header_ = "Content-Length: 2147483648\r\n\r\n";
        std::size_t at_ = 0;
    };
    bool told = false;
    Waiting input(told);
    const ReadMessage message = readMessage(input, [&](const std::string&) { told = true; });
    // It starts false and is set in read() alone, so this also proves that the reader did ask for
    // the content.
    EXPECT_TRUE(input.toldFirst);
    EXPECT_FALSE(message.content);
    EXPECT_TRUE(message.endOfInput);
}

}  // namespace
}  // namespace tone::lsp
