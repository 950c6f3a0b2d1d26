// When the window handles its events, so that it repaints and answers while
// a file is converted: right after every change it shows, and through a long
// read that shows nothing, once every interval. The other run tests compare
// only what a person sees and leave the events out.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/byte_source.h"
#include "shell/conversion_driver.h"
#include "shell/responsive_source.h"
#include "shell/window_view.h"
#include "tests/support/recording_platform.h"
#include "tests/support/run_sequence.h"
#include "tests/support/temp_folder.h"

namespace tone {
namespace {

using namespace fake;
using Clock = std::chrono::steady_clock;

// Both programs' whole runs, with every round of events recorded: one after
// each text, frame and new pixel of the fill, none for a fill that stays on
// the pixel shown, a box, a dialog or a media command.
TEST(WindowEvents, FollowEveryChangeTheWindowShows) {
    TempFolder folder("window-events");
    const std::string mml = folder.write("song.mml", "CDE\r\n");
    const std::string snd = folder.path("song.snd");
    const std::string mid = folder.path("song.mid");
    {
        SCOPED_TRACE("tonewright, then Yes");
        RecordingPlatform recording(Script(mml, {Answer::Yes}));
        Platform platform = recording.platform();
        runTonewright(platform, systemFileSystem());
        EXPECT_EQ(recording.calls(),
                  (Calls{kCloseHandler, status(texts::kStatusChoosing), kEvents, dialog(kMmlDialog),
                         paths(mml, snd, mid), kEvents, kFrame, kEvents, status(texts::kStatusConverting), kEvents,
                         fill(200), kEvents, fill(260), kEvents, fill(320), kEvents,
                         status(texts::kStatusWritingSnd), kEvents, status(texts::kStatusWritingSmf), kEvents,
                         fill(300),  // the bar is full already: no events for it
                         status(""), kEvents, kPrepare, kOffer, status(texts::kStatusPlaying), kEvents,
                         send("open " + mid + " wait"), send("play " + mid + " wait"), status(""), kEvents,
                         kFinishedBox}));
    }
    {
        SCOPED_TRACE("toneback, then No");
        const std::string source = folder.write("tune.snd", Bytes{0xFF, 0xFF, 0xFF, 0xFF});
        const std::string text = folder.path("tune.mml");
        const std::string midi = folder.path("tune.mid");
        RecordingPlatform recording(Script(source, {Answer::No}));
        Platform platform = recording.platform();
        runToneback(platform, systemFileSystem());
        EXPECT_EQ(recording.calls(),
                  (Calls{kCloseHandler, status(texts::kStatusChoosing), kEvents, dialog(kSndDialog),
                         paths(source, text, midi), kEvents, kFrame, kEvents, status(texts::kStatusPreparing),
                         kEvents, status(texts::kStatusConverting), kEvents, status(texts::kStatusWritingSmf),
                         kEvents, fill(300), kEvents,  // the walk drew no fill: this one is new
                         status(""), kEvents, kPrepare, kOffer}));
    }
}

// A source that takes `delay` over every piece it gives.
class SlowSource final : public ByteSource {
public:
    SlowSource(std::size_t pieces, Clock::duration delay) : pieces_(pieces), delay_(delay) {}
    std::expected<std::size_t, Error> read(std::span<std::uint8_t> buffer) override {
        if (pieces_ == 0 || buffer.empty()) return 0;
        --pieces_;
        std::this_thread::sleep_for(delay_);
        buffer[0] = ';';
        return 1;
    }

private:
    std::size_t pieces_;
    Clock::duration delay_;
};

// However long the source is read without a change to show (a gigabyte of
// comments), the window gets its events once an interval has passed; and
// reads quicker than that do not hand every piece to the event loop.
TEST(WindowEvents, ComeThroughALongReadOnceAnInterval) {
    const auto eventsWhileReading = [](ByteSource& source) {
        RecordingPlatform recording;
        Platform platform = recording.platform();
        int events = 0;
        recording.whileProcessingEvents = [&] { ++events; };
        WindowView view(platform);
        ResponsiveSource input(source, view);
        std::uint8_t piece[64];
        int reads = 1;
        while (*input.read(piece) != 0) ++reads;
        return std::pair{events, reads};
    };
    {
        SCOPED_TRACE("each piece takes an interval: events before every read but the first");
        SlowSource slow(6, WindowView::kEventInterval);
        const auto [events, reads] = eventsWhileReading(slow);
        EXPECT_EQ(reads, 7);
        EXPECT_EQ(events, reads - 1);
    }
    {
        SCOPED_TRACE("quick pieces: at most one round an interval");
        const Bytes text(200'000, ';');
        SpanSource quick(text, 1);
        const Clock::time_point start = Clock::now();
        const auto [events, reads] = eventsWhileReading(quick);
        const Clock::duration took = Clock::now() - start;
        EXPECT_EQ(reads, 200'001);
        EXPECT_LE(events * WindowView::kEventInterval, took);
    }
}

}  // namespace
}  // namespace tone
