#include "shell/playback_offer.h"

#include "common/texts.h"

namespace tone {

namespace {

constexpr std::string_view kMciOpen = "open ";
constexpr std::string_view kMciPlay = "play ";
constexpr std::string_view kMciWait = " wait";

std::string mciCommand(std::string_view verb, std::string_view midiPath) {
    std::string command(verb);
    command += midiPath;
    command += kMciWait;
    return command;
}

void showStatus(Platform& platform, std::string_view text) {
    platform.window.setStatus(text);
    platform.desktop.processEvents();
}

// The beep comes first, so that the box is heard even when it opens hidden.
Answer askAfterFailure(Platform& platform, std::string_view text) {
    platform.desktop.beep();
    return platform.desktop.messageBox(texts::kMciErrorCaption, text, Buttons::AbortRetryIgnore, Icon::Stop);
}

}  // namespace

std::string mciOpenCommand(std::string_view midiPath) { return mciCommand(kMciOpen, midiPath); }
std::string mciPlayCommand(std::string_view midiPath) { return mciCommand(kMciPlay, midiPath); }

void offerPlayback(Platform& platform, const std::string& midiPath) {
    // The player gets ready while the question is read, so that a Yes is
    // heard at once; what it finds out is reported only by the commands.
    platform.mci.prepare();
    const Answer answer =
        platform.desktop.messageBox(texts::kConfirmCaption, texts::kOfferPlayback, Buttons::YesNo, Icon::Information);
    if (answer != Answer::Yes) return;
    showStatus(platform, texts::kStatusPlaying);
    playWithRetries(platform, midiPath);
    platform.desktop.messageBox(texts::kConfirmCaption, texts::kFinished, Buttons::Ok, Icon::Information);
}

void playWithRetries(Platform& platform, const std::string& midiPath) {
    const std::string open = mciOpenCommand(midiPath);
    const std::string play = mciPlayCommand(midiPath);
    bool playing = true;
    for (;;) {
        platform.mci.send(open);
        if (platform.mci.lastError() == 0) break;
        const Answer answer = askAfterFailure(platform, texts::kMciOpenFailed);
        if (answer == Answer::Retry) continue;
        // Ignore tries to play all the same; Abort skips the playing.
        playing = answer == Answer::Ignore;
        break;
    }
    while (playing) {
        platform.mci.send(play);
        if (platform.mci.lastError() == 0) break;
        // Retry sends only the play command again; the device stays open.
        playing = askAfterFailure(platform, texts::kMciPlayFailed) == Answer::Retry;
    }
    showStatus(platform, {});
}

}  // namespace tone
