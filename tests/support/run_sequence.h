#pragma once
// Pieces of the call sequences that both programs' runs share, as the
// recording platform writes them down, and what a person sees of a run.

#include <string>
#include <utility>
#include <vector>

#include "common/error.h"
#include "common/texts.h"
#include "shell/error_report.h"
#include "tests/support/recording_platform.h"

namespace tone::fake {

using Calls = std::vector<std::string>;

inline Calls operator+(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A run's calls without the handling of the window's events: what the
// person in front of the window sees, in order. The events' cadence is
// checked once, in tests/shell/window_events_test.cpp.
inline Calls seen(Calls calls) {
    std::erase(calls, kEvents);
    return calls;
}

inline Calls choosing(const FileDialogSettings& settings) {
    return {kCloseHandler, status(texts::kStatusChoosing), dialog(settings)};
}

inline const FileDialogSettings kMmlDialog{texts::kDialogTitleMml, "*.mml", texts::kDialogFilterMml, "*.mml"};
inline const FileDialogSettings kSndDialog{texts::kDialogTitleSnd, "*.snd", texts::kDialogFilterSnd, "*.snd"};

inline Calls cancelled(const FileDialogSettings& settings) {
    return choosing(settings) + Calls{box(texts::kConfirmCaption, texts::kCancelled, Buttons::Ok, Icon::Exclamation)};
}

inline std::string errorReport(const Error& error) {
    return box(texts::kErrorCaption, reportText(error), Buttons::Ok, Icon::Question);
}
inline std::string runtimeReport(const Error& error) {
    return box(texts::kRuntimeCaption, reportBoxText(error), Buttons::Ok, Icon::Stop);
}

inline const std::string kOffer = box(texts::kConfirmCaption, texts::kOfferPlayback, Buttons::YesNo, Icon::Information);
inline const std::string kFinishedBox = box(texts::kConfirmCaption, texts::kFinished, Buttons::Ok, Icon::Information);
inline const std::string kOpenFailedBox =
    box(texts::kMciErrorCaption, texts::kMciOpenFailed, Buttons::AbortRetryIgnore, Icon::Stop);
inline const std::string kPlayFailedBox =
    box(texts::kMciErrorCaption, texts::kMciPlayFailed, Buttons::AbortRetryIgnore, Icon::Stop);

}  // namespace tone::fake
