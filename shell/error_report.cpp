/*
 * Turns an error into a message box and a process exit status, both resting on one test: whether
 * the kind is System or a fault in the source text.
 */
#include "shell/error_report.h"

#include "common/texts.h"
#include "shell/exit_status.h"
#include "system/system_message.h"

namespace tone {

int exitStatusOf(const Error& error) {
    return error.kind == Error::Kind::System ? kExitRuntimeFailure : kExitSourceError;
}

std::string reportBoxText(const Error& error) { return reportText(error, systemMessage(error)); }

// The status is returned only once the box is closed.
int reportError(Platform& platform, const Error& error) {
    const bool runtime = error.kind == Error::Kind::System;
    platform.desktop.messageBox(runtime ? texts::kRuntimeCaption : texts::kErrorCaption, reportBoxText(error),
                                Buttons::Ok, runtime ? Icon::Stop : Icon::Question);
    return exitStatusOf(error);
}

}  // namespace tone
