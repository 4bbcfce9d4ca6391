#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace ravokit::test {

/// The one source of chance of a random run: everything it draws follows
/// from the seed, so a run replays step for step.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    /// A number from 0 to n − 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    /// A number from low to high, both included.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(engine_); }

    template <typename T, size_t N>
    const T& pick(const T (&items)[N])
    {
        return items[below(static_cast<int>(N))];
    }

    /// The index of one of the weights, each drawn in proportion to its weight.
    int weighted(const std::vector<int>& weights)
    {
        return std::discrete_distribution<int>(weights.begin(), weights.end())(engine_);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace ravokit::test
