#pragma once
// Standard MIDI Files written out byte by byte for the tests of readers:
// a header, then tracks whose events are given as a delta and raw bytes, so
// that running status, odd divisions and broken files are easy to spell.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "smf/vlq.h"

namespace tone::test {

class SmfBytes {
public:
    // division: ticks per quarter note, or a time-code word (0xE728: 25 fps, 40 ticks).
    SmfBytes(int format, int tracks, std::uint16_t division) {
        add({'M', 'T', 'h', 'd', 0, 0, 0, 6});
        be16(format);
        be16(tracks);
        be16(division);
    }

    // A track chunk: its events, and an end of track unless told not to.
    class Track {
    public:
        Track& event(std::uint32_t delta, std::initializer_list<std::uint8_t> bytes) {
            vlq(delta);
            body.insert(body.end(), bytes);
            return *this;
        }
        Track& on(std::uint32_t delta, int key, int velocity = 100, int channel = 0) {
            return event(delta, {static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(key),
                                 static_cast<std::uint8_t>(velocity)});
        }
        Track& off(std::uint32_t delta, int key, int channel = 0) {
            return event(delta, {static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(key), 0});
        }
        // A note of `length` ticks, `delta` after the last event.
        Track& note(std::uint32_t delta, int key, std::uint32_t length, int channel = 0) {
            return on(delta, key, 100, channel).off(length, key, channel);
        }
        Track& tempo(std::uint32_t delta, std::uint32_t microsecondsPerQuarter) {
            return event(delta, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(microsecondsPerQuarter >> 16),
                                 static_cast<std::uint8_t>(microsecondsPerQuarter >> 8),
                                 static_cast<std::uint8_t>(microsecondsPerQuarter)});
        }
        Track& name(std::string_view text) {
            vlq(0);
            body.insert(body.end(), {0xFF, 0x03, static_cast<std::uint8_t>(text.size())});
            body.insert(body.end(), text.begin(), text.end());
            return *this;
        }
        Track& end(std::uint32_t delta = 0) { return event(delta, {0xFF, 0x2F, 0x00}); }

        void vlq(std::uint32_t value) { appendVlq(body, value); }

        std::vector<std::uint8_t> body;
    };

    SmfBytes& track(const Track& track) {
        add({'M', 'T', 'r', 'k'});
        be32(static_cast<std::uint32_t>(track.body.size()));
        bytes.insert(bytes.end(), track.body.begin(), track.body.end());
        return *this;
    }

    std::vector<std::uint8_t> bytes;

private:
    void add(std::initializer_list<std::uint8_t> more) { bytes.insert(bytes.end(), more); }
    void be16(int value) { add({static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)}); }
    void be32(std::uint32_t value) {
        add({static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
             static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
    }
};

}  // namespace tone::test
