#pragma once
// Coin sums: a balance that a damaged or hand-edited store left near the integer limit stops at
// the limit instead of wrapping round to a negative balance.
#include <climits>

namespace progress {

/// `balance` + `amount`, held within the range of a 32-bit integer.
constexpr int addCoins(int balance, int amount) {
    const long long sum = (long long)balance + amount;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : int(sum);
}

}  // namespace progress
