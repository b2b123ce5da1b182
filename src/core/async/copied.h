#pragma once

namespace pv {

// A copy as a temporary. QCoro's promise takes `co_return member;` through a
// forwarding overload that moves from the lvalue, which would empty a cache
// or a shared result: write `co_return copied(member);` for anything that
// outlives the coroutine.
template<typename T>
T copied(const T &value)
{
    return value;
}

} // namespace pv
