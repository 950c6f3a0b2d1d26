#!/usr/bin/env python3
"""Writes the hand-made seed corpus of the fuzz targets into fuzz/corpus/.

One small file per record kind, command and fault, so that every fuzzing run
starts from inputs that already reach each branch of the two readers. Run it
again after changing a seed here; the files are kept in the repository.
"""
import pathlib
import random

HERE = pathlib.Path(__file__).resolve().parent
CRLF = b"\r\n"

# MML text: each command, each length form and each fault that tonewright
# reports, plus the line rules (CR, CR LF, lone LF, zero bytes, 0x1A).
MML = {
    "only_end_byte": b"\x1a",
    "tempo_octave_notes": b"T120 O2 C4 R8 C1" + CRLF,
    "every_length": b"C48C32C24C16C12C16.C16..C8C6C8.C8..C4C4.C4..C2C2.C2..C1C1.C1.." + CRLF,
    "every_rest_length": b"T72 R48R32R24R16R12R16.R16..R8R6R8.R8..R4R4.R4..R2R2.R2..R1R1.R1.." + CRLF,
    "ties": b"C4^8 C4&8 C4_8 C2^4^8 C16^32 C12^24 C24^24^24 C96^96 C4^8." + CRLF,
    "accidentals": b"O2C+D-E#F+G A-B O5B O1C- O2C0" + CRLF,
    "octave_steps": b"O1>>>>C<<<<C O5C" + CRLF,
    "comments_and_empty_lines": b";one\r\n'two\r\n*three\r\n\r\nCDE" + CRLF,
    "lower_case": b"t120o3l8cdefgab>c" + CRLF,
    "x_parameter": b"X0X1X C" + CRLF,
    "table_tempos": b"T100C T31C T35C T1000C T1279C T4C T640R2 T30C1..\r\n",
    "class_one_long_notes": b"T72 C1.. C1. C1 C2.. C2. R1.. R1. R1 R2.. R2." + CRLF,
    "class_zero_long_rests": b"T120 R2R4 R1R8 R1.C R2" + CRLF,
    "dotted_default": b"L8. C L8 C. L4.C L16.. C" + CRLF,
    "two_lines_no_final_end": b"T96 CDEF\r\nGAB",
    "cr_only_lines": b"C\rD\rE\r",
    "lf_only_lines": b"C\nD\nE\n",
    "lf_only_comment": b";skip\nC\nD\n",
    "zero_bytes": b"C\x00D\x00\x00E" + CRLF,
    "end_byte_inside": b"C\x1aD\x1a",
    "end_byte_then_more": b"C\x1a\x1a",
    "two_byte_character": b"C\x82\xa0D" + CRLF,
    "two_byte_lead_at_line_end": b"C\x82" + CRLF + b"D" + CRLF,
    "lowest_and_highest_pitch": b"O1C-O5B" + CRLF,
    "pitch_codes_75_to_85": b"O5C+DD+EFF+GG+AA+B" + CRLF,
    # Faults.
    "error_illegal_character": b"H" + CRLF,
    "error_note_108": b"O5B+" + CRLF,
    "error_note_108_sharp": b"O5 C B#4." + CRLF,
    "error_second_accidental": b"C#+" + CRLF,
    "error_octave_7": b"O7" + CRLF,
    "error_octave_0": b"O" + CRLF,
    "error_octave_up": b"O5>" + CRLF,
    "error_octave_down": b"O1<" + CRLF,
    "error_x_parameter": b"X2" + CRLF,
    "error_default_length": b"L3 C" + CRLF,
    "error_two_whole_notes": b"C1^1" + CRLF,
    "error_dotted_32nd": b"C32." + CRLF,
    "error_three_dots": b"C4..." + CRLF,
    "error_tab": b"C\tD" + CRLF,
    "error_space_then_comment": b" ;x" + CRLF,
    "error_digit_after_space": b"C4 4" + CRLF,
    "error_line_starts_with_sharp": b"C\r\n#" + CRLF,
    "error_tempo_0": b"T0C" + CRLF,
    "error_tempo_3": b"T3C" + CRLF,
    "error_tempo_1280": b"T1280C" + CRLF,
    "error_tempo_no_digits": b"TC" + CRLF,
    "error_length_no_number": b"L C" + CRLF,
    "error_length_0": b"L0 C" + CRLF,
    "error_tie_then_note": b"C4&C4" + CRLF,
    "error_tie_at_end": b"C4^" + CRLF,
    "error_after_comments": b";a\r\n\r\nCD\r\nCQ" + CRLF,
    "error_huge_number": b"T99999999999999999999C" + CRLF,
    "error_huge_length": b"C99999999999999999999" + CRLF,
    # Capacity of the SND streams: 1023 short notes fit, 1024 do not.
    "capacity_fits": b"C" * 1023 + CRLF,
    "capacity_exceeded": b"C" * 1024 + CRLF,
    "capacity_long_notes": b"T120" + b"C1.." * 255 + CRLF,
}


def snd(stream0, stream1, trailer=b"\x1a"):
    return bytes(stream0) + bytes(stream1) + trailer


END = [0xFF, 0xFF]
TEMPO_120 = ([0x07, 0x00, 0x04, 0x00], [0x00, 0x00, 0x78, 0x00])
TEMPO_72 = ([0x07, 0x00, 0x09, 0x00], [0x02, 0x00, 0x48, 0x00])

# SND files: each record kind, each length code form, the stream rules and
# each fault that toneback reports.
SND = {
    "only_end_marks": snd(END, END),
    "end_marks_without_trailer": snd(END, END, b""),
    "just_one_end_mark": bytes(END),
    "single_zero": b"\x00",
    "tempo_note_rest_example": bytes.fromhex(
        "07000400 2638 5604 26402630 FFFF 00007800 260A 566A 2611 FFFF 1A"),
    "worked_example": snd(
        [0x07, 0x00, 0x04, 0x00, 0x3E, 0x38, 0x56, 0x08, 0x41, 0x34, 0x4A, 0x40, 0x4A, 0x38] + END,
        [0x00, 0x00, 0x78, 0x00, 0x3E, 0x0A, 0x56, 0x6E, 0x41, 0x06, 0x4A, 0x0F] + END),
    "whole_note_class_0": snd([0x1A, 0x40, 0x1A, 0x30] + END, [0x1A, 0x11] + END),
    "pitch_code_1a_inside": snd([0x1A, 0x38, 0x1A, 0x38] + END, [0x1A, 0x0A, 0x1A, 0x0A] + END),
    "last_byte_1a_is_data": snd([0x1A, 0x38] + END, [0x1A, 0x0A] + END, b"\x1a\x1a"),
    "class_byte_1": snd([0x07, 0x00, 0x09, 0x00, 0x26, 0x38] + END, [0x01, 0x00, 0x48, 0x00, 0x26, 0x0A] + END),
    "class_1_long_note_and_rest": snd(
        TEMPO_72[0] + [0x26, 0x40, 0x26, 0x40, 0x26, 0x3A, 0x56, 0x00, 0x56, 0x05] + END,
        TEMPO_72[1] + [0x26, 0x13, 0x56, 0x74] + END),
    "class_0_half_rest_then_rest": snd(
        TEMPO_120[0] + [0x56, 0x00, 0x56, 0x08] + END, TEMPO_120[1] + [0x56, 0x72, 0x56, 0x6E] + END),
    "class_0_half_rest_then_note": snd(
        TEMPO_120[0] + [0x56, 0x00, 0x26, 0x38] + END, TEMPO_120[1] + [0x56, 0x72, 0x26, 0x0A] + END),
    "lowest_pitch_25": snd([0x19, 0x38, 0x26, 0x38] + END, [0x19, 0x0A, 0x26, 0x0A] + END),
    "highest_pitch_74_and_jumps": snd([0x1A, 0x38, 0x4A, 0x38, 0x1A, 0x38, 0x25, 0x38, 0x26, 0x38] + END,
                                      [0x1A, 0x0A, 0x4A, 0x0A, 0x1A, 0x0A, 0x25, 0x0A, 0x26, 0x0A] + END),
    "pitch_86_reads_as_rest": snd([0x56, 0x38] + END, [0x56, 0x0A] + END),
    "tempo_480_and_640": snd([0x07, 0, 1, 0, 0x26, 0x38, 0x07, 0, 1, 0, 0x26, 0x38] + END,
                             [0x00, 0, 0xE0, 0x01, 0x26, 0x0A, 0x02, 0, 0x80, 0x02, 0x26, 0x0A] + END),
    "tempo_word_1280": snd([0x07, 0, 1, 0, 0x26, 0x38] + END, [0x00, 0, 0x00, 0x05, 0x26, 0x0A] + END),
    "tempo_word_65535": snd([0x07, 0, 1, 0] + END, [0x00, 0, 0xFF, 0xFE] + END),
    "tempo_not_in_table": snd([0x07, 0, 5, 0, 0x26, 0x38] + END, [0x00, 0, 100, 0, 0x26, 0x0A] + END),
    "padding_after_end": snd([0x26, 0x38] + END, [0x26, 0x0A] + END, b"\x00" * 64 + b"\xff\xff\xff\x1a"),
    "second_song_after_end": snd([0x26, 0x38] + END, [0x26, 0x0A] + END, snd([0x07, 1, 2, 3] + END, END)),
    "no_end_mark": bytes([0x26, 0x38, 0x28, 0x38]),
    "stream_1_missing": snd([0x26, 0x38] + END, [], b""),
    "three_ff": snd([0x26, 0x38, 0xFF, 0xFF, 0xFF], [0x26, 0x0A] + END),
    "record_runs_past_stream": snd([0x26, 0x40] + END, END),
    # Faults.
    "error_record_code_70": snd([0x70, 0x00, 0x04, 0x00] + END, [0x00, 0x00, 0x78, 0x00] + END),
    "error_record_code_5": snd([0x05] + END, END),
    "error_pitch_24": snd([0x18, 0x38] + END, [0x18, 0x0A] + END),
    "pitch_75": snd([0x4B, 0x38] + END, [0x4B, 0x0A] + END),
    "pitch_85_and_back_down": snd([0x55, 0x38, 0x19, 0x38] + END, [0x55, 0x0A, 0x19, 0x0A] + END),
    "error_pitch_87": snd([0x57, 0x38] + END, [0x57, 0x0A] + END),
    "error_record_code_ab": snd([0x26, 0x38, 0xAB] + END, [0x26, 0x0A] + END),
    "error_length_code": snd([0x26, 0x39] + END, [0x26, 0x0A] + END),
    "error_length_other_class": snd(TEMPO_72[0] + [0x26, 0x30] + END, TEMPO_72[1] + [0x26, 0x0E] + END),
    "error_chain_other_pitch": snd([0x26, 0x40, 0x28, 0x30] + END, [0x26, 0x11] + END),
    "error_rest_length_code": snd([0x56, 0x09] + END, [0x56, 0x6E] + END),
    # Found by fuzzing: the first note is of pitch code 25 and its length code
    # is in no table, so the text holds only the octave line O0.
    "error_length_after_octave_0": bytes.fromhex("1938 2638 FF38 2628 38"),
    "error_tempo_0": snd([0x07, 0, 1, 0] + END, [0x00, 0, 0, 0] + END),
    "error_tempo_3": snd([0x07, 0, 1, 0] + END, [0x00, 0, 3, 0] + END),
    "error_class_byte_3": snd([0x07, 0, 4, 0, 0x26, 0x38] + END, [0x03, 0, 0x78, 0, 0x26, 0x0A] + END),
    # Capacity: 1023 short notes and the end mark are 2048 bytes a stream;
    # stream 0 of 2049 bytes still fits, 2050 bytes do not.
    "capacity_2048_bytes": snd([0x26, 0x38] * 1023 + END, [0x26, 0x0A] * 1023 + END),
    "capacity_stream_0_2049_bytes": snd([0x26, 0x38] * 1023 + [0x26] + END, [0x26, 0x0A] * 1023 + END),
    "error_capacity_stream_0": snd([0x26, 0x38] * 1024 + END, [0x26, 0x0A] * 1024 + END),
    "error_capacity_stream_1": snd([0x26, 0x38] + END, [0x26, 0x0A] * 1025 + END),
    "error_capacity_no_end_mark": bytes([0x26, 0x38] * 1100),
}


# MIDI files for the import: what its reader takes and what it refuses.
def vlq(value):
    groups = [value & 0x7F]
    value >>= 7
    while value:
        groups.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(groups))


def smf(fmt, tracks, division=480, count=None):
    head = b"MThd" + (6).to_bytes(4, "big") + fmt.to_bytes(2, "big")
    head += (len(tracks) if count is None else count).to_bytes(2, "big") + division.to_bytes(2, "big")
    return head + b"".join(b"MTrk" + len(t).to_bytes(4, "big") + t for t in tracks)


def events(*pairs):
    return b"".join(vlq(delta) + bytes(data) for delta, data in pairs)


END_OF_TRACK = (0, [0xFF, 0x2F, 0x00])
# T120 O2 C4 D4 as tonewright writes it.
SCALE = events((0, [0xFF, 0x51, 3, 0x07, 0xA1, 0x20]), (0, [0x90, 60, 0x7F]), (384, [0x90, 60, 0]),
               (96, [0x90, 62, 0x7F]), (384, [0x90, 62, 0]), (96, [0xFF, 0x2F, 0x00]))
IMPORT = {
    "tonewright_scale": smf(0, [SCALE]),
    "two_tracks_chord_and_drums": smf(1, [
        events((0, [0xFF, 0x03, 4] + list(b"Lead")), (0, [0xC0, 73]), (0, [0x90, 72, 90]), (0, [76, 80]),
               (480, [72, 0]), (0, [76, 0]), (0, [0x80, 79, 0]), END_OF_TRACK),
        events((0, [0x99, 38, 100]), (120, [0x89, 38, 0]), (0, [0x91, 40, 100]), (960, [0x81, 40, 0]), END_OF_TRACK),
    ]),
    "format_2_patterns": smf(2, [events((0, [0x90, 60, 100]), (240, [0x80, 60, 0]), END_OF_TRACK)] * 2),
    "time_code_25_fps": smf(0, [events((0, [0x90, 67, 100]), (500, [0x80, 67, 0]), END_OF_TRACK)], division=0xE728),
    "tempo_0_and_odd_division": smf(0, [events((0, [0xFF, 0x51, 3, 0, 0, 0]), (0, [0x90, 64, 100]),
                                               (77, [0x80, 64, 0]), END_OF_TRACK)], division=77),
    "ends_in_running_status": smf(0, [events((0, [0x90, 60, 100]), (10, [62]))]),
    "longest_delta": smf(0, [events((0, [0x90, 60, 100]), (0x0FFFFFFF, [0x80, 60, 0]), (0x0FFFFFFF, [0x90, 62, 1]),
                                    END_OF_TRACK)]),
    "more_tracks_declared": smf(1, [events((0, [0x90, 60, 100]), (480, [0x80, 60, 0]), END_OF_TRACK)], count=65535),
    "played_in_sixteenths": smf(0, [events(*[p for i in range(16) for p in
                                            ((20 if i == 0 else 20 + (i * 7) % 13 - 6, [0x90, 60 + i % 7, 100]),
                                             (100, [0x80, 60 + i % 7, 0]))], END_OF_TRACK)]),
    "not_a_midi_file": b"RIFF\x00\x00\x00\x06",
}


def write(folder, seeds):
    target = HERE / "corpus" / folder
    target.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (target / name).write_bytes(data)


# The round trip's input is the generator's decisions, two bytes each: a few
# streams of random bytes, short and long, give it tunes of every size.
def round_trip_seeds():
    rng = random.Random(6)
    return {"choices_%02d" % i: bytes(rng.randrange(256) for _ in range(size))
            for i, size in enumerate([16, 64, 256, 1024, 4096, 8192, 16384, 16384])}


if __name__ == "__main__":
    write("mml", MML)
    write("snd", SND)
    write("round_trip", round_trip_seeds())
    write("import", IMPORT)
