/*
 * Drives a LanguageServer in process as an editor would: JSON-RPC messages go in through
 * receive(), and what the server sends, logs and plays gathers in a Session for the checks to
 * read. The checks read an answer straight after the call that asked for it, so they rely on the
 * server answering before receive() returns. Apart from the case that tests its absence,
 * initialize comes first, then a document is opened, then requests name it by its URI. Tests and
 * table rows make their own Session, so no open document or protocol state carries over.
 */
#include "lsp/language_server.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tone::lsp {
namespace {

using nlohmann::json;

// Stands in for sound output: it keeps the bytes of each tune in the order played, so a test can
// compare them. stop() only counts, so playing() stays true after the first tune.
class RecordingPlayer final : public TunePlayer {
public:
    void play(std::vector<std::uint8_t> midi) override { played.push_back(std::move(midi)); }
    void stop() override { ++stops; }
    bool playing() const override { return !played.empty(); }
    std::vector<std::vector<std::uint8_t>> played;
    int stops = 0;
};

// A server and everything it sent and logged.
struct Session {
    std::vector<json> sent;
    std::vector<std::string> logged;
    RecordingPlayer player;
    // Declared last because it takes the address of player and its callbacks write to sent and
    // logged: those are built before it and destroyed after it. The callbacks hold this, so a
    // Session must stay where it was made. Parsing each message here also proves that the server
    // sends well-formed JSON.
    LanguageServer server{[this](const std::string& content) { sent.push_back(json::parse(content)); },
                          [this](const std::string& line) { logged.push_back(line); }, &player, "1.0.0"};

    void receive(const json& message) { server.receive(message.dump()); }
    void request(int id, const std::string& method, json params = json::object()) {
        receive({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
    }
    void notify(const std::string& method, json params = json::object()) {
        receive({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
    }
    // Brings the server to the state where it takes document messages. The answer to initialize is
    // dropped, so a test counts sent messages from zero; the log is kept, so a line logged here
    // would show in a later count.
    void initialize() {
        request(1, "initialize", {{"capabilities", json::object()}});
        notify("initialized");
        sent.clear();
    }
    void open(const std::string& text, const std::string& uri = "file:///t.mml") {
        notify("textDocument/didOpen",
               {{"textDocument", {{"uri", uri}, {"languageId", "mml"}, {"version", 1}, {"text", text}}}});
    }
    // The reference points into sent and is good only until the next message arrives, since a
    // growing vector may move its elements. Before any message it is a JSON null, for which
    // contains() is false.
    const json& last() const {
        static const json kNothing;
        return sent.empty() ? kNothing : sent.back();
    }
};

// The same URI that open() uses by default, so a request with it names the document just opened.
const json kUri = {{"uri", "file:///t.mml"}};

TEST(LanguageServer, AnswersEveryBadMessageAndGoesOn) {
    struct Case {
        const char* what;
        std::string content;
        int errorCode;  // 0: no answer, only a log line
        bool initializeFirst = true;
    };
    // A failed request gets an error with a code. A notification has no id to answer to, so the
    // didOpen without a text leaves just a log line, while the hover with equally bad parameters
    // gets -32602. Malformed JSON and an id of the wrong type are answered too, though no usable
    // id can be read from them.
    const std::vector<Case> cases = {
        {"malformed JSON", R"({"jsonrpc":"2.0","id":1,"method":)", -32700},
        {"not an object", R"([1,2])", -32600},
        {"no method", R"({"jsonrpc":"2.0","id":4})", -32600},
        {"an id that is an object", R"({"jsonrpc":"2.0","id":{},"method":"shutdown"})", -32600},
        {"an unknown request", R"({"jsonrpc":"2.0","id":5,"method":"textDocument/rename"})", -32601},
        {"an unknown notification", R"({"jsonrpc":"2.0","method":"workspace/didRenameFiles"})", 0},
        {"a request before initialize", R"({"jsonrpc":"2.0","id":6,"method":"textDocument/hover"})", -32002, false},
        {"initialize twice", R"({"jsonrpc":"2.0","id":7,"method":"initialize","params":{}})", -32600},
        {"a hover with a position of strings",
         R"({"jsonrpc":"2.0","id":8,"method":"textDocument/hover","params":{"textDocument":{"uri":"u"},"position":{"line":"a","character":0}}})",
         -32602},
        {"a didOpen without a text",
         R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"u"}}})", 0},
        {"a document closed that is not open",
         R"({"jsonrpc":"2.0","method":"textDocument/didClose","params":{"textDocument":{"uri":"file:///x"}}})", 0},
        {"a change of a document that is not open",
         R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"file:///x"},"contentChanges":[{"text":"C"}]}})",
         0},
        {"an unknown command",
         R"({"jsonrpc":"2.0","id":9,"method":"workspace/executeCommand","params":{"command":"format.disk"}})", -32602},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Session session;
        if (each.initializeFirst) session.initialize();
        // The raw text goes straight to the server: Session::receive() takes parsed JSON and could
        // not carry the malformed case.
        session.server.receive(each.content);
        if (each.errorCode != 0) {
            // Exactly one, since initialize() emptied the list: a bad message must not be answered
            // twice.
            ASSERT_EQ(session.sent.size(), 1u);
            EXPECT_EQ(session.last()["error"]["code"], each.errorCode);
        } else {
            EXPECT_TRUE(session.sent.empty());
            EXPECT_FALSE(session.logged.empty());
        }
        // And the server still answers.
        session.request(99, each.initializeFirst ? "shutdown" : "initialize");
        // No case uses the id 99, so this cannot be the earlier answer. The session that was not
        // initialized is asked to initialize instead, as it would refuse a shutdown.
        EXPECT_EQ(session.last()["id"], 99);
        EXPECT_TRUE(session.last().contains("result"));
    }
}

TEST(LanguageServer, PublishesOnOpenAndChangeAndClearsOnClose) {
    Session session;
    session.initialize();
    session.open("T120\nC D\tE\n");
    ASSERT_EQ(session.sent.size(), 1u);
    const json& error = session.last()["params"]["diagnostics"][0];
    EXPECT_EQ(session.last()["method"], "textDocument/publishDiagnostics");
    EXPECT_EQ(error["code"], 1);
    EXPECT_EQ(error["severity"], 1);
    EXPECT_EQ(error["range"], json::parse(R"({"start":{"line":1,"character":3},"end":{"line":1,"character":4}})"));
    EXPECT_EQ(error["relatedInformation"][0]["location"]["uri"], "file:///t.mml");

    // The change has no range, so its text replaces the whole document. Both the tab and T120 are
    // gone.
    session.notify("textDocument/didChange", json::parse(R"({"textDocument":{"uri":"file:///t.mml","version":2},
                                                              "contentChanges":[{"text":"T100\nC D E\n"}]})"));
    const json& diagnostics = session.last()["params"]["diagnostics"];
    // T100 is a warning and not an error: the tune still converts, so its figures follow as a
    // second entry.
    ASSERT_EQ(diagnostics.size(), 2u);
    EXPECT_EQ(diagnostics[0]["code"], "tempo-row");
    EXPECT_EQ(diagnostics[0]["severity"], 2);
    EXPECT_EQ(diagnostics[1]["severity"], 3);  // the tune's figures

    session.notify("textDocument/didClose", {{"textDocument", kUri}});
    // Closing publishes an empty list, without which the client would go on showing the marks of a
    // closed document.
    EXPECT_TRUE(session.last()["params"]["diagnostics"].empty());
    session.notify("textDocument/didClose", {{"textDocument", kUri}});  // twice: a log line
    // One message each for the open, the change and the first close. The second close adds none,
    // and its log line is the only one of the session.
    EXPECT_EQ(session.sent.size(), 3u);
    EXPECT_EQ(session.logged.size(), 1u);
}

TEST(LanguageServer, CodeActionsRepairAndPlay) {
    Session session;
    session.initialize();
    session.open("T100 C\n");
    session.request(2, "textDocument/codeAction", json::parse(R"({"textDocument":{"uri":"file:///t.mml"},
        "range":{"start":{"line":0,"character":1},"end":{"line":0,"character":1}},"context":{"diagnostics":[]}})"));
    const json& actions = session.last()["result"];
    // The empty range at column 1 lies inside T100, columns 0 to 4, which is enough to get its
    // repair. The offer to play comes after the repair.
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0]["kind"], "quickfix");
    EXPECT_EQ(actions[0]["edit"]["changes"]["file:///t.mml"][0]["newText"], "T96");
    const json& play = actions[1]["command"];
    EXPECT_EQ(play["command"], kPlayFromHere);

    // The command goes back with the arguments the server put in the action, as a client would
    // send it, so this proves that the server can read its own arguments.
    session.request(3, "workspace/executeCommand", {{"command", play["command"]}, {"arguments", play["arguments"]}});
    EXPECT_TRUE(session.last().contains("result"));
    ASSERT_EQ(session.player.played.size(), 1u);
    // Column 1 and column 0 both lie before the only note, at column 5, so playing from either
    // gives the same MIDI bytes.
    EXPECT_EQ(session.player.played[0], *session.server.document("file:///t.mml")->midiFrom({0, 0}));
    session.request(4, "workspace/executeCommand", {{"command", kStopPlaying}});
    // Exactly one also shows that starting the tune did not call stop().
    EXPECT_EQ(session.player.stops, 1);
}

TEST(LanguageServer, CountsColumnsAsTheClientAsks) {
    struct Case {
        const char* initialize;
        const char* encoding;
        int errorColumn;  // where the full-width C ends, less one
    };
    // Without a word from the client the columns are UTF-16. Where it lists several encodings, the
    // first in its order wins, as the second and third rows show with the same two names swapped.
    // The initialization option works without any such list.
    const std::vector<Case> cases = {
        {R"({"capabilities":{}})", "utf-16", 1},
        {R"({"capabilities":{"general":{"positionEncodings":["utf-8","utf-16"]}}})", "utf-8", 3},
        {R"({"capabilities":{"general":{"positionEncodings":["utf-16","utf-8"]}}})", "utf-16", 1},
        {R"({"capabilities":{},"initializationOptions":{"positionEncoding":"utf-8"}})", "utf-8", 3},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.initialize);
        Session session;
        // Sent by hand instead of through initialize(), because the parameters are what is tested
        // and the answer must stay in sent to be read.
        session.request(1, "initialize", json::parse(each.initialize));
        EXPECT_EQ(session.last()["result"]["capabilities"]["positionEncoding"], each.encoding);
        session.open("C\nCＣ\tD\n");  // the error is the full-width C
        const json& range = session.last()["params"]["diagnostics"][0]["range"];
        EXPECT_EQ(range["start"]["character"], 1);
        // The plain C before it takes one column either way, so the start is 1 in both. The
        // full-width C is one UTF-16 unit, ending at 2, but three UTF-8 bytes, ending at 4.
        EXPECT_EQ(range["end"]["character"], each.errorColumn + 1);
    }
}

// The tune's figures are information on line 1, or, for a client that asks
// (one that would count them as a warning), left out of the diagnostics;
// either way a hover where nothing is written shows them, and a hover on a
// note shows the note.
TEST(LanguageServer, ShowsTheTunesFiguresWhereTheClientAsks) {
    // At 120 per minute the C, a quarter note, lasts 60/120 = 0.50 seconds, in both the handheld's
    // time and the MIDI file's.
    const std::string figures =
        "stream 0: 8 of 2049 bytes (0%), stream 1: 8 of 2049 bytes (0%); plays 0:00.50 on the handheld, 0:00.50 "
        "in the MIDI file";
    struct Case {
        const char* initialize;
        bool published;
    };
    // Leaving the option out is the same as "diagnostic". The last row also sets the encoding, so
    // two options are read from one object; the text is ASCII, so its columns stay the same.
    const std::vector<Case> cases = {
        {R"({"capabilities":{}})", true},
        {R"({"capabilities":{},"initializationOptions":{"tuneFigures":"diagnostic"}})", true},
        {R"({"capabilities":{},"initializationOptions":{"tuneFigures":"hover","positionEncoding":"utf-8"}})", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.initialize);
        Session session;
        session.request(1, "initialize", json::parse(each.initialize));
        session.open("; a comment\nT120 C\n");
        const json& diagnostics = session.last()["params"]["diagnostics"];
        // The tune has no error and no warning, so the figures are the only entry there can be.
        ASSERT_EQ(diagnostics.size(), each.published ? 1u : 0u);
        if (each.published) {
            EXPECT_EQ(diagnostics[0]["severity"], 3);
            EXPECT_EQ(diagnostics[0]["code"], "tune");
            EXPECT_EQ(diagnostics[0]["message"], figures);
        }
        for (const int character : {0, 4}) {  // in the comment, and after the note
            session.request(2, "textDocument/hover",
                            {{"textDocument", kUri},
                             {"position", {{"line", character ? 1 : 0}, {"character", character ? 6 : 3}}}});
            EXPECT_EQ(session.last()["result"]["contents"]["value"], figures);
        }
        session.request(3, "textDocument/hover",
                        {{"textDocument", kUri}, {"position", {{"line", 1}, {"character", 5}}}});
        EXPECT_TRUE(session.last()["result"]["contents"]["value"].get<std::string>().starts_with("**C**"));
    }
}

TEST(LanguageServer, RefusesRequestsAfterShutdownAndExitsWithItsStatus) {
    for (const bool shutDownFirst : {true, false}) {
        SCOPED_TRACE(shutDownFirst);
        Session session;
        session.initialize();
        if (shutDownFirst) {
            session.request(2, "shutdown");
            EXPECT_TRUE(session.last()["result"].is_null());
            session.request(3, "textDocument/hover",
                            {{"textDocument", kUri}, {"position", {{"line", 0}, {"character", 0}}}});
            // The server is still running but takes no more work: the code is that of an invalid
            // request, not the -32002 of a server not yet initialized.
            EXPECT_EQ(session.last()["error"]["code"], -32600);
        }
        session.notify("exit");
        EXPECT_TRUE(session.server.exited());
        // An exit without a shutdown before it is obeyed too, but ends with status 1. The hover
        // refused in between does not spoil the 0.
        EXPECT_EQ(session.server.exitStatus(), shutDownFirst ? 0 : 1);
    }
}

}  // namespace
}  // namespace tone::lsp
