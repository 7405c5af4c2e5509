// The floating-point type of the ranking points and their weights.
#pragma once

namespace wibo {

/// Real numbers are computed in the widest floating-point type at hand.
using Real = long double;

}  // namespace wibo
