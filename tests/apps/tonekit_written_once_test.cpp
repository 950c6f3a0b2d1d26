// Every file a command writes is written through the descriptor that made
// it: no name of it is ever opened again, so whoever may write to the folder
// cannot swap the name for a link to another file between the create and a
// later open. The folder is watched while the command runs; a name the run
// created and then opened again is the fault.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "shell/exit_status.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonekit_run.h"

namespace tone {
namespace {

using namespace fake;

// The names created in a folder and how often each was opened, while the
// object lives.
class FolderOpens {
public:
    explicit FolderOpens(const std::string& folder) : descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(descriptor_, 0);
        // The closes keep two opens of one name apart: the kernel merges an
        // event with the one before it when both are the same.
        EXPECT_GE(::inotify_add_watch(descriptor_, folder.c_str(), IN_CREATE | IN_OPEN | IN_CLOSE), 0);
    }
    ~FolderOpens() { ::close(descriptor_); }
    FolderOpens(const FolderOpens&) = delete;
    FolderOpens& operator=(const FolderOpens&) = delete;

    // Each name the run created, with the opens that followed its creation
    // (the creating open of an ordinary create counts as one).
    std::map<std::string, int> openedAfterCreation() {
        alignas(inotify_event) char buffer[1 << 16];
        for (ssize_t got; (got = ::read(descriptor_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                EXPECT_FALSE(event->mask & IN_Q_OVERFLOW);
                if (event->len > 0) {
                    const std::string name = event->name;
                    if (event->mask & IN_CREATE) created_.emplace(name, 0);
                    if ((event->mask & IN_OPEN) && created_.contains(name)) ++created_[name];
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
        return created_;
    }

private:
    int descriptor_;
    std::map<std::string, int> created_;
};

constexpr std::string_view kTune = "T120 O4 C4D4E4\r\n";

TEST(WrittenOnce, NoNameARunCreatesIsOpenedAgain) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string written;
        std::vector<std::pair<const char*, const char*>> environment;
    };
    const Case cases[] = {
        {"render", {"render", "-q", "-o", "out.wav", "song.mml"}, "out.wav", {}},
        {"play into a WAV file",
         {"play", "song.mml"},
         "out.wav",
         {{"TONE_AUDIO_DRIVER", "file"}, {"TONE_AUDIO_FILE", "out.wav"}}},
        {"normalize", {"normalize", "-q", "unix.mml"}, "unix.mml", {}},
        {"mml2snd", {"mml2snd", "-q", "song.mml"}, "song.snd", {}},
        // The first file's outputs are put in place once the second's are written.
        {"mml2snd, two files", {"mml2snd", "-q", "song.mml", "other.mml"}, "song.snd", {}},
        {"snd2mml", {"snd2mml", "-q", "-f", "song.snd"}, "song.mml", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
#if !TONE_PLAYBACK_BUILT
        if (c.written == "out.wav") continue;
#endif
        TempFolder folder("written_once");
        folder.write("song.mml", kTune);
        folder.write("other.mml", kTune);
        folder.write("unix.mml", "T120 O4 C4\n");
        folder.write("out.wav", "earlier");
        ASSERT_EQ(runTonekit(folder, {"mml2snd", "-q", "song.mml", "other.mml"}).status, kExitNormal);
        for (const auto& [name, value] : c.environment) ::setenv(name, value, 1);
        FolderOpens opens(folder.root().string());
        const TonekitRun run = runTonekit(folder, c.arguments);
        for (const auto& [name, value] : c.environment) ::unsetenv(name);
        EXPECT_EQ(run.status, kExitNormal) << run.err;
        EXPECT_NE(folder.read(c.written), bytesOf("earlier"));
        for (const auto& [name, count] : opens.openedAfterCreation()) {
            if (name == ".stdout" || name == ".stderr") continue;  // the test's own
            EXPECT_LE(count, 1) << name << " was opened again after its creation";
        }
    }
}

}  // namespace
}  // namespace tone
