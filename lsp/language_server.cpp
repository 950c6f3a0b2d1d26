/*
 * Serves a tune editor over the Language Server Protocol, taking one JSON-RPC message at a time
 * and handing its answers to a send callback. receive parses and checks the envelope, dispatch
 * enforces the order initialize, work, shutdown, exit, and a handler per method does the rest.
 * Open documents are kept as one analysis per URI, rebuilt from the full text on every change;
 * diagnostics, hovers, fixes and playback all read from it. The column encoding is settled at
 * initialize, before a document can be opened, because each analysis is built with it.
 */
#include "lsp/language_server.h"

#include <nlohmann/json.hpp>

namespace tone::lsp {

using nlohmann::json;

namespace {

// The protocol's error codes.
namespace code {
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;
}  // namespace code

// Compact output on one line. The replace handler swaps invalid UTF-8 for U+FFFD; the default
// handler would throw, and a single bad byte quoted from a tune would cost the whole message.
std::string dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

json positionJson(Position at) { return {{"line", at.line}, {"character", at.character}}; }

json rangeJson(const Range& range) { return {{"start", positionJson(range.start)}, {"end", positionJson(range.end)}}; }

// at() and get() throw a json::exception on a missing or mistyped field. Handlers rely on this
// instead of checking by hand: receive catches it and answers with kInvalidParams.
Position positionOf(const json& value) {
    return {value.at("line").get<std::size_t>(), value.at("character").get<std::size_t>()};
}

Range rangeOf(const json& value) { return {positionOf(value.at("start")), positionOf(value.at("end"))}; }

json diagnosticJson(const std::string& uri, const Diagnostic& diagnostic) {
    json item = {{"range", rangeJson(diagnostic.range)},
                 {"severity", static_cast<int>(diagnostic.severity)},
                 {"source", "tonekit"},
                 {"message", diagnostic.message}};
    // A number of 0 means the diagnostic has none, and its kind stands in as the code, so "code"
    // is always present.
    if (diagnostic.number != 0)
        item["code"] = diagnostic.number;
    else
        item["code"] = diagnostic.kind;
    if (!diagnostic.notes.empty()) {
        json related = json::array();
        // Notes carry only text, while the protocol wants a location for each, so they all point
        // at the diagnostic's own range.
        for (const std::string& note : diagnostic.notes)
            related.push_back(
                {{"location", {{"uri", uri}, {"range", rangeJson(diagnostic.range)}}}, {"message", note}});
        item["relatedInformation"] = std::move(related);
    }
    return item;
}

// The columns the client counts in: UTF-8 bytes when its capabilities list
// "utf-8" before "utf-16" (the protocol's way), or when its initialization
// options say "positionEncoding": "utf-8" (for a client such as ALE, which
// counts bytes and says nothing of it); else UTF-16 code units.
PositionEncoding encodingAsked(const json& params) {
    const json options = params.value("initializationOptions", json::object());
    // A client may send null for the options; value() then returns that null and not the default,
    // hence the is_object test here and the similar ones below. This setting is looked at first,
    // so it wins over the capabilities.
    if (options.is_object() && options.value("positionEncoding", json()) == "utf-8") return PositionEncoding::Utf8;
    const json capabilities = params.value("capabilities", json::object());
    if (!capabilities.is_object()) return PositionEncoding::Utf16;
    const json general = capabilities.value("general", json::object());
    if (!general.is_object()) return PositionEncoding::Utf16;
    const json encodings = general.value("positionEncodings", json::array());
    if (!encodings.is_array()) return PositionEncoding::Utf16;
    // The first of the two names decides and others are passed over: "utf-32", "utf-8", "utf-16"
    // gives UTF-8.
    for (const json& each : encodings) {
        if (each == "utf-16") return PositionEncoding::Utf16;
        if (each == "utf-8") return PositionEncoding::Utf8;
    }
    return PositionEncoding::Utf16;
}

// Whether the initialization options say "tuneFigures": "hover": the tune's
// figures only where the hover has nothing else to show.
bool figuresInHoverAsked(const json& params) {
    const json options = params.value("initializationOptions", json::object());
    return options.is_object() && options.value("tuneFigures", json()) == "hover";
}

}  // namespace

std::string errorMessageNotification(std::string_view text) {
    // Type 1 is the protocol's level for an error. Without an id this is a notification, so no
    // answer comes back.
    return dump({{"jsonrpc", "2.0"}, {"method", "window/showMessage"}, {"params", {{"type", 1}, {"message", text}}}});
}

// One checked message on its way from receive to a handler. params() returns a reference into
// body, or to a shared empty object when the field is absent, so that at() on it throws the usual
// json exception; the reference must not outlive the message.
struct LanguageServer::Message {
    json body;
    std::string method;
    bool request = false;  // has an id: wants an answer
    json id;
    const json& params() const {
        static const json kNone = json::object();
        const auto found = body.find("params");
        return found == body.end() ? kNone : *found;
    }
};

LanguageServer::LanguageServer(Send send, Log log, TunePlayer* player, std::string version)
    : send_(std::move(send)), log_(std::move(log)), player_(player), version_(std::move(version)) {}

LanguageServer::~LanguageServer() = default;

// Gives null for a document that is not open. The pointer holds only until the next open, change
// or close of that URI, which replaces or destroys the analysis.
const TuneAnalysis* LanguageServer::document(const std::string& uri) const {
    const auto found = documents_.find(uri);
    return found == documents_.end() ? nullptr : found->second.get();
}

void LanguageServer::receive(std::string_view content) {
    // With exceptions switched off, bad input yields a discarded value, which is tested below.
    json body = json::parse(content, nullptr, false);
    const auto answerError = [&](const json& id, int number, const std::string& text) {
        send_(dump({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", number}, {"message", text}}}}));
    };
    if (body.is_discarded()) {
        log_("a message that is not JSON was refused");
        answerError(nullptr, code::kParseError, "the message is not JSON");
        return;
    }
    if (body.is_array()) {
        // A batch, which the protocol does not use.
        answerError(nullptr, code::kInvalidRequest, "batches of messages are not taken");
        return;
    }
    Message message;
    // The id is read before the method is checked, so that a request without a method can still be
    // refused under its own id.
    const auto id = body.is_object() ? body.find("id") : body.end();
    if (body.is_object() && id != body.end()) {
        // A null or fractional id is refused too, and since it cannot be echoed, the error goes
        // out with a null id.
        if (!id->is_number_integer() && !id->is_string()) {
            answerError(nullptr, code::kInvalidRequest, "a request's id is a number or a string");
            return;
        }
        message.request = true;
        message.id = *id;
    }
    // A bare number or string also ends up with end() here and is refused below like an object
    // without a method.
    const auto method = body.is_object() ? body.find("method") : body.end();
    if (method == body.end() || !method->is_string()) {
        // A response to a request of ours (we send none), or nothing at all.
        if (body.is_object() && (body.contains("result") || body.contains("error"))) return;
        log_("a message without a method was refused");
        answerError(message.request ? message.id : json(nullptr), code::kInvalidRequest, "the message has no method");
        return;
    }
    // The iterator points into body, so the name is copied out before body is moved.
    message.method = method->get<std::string>();
    message.body = std::move(body);
    // The handlers read their parameters before they send, so a request that fails here has not
    // been answered yet. A notification gets no answer, only the log line.
    try {
        dispatch(message);
    } catch (const json::exception& fault) {
        log_(message.method + ": parameters not understood: " + fault.what());
        if (message.request) answerError(message.id, code::kInvalidParams, fault.what());
    }
}

void LanguageServer::dispatch(const Message& message) {
    const std::string& method = message.method;
    const auto answer = [&](json result) {
        send_(dump({{"jsonrpc", "2.0"}, {"id", message.id}, {"result", std::move(result)}}));
    };
    // JSON-RPC allows no answer to a notification, so its refusal goes to the log.
    const auto refuse = [&](int number, const std::string& text) {
        if (message.request)
            send_(dump({{"jsonrpc", "2.0"}, {"id", message.id}, {"error", {{"code", number}, {"message", text}}}}));
        else
            log_(method + ": " + text);
    };
    // Tested ahead of the state checks, so exit works before initialize and after shutdown alike.
    // It only sets the flag.
    if (method == "exit") {
        exited_ = true;
        return;
    }
    if (method == "initialize") {
        // initialized_ is not cleared by shutdown, so a server that was shut down cannot be
        // started again this way.
        if (initialized_) return refuse(code::kInvalidRequest, "the server is initialized already");
        initialized_ = true;
        encoding_ = encodingAsked(message.params());
        figuresPublished_ = !figuresInHoverAsked(message.params());
        // "change" 1 asks the client for the whole text on each change, which the change handler
        // depends on. The commands listed must be the ones executeCommand accepts.
        json capabilities = {
            {"positionEncoding", encoding_ == PositionEncoding::Utf8 ? "utf-8" : "utf-16"},
            {"textDocumentSync", {{"openClose", true}, {"change", 1}}},
            {"hoverProvider", true},
            {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
            {"executeCommandProvider", {{"commands", {kPlayFromHere, kStopPlaying}}}},
        };
        return answer(
            {{"capabilities", std::move(capabilities)}, {"serverInfo", {{"name", "tonekit"}, {"version", version_}}}});
    }
    // From here on a method needs a server that is initialized and not shut down; a new method
    // belongs below these two lines.
    if (!initialized_) return refuse(code::kServerNotInitialized, "the server is not initialized yet");
    if (shutDown_) return refuse(code::kInvalidRequest, "the server has been shut down");
    if (method == "initialized") return;
    if (method == "shutdown") {
        // After this only exit still has an effect; playback is stopped now and does not wait for
        // it.
        shutDown_ = true;
        if (player_) player_->stop();
        return answer(nullptr);
    }
    if (method == "textDocument/didOpen") return open(message);
    if (method == "textDocument/didChange") return change(message);
    if (method == "textDocument/didClose") return close(message);
    if (method == "textDocument/didSave") return;
    if (method == "textDocument/hover") return hover(message);
    if (method == "textDocument/codeAction") return codeAction(message);
    if (method == "workspace/executeCommand") return executeCommand(message);
    // Notifications of "$/" may be dropped; everything else the server does not know.
    if (!message.request && method.starts_with("$/")) return;
    if (!message.request) return log_(method + ": a notification this server does not know");
    refuse(code::kMethodNotFound, "this server has no method " + method);
}

void LanguageServer::open(const Message& message) {
    const json& document = message.params().at("textDocument");
    const std::string uri = document.at("uri").get<std::string>();
    // The right side is evaluated first, so a missing "text" throws before the map gains an entry
    // with a null pointer, which publish would dereference. Opening a URI twice replaces its
    // analysis.
    documents_[uri] = std::make_unique<TuneAnalysis>(document.at("text").get<std::string>(), encoding_);
    publish(uri);
}

void LanguageServer::change(const Message& message) {
    const std::string uri = message.params().at("textDocument").at("uri").get<std::string>();
    const auto found = documents_.find(uri);
    if (found == documents_.end()) return log_("didChange of a document that is not open: " + uri);
    const json& changes = message.params().at("contentChanges");
    // Nothing to apply: the old analysis and its published diagnostics stay valid.
    if (!changes.is_array() || changes.empty()) return;
    // The whole text each time (the sync this server asks for): the last change is the text.
    const json& last = changes.back();
    // Such a change holds only a fragment, and taking it as the full text would wipe out the rest
    // of the document.
    if (last.contains("range")) return log_("didChange with a range, which this server did not ask for: " + uri);
    // The new analysis is complete before the old one is released; if "text" is missing, the old
    // one stays.
    found->second = std::make_unique<TuneAnalysis>(last.at("text").get<std::string>(), encoding_);
    publish(uri);
}

void LanguageServer::close(const Message& message) {
    const std::string uri = message.params().at("textDocument").at("uri").get<std::string>();
    if (documents_.erase(uri) == 0) return log_("didClose of a document that is not open: " + uri);
    // A published list replaces the one before it, so the empty list clears the marks the client
    // still shows for this file.
    send_(dump({{"jsonrpc", "2.0"},
                {"method", "textDocument/publishDiagnostics"},
                {"params", {{"uri", uri}, {"diagnostics", json::array()}}}}));
}

// The URI must be in the map already: at() would throw std::out_of_range, which is no
// json::exception and would pass through the catch in receive. The list is sent even when empty,
// so that mended errors vanish in the client.
void LanguageServer::publish(const std::string& uri) {
    json diagnostics = json::array();
    for (const Diagnostic& diagnostic : documents_.at(uri)->diagnostics())
        if (figuresPublished_ || diagnostic.kind != kTuneFigures)
            diagnostics.push_back(diagnosticJson(uri, diagnostic));
    send_(dump({{"jsonrpc", "2.0"},
                {"method", "textDocument/publishDiagnostics"},
                {"params", {{"uri", uri}, {"diagnostics", std::move(diagnostics)}}}}));
}

void LanguageServer::hover(const Message& message) {
    const std::string uri = message.params().at("textDocument").at("uri").get<std::string>();
    const Position at = positionOf(message.params().at("position"));
    const TuneAnalysis* analysis = document(uri);
    // Stays null when the document is not open or there is nothing to show; the protocol takes
    // null as "no hover", so the request is answered either way.
    json result = nullptr;
    if (analysis) {
        if (const auto shown = analysis->hover(at)) {
            result = {{"contents", {{"kind", "markdown"}, {"value", shown->markdown}}},
                      {"range", rangeJson(shown->range)}};
        } else {
            // Where nothing of the tune is written, the tune's figures.
            for (const Diagnostic& diagnostic : analysis->diagnostics())
                if (diagnostic.kind == kTuneFigures)
                    result = {{"contents", {{"kind", "markdown"}, {"value", diagnostic.message}}}};
        }
    }
    send_(dump({{"jsonrpc", "2.0"}, {"id", message.id}, {"result", std::move(result)}}));
}

void LanguageServer::codeAction(const Message& message) {
    const std::string uri = message.params().at("textDocument").at("uri").get<std::string>();
    const Range range = rangeOf(message.params().at("range"));
    // For a document that is not open the answer is an empty list, not an error.
    json actions = json::array();
    if (const TuneAnalysis* analysis = document(uri)) {
        // Each fix becomes an action of its own, with its edit filed under the document's URI; the
        // client applies the edit itself, with no call back to this server.
        for (const Fix& fix : analysis->fixesIn(range)) {
            json edits = json::array();
            edits.push_back({{"range", rangeJson(fix.range)}, {"newText", fix.newText}});
            json changes = json::object();
            changes[uri] = std::move(edits);
            actions.push_back(
                {{"title", fix.title}, {"kind", "quickfix"}, {"edit", {{"changes", std::move(changes)}}}});
        }
        // Play is offered only if a tune can be made from the start of the range. The result
        // serves just as a test here; executeCommand makes it anew when the user picks the action.
        if (player_ && analysis->midiFrom(range.start)) {
            // The arguments are the URI and then the position, the order in which executeCommand
            // reads them by index.
            const json command = {{"title", "Play from here"},
                                  {"command", kPlayFromHere},
                                  {"arguments", {uri, positionJson(range.start)}}};
            actions.push_back({{"title", "Play from here"}, {"command", command}});
        }
        if (player_ && player_->playing()) {
            const json command = {{"title", "Stop playing"}, {"command", kStopPlaying}};
            actions.push_back({{"title", "Stop playing"}, {"command", command}});
        }
    }
    send_(dump({{"jsonrpc", "2.0"}, {"id", message.id}, {"result", std::move(actions)}}));
}

void LanguageServer::executeCommand(const Message& message) {
    const std::string command = message.params().at("command").get<std::string>();
    // A command sent as a notification is still carried out, only without an answer.
    const auto answer = [&](json result) {
        if (message.request) send_(dump({{"jsonrpc", "2.0"}, {"id", message.id}, {"result", std::move(result)}}));
    };
    const auto refuse = [&](int number, const std::string& text) {
        log_(command + ": " + text);
        if (message.request)
            send_(dump({{"jsonrpc", "2.0"}, {"id", message.id}, {"error", {{"code", number}, {"message", text}}}}));
    };
    // Stopping succeeds even without a player or with nothing playing, so a client may send it at
    // any time.
    if (command == kStopPlaying) {
        if (player_) player_->stop();
        return answer(nullptr);
    }
    if (command != kPlayFromHere) return refuse(code::kInvalidParams, "no such command");
    if (!player_) return refuse(code::kInvalidRequest, "this server was built without playback");
    // Missing arguments throw from at() and are answered by receive as invalid parameters.
    const json& arguments = message.params().at("arguments");
    const TuneAnalysis* analysis = document(arguments.at(0).get<std::string>());
    if (!analysis) return refuse(code::kInvalidParams, "the document is not open");
    // Made from the document as it stands now, which may have changed since the action was
    // offered, so the check for a playable note is needed again.
    auto midi = analysis->midiFrom(positionOf(arguments.at(1)));
    if (!midi) return refuse(code::kInvalidParams, "no note to play from there (or the tune has an error)");
    player_->play(std::move(*midi));
    answer(nullptr);
}

}  // namespace tone::lsp
