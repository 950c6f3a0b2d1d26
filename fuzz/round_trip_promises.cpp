/*
 * Generates a valid tune from the fuzz input and sends it to SND, back to MML and to SND again.
 * The first SND file is the reference for the second, and toneback's MIDI file is compared with
 * those of both runs.
 */
#include "fuzz/round_trip_promises.h"

#include "fuzz/conversions.h"
#include "fuzz/midi_file_check.h"
#include "fuzz/tune_generator.h"

namespace tone::fuzz {

std::string tuneFrom(std::span<const std::uint8_t> choices) {
    test::ByteChoices byteChoices(choices);
    return test::generateTune(byteChoices);
}

std::optional<std::string> checkRoundTripPromises(std::span<const std::uint8_t> choices) {
    const std::string tune = tuneFrom(choices);
    const MmlConversion first = translateText(bytesOf(tune));
    if (!first.result) return "tonewright refuses a valid tune: " + describe(first.result.error());

    Bytes file = first.snd;
    // translateText leaves out the closing byte, which a file on disk has.
    file.push_back(0x1A);
    const SndConversion back = convertFile(file);
    // loaded is tested first because result still reads as success when the load failed.
    if (!back.loaded || !back.result)
        return "toneback refuses tonewright's file: " +
               describe(back.loaded ? back.result.error() : back.loaded.error());

    const MmlConversion second = translateText(bytesOf(back.text));
    if (!second.result) return "tonewright refuses toneback's text: " + describe(second.result.error());
    if (second.snd != first.snd) return "the SND file does not come back the same";
    // The MIDI files differ only in their tempos: tonewright writes the tempo
    // as typed, toneback the table tempo that the SND file holds.
    if (noteTimeline(back.midi) != noteTimeline(first.midi)) return "toneback plays other notes than tonewright";
    // The second text already carries the table tempos, so here the files must match byte for
    // byte.
    if (second.midi != back.midi) return "the second MIDI file is not toneback's";
    return std::nullopt;
}

}  // namespace tone::fuzz
