// tonekit lsp: the language server of the MML text on standard input and
// output (lsp/language_server.h). Messages are answered one at a time, in
// order; a tune played from the editor plays on a thread of its own, so the
// server answers while it sounds. What the server logs goes to standard
// error, which editors keep in their server log.

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "common/file_end.h"
#include "lsp/language_server.h"
#include "lsp/message_stream.h"
#include "platform/playback_port.h"
#include "system/standard_streams.h"
#include "system/temporary_file.h"
#include "tonekit/commands.h"

namespace tone::kit {

namespace {

// This system's player on a thread: one tune at a time, the synthesizer
// loaded on the first play and kept.
class BackgroundPlayer final : public lsp::TunePlayer {
public:
    // A play that fails is logged and shown to the editor's user.
    BackgroundPlayer(lsp::LanguageServer::Log log, lsp::LanguageServer::Send send)
        : log_(std::move(log)), send_(std::move(send)) {}
    ~BackgroundPlayer() override { stop(); }

    void play(std::vector<std::uint8_t> midi) override {
        stop();
        if (!player_) player_ = makePlayer();
        playing_ = true;
        stopping_ = false;
        thread_ = std::thread([this, midi = withFileEnd(std::move(midi))] {
            // A stop asked for before the play had begun ends it at its start.
            const PlaybackProgress heard = [this](double, double) {
                if (stopping_) player_->stop();
            };
            const TemporaryFile file(midi, ".mid");
            std::string failure;
            if (file.path().empty())
                failure = "cannot play: the MIDI file could not be written";
            else if (const PlaybackResult played = player_->play(file.path(), heard); !played)
                failure = "cannot play: " + played.error().cause;
            if (!failure.empty()) {
                log_(failure);
                send_(lsp::errorMessageNotification("tonekit: " + failure));
            }
            playing_ = false;
        });
    }

    void stop() override {
        stopping_ = true;
        if (player_) player_->stop();
        if (thread_.joinable()) thread_.join();
    }

    bool playing() const override { return playing_; }

private:
    lsp::LanguageServer::Log log_;
    lsp::LanguageServer::Send send_;
    std::unique_ptr<Player> player_;
    std::thread thread_;
    std::atomic<bool> playing_ = false;
    std::atomic<bool> stopping_ = false;
};

}  // namespace

int runLsp(const Invocation&) {
    useBinaryStandardStreams();
    std::mutex writing;
    const auto log = [&](const std::string& line) {
        const std::lock_guard lock(writing);
        std::fprintf(stderr, "tonekit lsp: %s\n", line.c_str());
        std::fflush(stderr);
    };
    const auto send = [&](const std::string& content) {
        const std::string framed = lsp::frameMessage(content);
        const std::lock_guard lock(writing);
        std::fwrite(framed.data(), 1, framed.size(), stdout);
        std::fflush(stdout);
    };
    BackgroundPlayer player(log, send);
    lsp::LanguageServer server(send, log, &player, TONE_VERSION);
    lsp::FileInput input(stdin);
    for (;;) {
        const lsp::ReadMessage message = lsp::readMessage(input, log);
        for (const std::string& problem : message.problems) log(problem);
        if (message.content) server.receive(*message.content);
        if (server.exited()) return server.exitStatus();
        if (message.endOfInput) return server.exitStatus();
    }
}

}  // namespace tone::kit
