#include "import/length_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace tone::import {

namespace {

// A length of no dot and no triplet: a whole note or a power-of-two part.
constexpr bool isPlain(int k) { return k == 1 || k == 3 || k == 7 || k == 11 || k == 14 || k == 17; }

}  // namespace

int slotUnits(int tempoClass, double steps) {
    // A slot of a file's longest delta holds billions of units: as many as
    // an int keeps with room to count on is more than any length has.
    constexpr double kMost = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(std::clamp(std::ceil(unitsIn(tempoClass, steps) - 0.5), 1.0, kMost));
}

int noteLength(int tempoClass, double wanted, double steps, int most) {
    int best = 0;
    auto score = [&](int k) {
        return std::tuple(std::abs(unitsOf(tempoClass, k) - wanted), std::abs(kLengthSteps[k] - steps), !isPlain(k),
                          kLengthSteps[k]);
    };
    bool found = false;
    for (int k = 0; k < kLengthCount; ++k) {
        if (unitsOf(tempoClass, k) > most && k != 0) continue;
        if (!found || score(k) < score(best)) best = k;
        found = true;
    }
    return best;
}

RestFit::RestFit() = default;

const RestFit::Choice& RestFit::choose(int tempoClass, int steps) {
    Choice& choice = chosen_[tempoClass][steps];
    if (choice.known) return choice;
    const double wanted = unitsIn(tempoClass, steps);
    // Every choice of up to three lengths, longest first; nothing at all too.
    auto bestScore = std::tuple(wanted, 0, 0.0 + steps, 0);
    std::array<int, 3> best{-1, -1, -1};
    auto consider = [&](std::array<int, 3> ks, int count) {
        int units = 0, total = 0, fancy = 0;
        for (int i = 0; i < count; ++i) {
            units += unitsOf(tempoClass, ks[i]);
            total += kLengthSteps[ks[i]];
            fancy += !isPlain(ks[i]);
        }
        const auto score = std::tuple(std::abs(units - wanted), count, std::abs(double(total - steps)), fancy);
        if (score < bestScore) {
            bestScore = score;
            best = {-1, -1, -1};
            for (int i = 0; i < count; ++i) best[i] = ks[i];
        }
    };
    for (int a = kLengthCount - 1; a >= 0; --a) {
        consider({a, -1, -1}, 1);
        for (int b = a; b >= 0; --b) {
            consider({a, b, -1}, 2);
            for (int c = b; c >= 0; --c) consider({a, b, c}, 3);
        }
    }
    for (int i = 0; i < 3; ++i) choice.k[i] = static_cast<std::int8_t>(best[i]);
    choice.known = true;
    return choice;
}

void RestFit::append(int tempoClass, int steps, std::vector<int>& lengths, std::size_t most) {
    // Whole rests first while more than the looked-up span is left.
    while (steps > kTableSteps && lengths.size() < most) {
        lengths.push_back(kWholeNote);
        steps -= kLengthSteps[kWholeNote];
    }
    if (steps <= 0 || steps > kTableSteps) return;
    // A silence of one written length is that length, whatever its units:
    // a 48th rest in class 1 plays a whole unit, not none.
    if (const auto exact = std::find(kLengthSteps.begin(), kLengthSteps.end(), steps); exact != kLengthSteps.end()) {
        lengths.push_back(static_cast<int>(exact - kLengthSteps.begin()));
        return;
    }
    for (const std::int8_t k : choose(tempoClass, steps).k)
        if (k >= 0) lengths.push_back(k);
}

}  // namespace tone::import
