#pragma once
// One source through every step of its conversion in memory: nothing is
// written. What check, info, verify, watch and the handheld preview start
// from. The steps are those of mml2snd and snd2mml: the same source checks,
// the same translation, the same errors.

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "mml/error_notes.h"
#include "convert/play_warnings.h"
#include "snd/snd_profile.h"
#include "snd/snd_reader.h"
#include "tonekit/source_names.h"

namespace tone::kit {

struct TuneRun {
    std::string path;
    SourceKind kind = SourceKind::Mml;
    std::optional<Error> error;   // the first fault, as mml2snd or snd2mml reports it
    std::vector<ErrorNote> notes;  // the usual causes of an error 1
    // Of an accepted tune:
    std::vector<PlayWarning> playWarnings;  // MML sources only
    std::optional<TextPlace> loneLineFeed;  // MML sources: the first LF without CR
    std::vector<TextPlace> eventPlaces;     // MML sources: each record's place, in order
    std::vector<std::size_t> eventMidiEnds; // MML sources: the MIDI file's size after each record
    std::vector<std::uint8_t> snd;          // both streams: the SND file without its closing 0x1A
                                            // (an SND source's as loaded, bytes after them dropped)
    std::vector<std::uint8_t> midi;         // the MIDI file, without the closing 0x1A
    std::string mml;                        // SND sources: toneback's text
    std::optional<SndProfile> profile;
    double midiSeconds = 0;
};

// kind is Mml or Snd.
TuneRun runTune(const std::string& path, SourceKind kind);

// An accepted MML text or SND file in memory (for the round trip).
TuneRun runMmlBytes(std::string path, const std::vector<std::uint8_t>& mml);
TuneRun runSndBytes(std::string path, const std::vector<std::uint8_t>& snd);

// The whole file as it is stored, or the System error of reading it.
std::expected<std::vector<std::uint8_t>, Error> readWholeFile(const std::string& path);

// The SND file at `path`, counted; none if it cannot be read or accepted.
std::optional<SndProfile> profileSndFile(const std::string& path);

// Loads SND file bytes into a reader (they were accepted once already).
std::unique_ptr<SndReader> loadSnd(const std::vector<std::uint8_t>& snd);

}  // namespace tone::kit
