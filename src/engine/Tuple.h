#pragma once

#include <utility>

// A plain pair with two readable and writable members. The board's notices pass one to a listener
// that may change `second` in place; the sender then reads it back.
template <class T1, class T2> class Tuple {
public:
    T1 first{};
    T2 second{};

    Tuple() = default;
    Tuple(T1 a, T2 b) : first(std::move(a)), second(std::move(b)) {}
};
