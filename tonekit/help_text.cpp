/*
 * Holds the help and version texts of tonekit as fixed strings and builds the two full texts on
 * request. The help is joined from three pieces in a set order: commands and options, then the
 * playback paragraph defined elsewhere for the build at hand, then the exit statuses. No separator
 * is added between the pieces, so the blank lines between them are part of the pieces themselves.
 * Both functions return a new string and print nothing; printing is left to the caller.
 */
#include "tonekit/help_text.h"

namespace tone::kit {

namespace {

// The layout is kept by hand with spaces: descriptions of commands start after 13 columns and
// those of options after 24, and their continuation lines are indented to match. The longest
// option label, --stdin-name PATH, leaves just one space before its text, so a longer one would
// need a wider column. The wording repeats rules that code elsewhere enforces, such as channels 1
// to 16 and the grid values of import, checked in optionsOf, so a change to either needs the other
// changed too. The closing empty line sets off the playback paragraph that usageText appends next.
const std::string_view kCommandsAndOptions =
    "Usage: tonekit mml2snd [--play [--device]] [-o DIR] [-q] [-w | -Wno-KIND]\n"
    "                       FILE.mml...\n"
    "       tonekit snd2mml [--play [--device]] [-o DIR] [-f] [-q] FILE.snd...\n"
    "       tonekit check [-w | -Wno-KIND | --strict] [-q] [--json]\n"
    "                     [--stdin-name PATH] FILE...\n"
    "       tonekit info [--json] FILE...\n"
    "       tonekit verify [-q] FILE...\n"
    "       tonekit normalize [--check] [-q] FILE.mml...\n"
    "       tonekit play [--device] FILE\n"
    "       tonekit render [--device] [-o OUT.wav] [-q] FILE\n"
    "       tonekit watch [--play [--device]] [-w | -Wno-KIND] FILE.mml\n"
    "       tonekit import [--list] [--track N] [--channel N] [--voice RULE]\n"
    "                      [--transpose N] [--quantize N] [--part N] [--convert]\n"
    "                      [-o DIR] [-f] [-q] [-w | -Wno-KIND | --strict] FILE.mid...\n"
    "       tonekit lsp\n"
    "       tonekit --help | --version\n"
    "\n"
    "Commands:\n"
    "  mml2snd    convert MML files into SND and MIDI files, as tonewright does\n"
    "  snd2mml    convert SND files into MML and MIDI files, as toneback does\n"
    "  check      run every step of mml2snd or snd2mml (by the file's extension)\n"
    "             in memory and write nothing; report errors, notes and warnings\n"
    "             (FILE - is the text on standard input)\n"
    "  info       bytes used of each stream, records, notes, rests, tempos,\n"
    "             pitch range and play time, of an .mml or .snd file\n"
    "  verify     prove the round trip: .mml -> SND -> MML -> SND gives the same\n"
    "             SND bytes and toneback's MIDI bytes (a note names where the\n"
    "             MIDI file of the text itself differs), .snd -> MML -> SND the\n"
    "             same SND bytes\n"
    "  normalize  rewrite MML files into the form tonewright reads: CR LF line\n"
    "             ends, no byte-order mark, UTF-8 text in the Japanese code page\n"
    "             (CP932), tabs as spaces\n"
    "  play       play a MIDI file, or the MIDI file of an .mml or .snd file\n"
    "  render     write the sound of an .mml, .snd or .mid file into a WAV file\n"
    "             (FILE without its extension, then .wav, unless -o names one)\n"
    "  watch      convert an MML file again each time it is saved\n"
    "  import     make MIDI files into MML files that the handheld plays: one\n"
    "             voice, in its range, on its tempo rows and lengths, within a\n"
    "             stream; proven by mml2snd's conversion, with what it changed\n"
    "  lsp        the language server of MML text for editors, on standard\n"
    "             input and output: diagnostics, hover, quick fixes, play\n"
    "\n"
    "Options:\n"
    "  -o, --output-dir DIR  write the outputs into DIR, under the same names\n"
    "  -o, --output OUT.wav  the WAV file of render\n"
    "  -f, --force           let snd2mml and import replace an existing MML file\n"
    "  -q, --quiet           print no line for a file that succeeded\n"
    "  -w, --no-warnings     print no warnings\n"
    "  -Wno-KIND             print no warnings of that kind (tempo-row,\n"
    "                        same-units, play-time, stream-full, lf-comment;\n"
    "                        of import: octave-fold, tune-cut, short-notes,\n"
    "                        long-notes, midi-pattern, time-code)\n"
    "      --strict          check, mml2snd, import: count warnings as faults (exit\n"
    "                        status 1)\n"
    "      --json            info, check: as JSON on standard output, for\n"
    "                        scripts and editors\n"
    "      --stdin-name PATH check: the name of the text that - reads, whose\n"
    "                        extension says MML or SND (default <stdin>, MML)\n"
    "      --check           normalize: only report what would change (exit\n"
    "                        status 1 if anything would)\n"
    "      --play            play each new MIDI file\n"
    "      --device          play or render the tune as the handheld times it:\n"
    "                        its tempo rows and its time units\n"
    "      --list            import: list the tracks and channels, write nothing\n"
    "      --track N         import: the notes of track N (from 1)\n"
    "      --channel N       import: the notes of channel N (1-16; 10: drums)\n"
    "      --voice RULE      import: of the notes of a moment keep the highest\n"
    "                        (default), lowest or first\n"
    "      --transpose N     import: move by N octaves (default auto: the fewest\n"
    "                        notes out of range)\n"
    "      --quantize N      import: onsets on a grid of Nths of a whole note\n"
    "                        (default auto: found in the file; off: as they are)\n"
    "      --part N          import: the Nth part of a tune too long for a stream\n"
    "      --convert         import: write the SND and MIDI files of the text too\n"
    "  -h, --help            show this help\n"
    "  -V, --version         show the version\n"
    "\n"
    "mml2snd writes FILE.snd and FILE.mid, snd2mml FILE.mml and FILE.mid, next\n"
    "to the source unless -o names a folder. A source whose name does not end\n"
    "in .mml (mml2snd) or .snd (snd2mml), in any case, is refused. snd2mml does\n"
    "not replace an existing .mml file, which is often the author's own\n"
    "source, unless -f is given. Files are converted one after another; an\n"
    "error in one does not stop the next.\n"
    "\n"
    "Diagnostics go to standard error in GCC's form, PATH:LINE:COL: error:\n"
    "TEXT [error N] (PATH: error: ... for an SND file or a file that could not\n"
    "be read or written), with note: lines for the usual causes of error 1 and\n"
    "warning: lines, each ending in its [KIND], where the handheld plays\n"
    "something other than what is written.\n"
    "\n";

// Starts with a newline because it follows the playback paragraph: if that ends its last line with
// one newline, this makes a single blank line between them. The numbers are typed here and not
// taken from the kExit constants, so both must be kept in step. In a batch the highest number does
// not always win: worseOf in normalize puts a file that could not be read above one left in UTF-8,
// so such a batch ends with 2, not 4.
const std::string_view kExitStatuses =
    "\n"
    "Exit status: 0 when every file succeeded, 1 when a file has an error in\n"
    "its contents (or, with --strict, a warning; or when verify cannot prove\n"
    "the round trip, or normalize --check would change a file), 2 for a usage\n"
    "error or a file that could not be read, written or played, 4 when\n"
    "normalize leaves (or would leave) a file in UTF-8 because a character\n"
    "has no form in the Japanese code page.\n";

}  // namespace

std::string usageText() {
    // The view is copied into an owning string first, since the pieces are views of constant text
    // and the result must be a string that the caller can keep and that the next two lines can
    // extend.
    std::string text(kCommandsAndOptions);
    text += kPlaybackHelp;
    text += kExitStatuses;
    return text;
}

std::string versionText() {
    // Beginning with a std::string makes each + that follows a string append; two plain character
    // literals cannot be added. The adjacent literals after TONE_VERSION are joined by the
    // compiler into one, so the version is the one part that varies.
    return std::string("tonekit ") + TONE_VERSION +
           "\n"
           "Copyright (C) 2026 The tonewright authors\n"
           "License MIT: <https://opensource.org/licenses/MIT>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace tone::kit
