/*
 * Feeds the bytes to one language server, first cut into messages by the stream reader, then whole
 * as a single message unless the server has exited. What the server sends during each call is
 * parsed and kept in sent, and after the call its shape is checked and the answers to a request
 * are counted. The server and its state live on from message to message.
 */
#include "fuzz/lsp_promises.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "lsp/language_server.h"
#include "lsp/message_stream.h"

namespace tone::fuzz {

namespace {

using nlohmann::json;

// Holds only the flag that the server can ask for: a tune once started counts as playing until
// stop.
class SilentPlayer final : public lsp::TunePlayer {
public:
    void play(std::vector<std::uint8_t>) override { playing_ = true; }
    void stop() override { playing_ = false; }
    bool playing() const override { return playing_; }

private:
    bool playing_ = false;
};

bool positionBefore(const json& a, const json& b) {
    const auto line = [](const json& p) { return p.at("line").get<std::int64_t>(); };
    const auto character = [](const json& p) { return p.at("character").get<std::int64_t>(); };
    // Equal positions pass, so an empty range is allowed.
    return line(a) < line(b) || (line(a) == line(b) && character(a) <= character(b));
}

// Why a message the server sent is not of the right shape, or nothing.
std::optional<std::string> wrongShape(const json& sent) {
    if (!sent.is_object() || sent.value("jsonrpc", "") != "2.0") return "a message without jsonrpc 2.0";
    if (sent.contains("id")) {
        if (sent.contains("result") == sent.contains("error")) return "an answer with both or neither result and error";
        return std::nullopt;
    }
    if (sent.value("method", "") != "textDocument/publishDiagnostics") return "a notification of another method";
    // at and get throw on a missing or mistyped field; receive catches that and reports it as a
    // wrong shape.
    for (const json& diagnostic : sent.at("params").at("diagnostics"))
        if (!positionBefore(diagnostic.at("range").at("start"), diagnostic.at("range").at("end")))
            return "a diagnostic whose range ends before it starts";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkLspPromises(std::span<const std::uint8_t> input) {
    std::vector<json> sent;
    std::optional<std::string> broken;
    SilentPlayer player;
    lsp::LanguageServer server(
        [&](const std::string& content) {
            json message = json::parse(content, nullptr, false);
            // Only the first such fault is kept; receive returns it before the discarded value
            // could reach wrongShape.
            if (message.is_discarded() && !broken) broken = "the server sent a message that is not JSON";
            sent.push_back(std::move(message));
        },
        [](const std::string&) {}, &player, "0");
    const auto receive = [&](std::string_view content) -> std::optional<std::string> {
        // Messages from this index on were sent during this call; an answer sent later would not
        // be counted.
        const std::size_t before = sent.size();
        server.receive(content);
        if (broken) return broken;
        for (std::size_t i = before; i < sent.size(); ++i) {
            try {
                if (auto wrong = wrongShape(sent[i])) return wrong;
            } catch (const json::exception& fault) {
                return std::string("a message of the wrong shape: ") + fault.what();
            }
        }
        const json message = json::parse(content, nullptr, false);
        if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) return std::nullopt;
        const auto id = message.find("id");
        // A message without an integer or string id is not held to the count of one answer, and
        // neither is exit below.
        if (id == message.end() || (!id->is_number_integer() && !id->is_string())) return std::nullopt;
        if (message["method"] == "exit") return std::nullopt;
        int answers = 0;
        for (std::size_t i = before; i < sent.size(); ++i)
            if (sent[i].contains("id") && sent[i]["id"] == *id) ++answers;
        if (answers != 1) return "a request got " + std::to_string(answers) + " answers";
        return std::nullopt;
    };

    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    // The bytes as the stream of messages they are, then as one message.
    lsp::StringInput stream(bytes);
    for (std::size_t reads = 0;; ++reads) {
        // Bounds the loop: 3 bytes allow five reads, 0 to 4, before the reader is held to be
        // stuck.
        if (reads > bytes.size() + 1) return "the reader did not come to the end of its input";
        const lsp::ReadMessage message = lsp::readMessage(stream);
        if (message.content)
            if (auto wrong = receive(*message.content)) return wrong;
        // Tested after receive, so content that comes with the end of the input is still handled.
        if (message.endOfInput || server.exited()) break;
    }
    if (!server.exited())
        if (auto wrong = receive(bytes)) return wrong;
    return std::nullopt;
}

}  // namespace tone::fuzz
