// When the window handles its events, so that it repaints and answers while
// a file is converted: right after every change it shows, and through a long
// read that shows nothing, once every interval. The other run tests compare
// only what a person sees and leave the events out.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/byte_source.h"
#include "shell/conversion_driver.h"
#include "shell/output_paths.h"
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
    const auto chosen = [](const FileDialogSettings& dialogShown, const ConversionPaths& names) {
        return Calls{kCloseHandler, status(texts::kStatusChoosing), kEvents, dialog(dialogShown)} +
               Calls{paths(names.source, names.firstOutput, names.midi), kEvents, kFrame, kEvents};
    };
    {
        SCOPED_TRACE("tonewright, then Yes");
        const ConversionPaths names = mmlConversionPaths(folder.write("song.mml", "CDE\r\n"));
        RecordingPlatform recording(Script(names.source, {Answer::Yes}));
        Platform platform = recording.platform();
        runTonewright(platform, systemFileSystem());
        const Calls scan = {
            status(texts::kStatusConverting), kEvents, fill(200), kEvents, fill(260), kEvents, fill(320), kEvents};
        const Calls writing = {status(texts::kStatusWritingSnd), kEvents, status(texts::kStatusWritingSmf), kEvents};
        // The fill of 300 is on the bar's last pixel, shown already: no events for it.
        const Calls offer = {fill(300), status(""), kEvents, kPrepare, kOffer};
        const Calls play = {status(texts::kStatusPlaying), kEvents, send("open " + names.midi + " wait"),
                            send("play " + names.midi + " wait")};
        const Calls finished = {status(""), kEvents, kFinishedBox};
        EXPECT_EQ(recording.calls(), chosen(kMmlDialog, names) + scan + writing + offer + play + finished);
    }
    {
        SCOPED_TRACE("toneback, then No");
        const ConversionPaths names = sndConversionPaths(folder.write("tune.snd", Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
        RecordingPlatform recording(Script(names.source, {Answer::No}));
        Platform platform = recording.platform();
        runToneback(platform, systemFileSystem());
        const Calls walk = {status(texts::kStatusPreparing), kEvents, status(texts::kStatusConverting), kEvents};
        // The walk drew no fill: the fill of 300 is new.
        const Calls writing = {status(texts::kStatusWritingSmf), kEvents, fill(300), kEvents};
        const Calls offer = {status(""), kEvents, kPrepare, kOffer};
        EXPECT_EQ(recording.calls(), chosen(kSndDialog, names) + walk + writing + offer);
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
