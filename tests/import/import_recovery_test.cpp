// Importing the MIDI file of a tune gives the tune back: the MIDI file that
// tonewright makes of an MML text imports into text that converts to the
// very same SND bytes, and so does toneback's MIDI file of an SND file. A
// MIDI file cannot say two things an SND file can: two rests in a row (the
// MIDI file holds only their sum) and a tempo change that keeps the row in
// force (the import writes none). Tunes with either come back with the same
// notes, which is checked instead. TONE_IMPORT_TUNES sets the number of
// generated tunes (1500 by default).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/tune_generator.h"
#include "report/import_run.h"
#include "report/mml_run.h"
#include "report/snd_run.h"
#include "snd/snd_record_walk.h"
#include "tests/support/snd_fixture.h"

namespace tone::test {
namespace {

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The records of an SND file as (kind, pitch or divisor, length index or
// class), and whether its MIDI file says all of it.
struct Records {
    std::vector<std::tuple<int, int, int>> all;
    std::vector<std::tuple<int, int>> notes;  // pitch code, length index
    bool sayable = true;
};

Records recordsOf(const Bytes& sndFile) {
    Records records;
    const auto reader = loaded(sndFile);
    if (!reader) return records;
    SndRecordWalk walk(*reader);
    bool lastRest = false;
    std::optional<std::pair<int, int>> row;
    for (;;) {
        const auto record = walk.nextRecord();
        if (!record || record->kind == SndRecord::Kind::End) break;
        if (record->kind == SndRecord::Kind::Tempo) {
            const std::pair<int, int> now{record->divisor, walk.tempoClass()};
            records.sayable &= row != now;
            row = now;
            lastRest = false;
            records.all.emplace_back(0, record->divisor, walk.tempoClass());
            continue;
        }
        const int k = walk.lengthIndex(*record).value_or(-1);
        const bool rest = record->kind == SndRecord::Kind::Rest;
        records.sayable &= !(rest && lastRest);
        lastRest = rest;
        records.all.emplace_back(rest ? 2 : 1, record->pitchCode, k);
        if (!rest) records.notes.emplace_back(record->pitchCode, k);
    }
    return records;
}

// The first record where two SND files part, for the failure message.
std::string firstDifference(const Bytes& a, const Bytes& b) {
    const auto x = recordsOf(a).all, y = recordsOf(b).all;
    const auto text = [](const std::vector<std::tuple<int, int, int>>& r, std::size_t i) {
        if (i >= r.size()) return std::string("none");
        return std::to_string(std::get<0>(r[i])) + "/" + std::to_string(std::get<1>(r[i])) + "/" +
               std::to_string(std::get<2>(r[i]));
    };
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i)
        if (i >= x.size() || i >= y.size() || x[i] != y[i])
            return "record " + std::to_string(i) + ": " + text(x, i) + " against " + text(y, i);
    return "the same records";
}

struct Tally {
    int exact = 0;
    int sameNotes = 0;
};

// The tune of `snd` (toneback's or tonewright's), imported from `midi`.
void expectBack(const Bytes& snd, const Bytes& midi, Tally& tally) {
    const ImportRun run = runImport(midi, {});
    ASSERT_FALSE(run.fault) << run.fault->text;
    ASSERT_TRUE(run.tune.accepted()) << run.import.mml;
    const Records source = recordsOf(snd);
    if (source.sayable) {
        EXPECT_TRUE(run.tune.snd == snd) << firstDifference(run.tune.snd, snd) << "\n" << run.import.mml;
        ++tally.exact;
    } else {
        EXPECT_EQ(recordsOf(run.tune.snd).notes, source.notes) << run.import.mml;
        ++tally.sameNotes;
    }
}

void expectTextBack(std::string_view text, Tally& tally) {
    SCOPED_TRACE(std::string(text));
    const TuneReport source = runMml(bytesOf(text));
    if (!source.accepted()) return;  // only what tonewright converts
    expectBack(source.snd, source.midi, tally);
    // toneback's MIDI file of the same SND file.
    const TuneReport back = runSnd(source.snd);
    if (back.accepted()) expectBack(source.snd, back.midi, tally);
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ImportRecovery, ExamplesAndCorpus) {
    Tally tally;
    for (const auto& path : filesIn(EXAMPLES_FOLDER))
        if (path.extension() == ".mml") {
            SCOPED_TRACE(path.string());
            const Bytes bytes = fileBytes(path);
            expectTextBack(std::string(bytes.begin(), bytes.end()), tally);
        }
    for (const auto& path : filesIn(std::filesystem::path(FUZZ_CORPUS) / "mml")) {
        SCOPED_TRACE(path.string());
        const Bytes bytes = fileBytes(path);
        expectTextBack(std::string(bytes.begin(), bytes.end()), tally);
    }
    for (const auto& path : filesIn(std::filesystem::path(FUZZ_CORPUS) / "round_trip")) {
        SCOPED_TRACE(path.string());
        const Bytes bytes = fileBytes(path);
        ByteChoices choices(bytes);
        expectTextBack(generateTune(choices), tally);
    }
    for (const auto& path : filesIn(std::filesystem::path(FUZZ_CORPUS) / "snd")) {
        SCOPED_TRACE(path.string());
        // Of the SND files, those that tonewright makes: the file of
        // toneback's text of them is the very file.
        const TuneReport back = runSnd(fileBytes(path));
        if (!back.accepted()) continue;
        const TuneReport again = runMml(bytesOf(*back.mml));
        if (again.accepted() && again.snd == back.snd) expectBack(back.snd, back.midi, tally);
    }
    // The three examples and their SND files come back exactly.
    EXPECT_GE(tally.exact, 6);
    std::printf("examples and corpus: %d exactly, %d with the same notes\n", tally.exact, tally.sameNotes);
}

int tuneCount() {
    const char* count = std::getenv("TONE_IMPORT_TUNES");
    return count ? std::atoi(count) : 1500;
}

TEST(ImportRecovery, GeneratedTunesComeBackExactly) {
    SeededChoices choices(20270103);
    Tally tally;
    const int count = tuneCount();
    for (int i = 0; i < count && !testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE(i);
        expectTextBack(generateTune(choices, {.eventsApart = true}), tally);
    }
    EXPECT_EQ(tally.sameNotes, 0);
    EXPECT_EQ(tally.exact, 2 * count);
}

TEST(ImportRecovery, GeneratedTunesOfAnyShapeKeepTheirNotes) {
    SeededChoices choices(20270104);
    Tally tally;
    const int count = tuneCount() / 3;
    for (int i = 0; i < count && !testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE(i);
        expectTextBack(generateTune(choices), tally);
    }
    std::printf("generated: %d exactly, %d with the same notes\n", tally.exact, tally.sameNotes);
}

}  // namespace
}  // namespace tone::test
