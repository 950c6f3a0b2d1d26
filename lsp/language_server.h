#pragma once
// The language server of the MML text: the protocol's requests and
// notifications over the analysis of each open tune (lsp/tune_analysis.h).
// It takes one message's content at a time and hands what it answers to
// `send`; the framing and the streams are the caller's (lsp/message_stream.h).
// Whatever a client sends, the server answers with an error response or a
// log line and goes on.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/tune_analysis.h"

namespace tone::lsp {

// Plays a MIDI file, in the background: "play from here" and "stop".
class TunePlayer {
public:
    virtual ~TunePlayer() = default;
    // Stops what plays and plays `midi`; returns at once.
    virtual void play(std::vector<std::uint8_t> midi) = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
};

// A window/showMessage notification of an error, for what the editor's user
// must hear of at once, such as a play that failed.
std::string errorMessageNotification(std::string_view text);

inline constexpr std::string_view kPlayFromHere = "tonekit.playFromHere";
inline constexpr std::string_view kStopPlaying = "tonekit.stop";

class LanguageServer {
public:
    using Send = std::function<void(const std::string& content)>;
    using Log = std::function<void(const std::string& line)>;

    // Without a player the commands say that this server does not play.
    LanguageServer(Send send, Log log, TunePlayer* player, std::string version);
    ~LanguageServer();

    void receive(std::string_view content);

    // After the exit notification: the process ends with exitStatus()
    // (0 after a shutdown request, 1 without).
    bool exited() const { return exited_; }
    int exitStatus() const { return shutDown_ ? 0 : 1; }

    // The analysis of an open document, for the tests and benchmarks.
    const TuneAnalysis* document(const std::string& uri) const;

private:
    struct Message;
    void dispatch(const Message& message);
    void open(const Message& message);
    void change(const Message& message);
    void close(const Message& message);
    void publish(const std::string& uri);
    void hover(const Message& message);
    void codeAction(const Message& message);
    void executeCommand(const Message& message);

    Send send_;
    Log log_;
    TunePlayer* player_;
    std::string version_;
    bool initialized_ = false;
    bool shutDown_ = false;
    bool exited_ = false;
    PositionEncoding encoding_ = PositionEncoding::Utf16;
    // Whether the tune's figures are published as a diagnostic; a client
    // that counts every diagnostic as a problem (ALE counts information as
    // a warning) asks for them in the hover alone.
    bool figuresPublished_ = true;
    std::map<std::string, std::unique_ptr<TuneAnalysis>, std::less<>> documents_;
};

}  // namespace tone::lsp
