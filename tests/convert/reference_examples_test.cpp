// Every example of docs/mml.md, the MML reference for authors, converted as
// the reference says: a block marked `mml` converts, one marked
// `mml error N at L:C` is refused with that error at that place, an `snd`
// block holds the SND file of the example before it, in hexadecimal, and a
// `midi` block the events of its MIDI file (what follows the header and the
// time signature, which every MIDI file shares).

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/mml_translation.h"

namespace tone::test {
namespace {

struct Example {
    int line = 0;      // of the opening fence in the reference
    std::string info;  // what follows the opening fence
    std::string text;  // the lines between the fences, each ended by CR LF
};

std::vector<Example> examplesOf(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<Example> examples;
    std::string line;
    bool inside = false;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.starts_with("```")) {
            if (!inside) examples.push_back({number, line.substr(3), ""});
            inside = !inside;
        } else if (inside) {
            examples.back().text += line + "\r\n";  // tonewright ends a line at its CR
        }
    }
    EXPECT_FALSE(inside) << "a block is not closed";
    return examples;
}

Bytes hexBytes(const std::string& text) {
    Bytes bytes;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
        EXPECT_TRUE(error == std::errc() && end == pair.data() + pair.size() && pair.size() == 2) << pair;
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

TEST(MmlReference, EveryExampleConvertsAsTheReferenceSays) {
    const std::vector<Example> examples = examplesOf(MML_REFERENCE);
    ASSERT_FALSE(examples.empty());
    const Translation* previous = nullptr;
    Translation last;
    for (const Example& example : examples) {
        SCOPED_TRACE("the block at line " + std::to_string(example.line) + " of docs/mml.md");
        int number = 0, line = 0, column = 0;
        if (example.info == "mml") {
            last = translate(example.text);
            EXPECT_TRUE(last.result) << "refused with error " << last.result.error().number;
            previous = &last;
        } else if (std::sscanf(example.info.c_str(), "mml error %d at %d:%d", &number, &line, &column) == 3) {
            const Error error = mmlErrorOf(example.text);
            EXPECT_EQ(error.number, number);
            EXPECT_EQ(error.line(), line);
            EXPECT_EQ(error.column(), column);
            previous = nullptr;
        } else if (example.info == "snd") {
            ASSERT_NE(previous, nullptr) << "an SND block follows an example that converts";
            EXPECT_EQ(previous->snd, hexBytes(example.text));
            previous = nullptr;
        } else if (example.info == "midi") {
            ASSERT_NE(previous, nullptr) << "a MIDI block follows an example that converts";
            EXPECT_EQ(previous->track, hexBytes(example.text));
            previous = nullptr;
        } else {
            // Blocks in other forms show text that is not an example.
            EXPECT_FALSE(example.info.starts_with("mml") || example.info.starts_with("snd") ||
                         example.info.starts_with("midi"))
                << "unknown mark: " << example.info;
        }
    }
}

}  // namespace
}  // namespace tone::test
