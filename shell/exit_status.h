#pragma once
// How a run ended, as the process's exit status. The command-line tool uses
// the same numbers for a batch, where the worst file decides.

namespace tone {

inline constexpr int kExitNormal = 0;          // converted (or cancelled, or no playback wanted)
inline constexpr int kExitSourceError = 1;     // a fault in the MML or SND text
inline constexpr int kExitRuntimeFailure = 2;  // a file could not be read or written; a usage error
inline constexpr int kExitAbandoned = 3;       // the window was closed before the run had converted its file
// tonekit normalize: a character has no form in the Japanese code page, so
// the text stays in its encoding, whatever else was (or would be) repaired.
inline constexpr int kExitNotFullyNormalized = 4;

}  // namespace tone
