// The instrument names the import's list shows: one per program, none
// missing or shifted, and none for a number no program change can hold.

#include "smf/gm_instruments.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tone {
namespace {

TEST(GmInstruments, EveryProgramHasItsOwnNameAtItsPlace) {
    std::set<std::string_view> names;
    for (int program = 0; program < 128; ++program) {
        EXPECT_FALSE(gmInstrumentName(program).empty()) << program;
        names.insert(gmInstrumentName(program));
    }
    EXPECT_EQ(names.size(), 128u);
    // The first and last of families, where a slip in the table would show.
    const struct {
        int program;
        const char* name;
    } cases[] = {
        {0, "Acoustic Grand Piano"}, {7, "Clavi"},   {8, "Celesta"},   {40, "Violin"}, {47, "Timpani"}, {73, "Flute"},
        {80, "Lead 1 (square)"},     {104, "Sitar"}, {127, "Gunshot"},
    };
    for (const auto& c : cases) EXPECT_EQ(gmInstrumentName(c.program), c.name) << c.program;
    for (const int outside : {-1, 128, 255}) EXPECT_EQ(gmInstrumentName(outside), "") << outside;
}

}  // namespace
}  // namespace tone
