#pragma once
// A long list's rows worked on by a few threads at once, each taking one
// stretch of it; a short list stays on the calling thread, where starting
// threads would cost more than they save. f(begin, end) must only touch its
// own stretch, and the calling thread's thread_local settings are not seen
// by the others.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace words {

template <class F>
void ForChunks(size_t n, size_t minChunk, const F& f) {
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t parts = std::min({cores, size_t(4), n / std::max<size_t>(1, minChunk)});
    if (parts <= 1) {
        f(size_t(0), n);
        return;
    }
    const size_t per = (n + parts - 1) / parts;
    // An exception on another thread comes back to the caller, as it would
    // from a single thread.
    std::vector<std::exception_ptr> failed(parts);
    std::vector<std::thread> others;
    for (size_t p = 1; p < parts; ++p)
        others.emplace_back([&f, &failed, p, per, n] {
            try {
                f(p * per, std::min(n, (p + 1) * per));
            } catch (...) {
                failed[p] = std::current_exception();
            }
        });
    try {
        f(size_t(0), per);
    } catch (...) {
        failed[0] = std::current_exception();
    }
    for (std::thread& t : others) t.join();
    for (const std::exception_ptr& e : failed)
        if (e) std::rethrow_exception(e);
}

}  // namespace words
