// Counts the heap allocations a test or benchmark program makes while it asks
// for them, by replacing the program's global allocation operators. Include
// it in exactly one source file of a program: the operators it defines exist
// once per program.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace allocationcounter {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

// Counts while it lives; Count() is the number of allocations so far.
class Scope {
public:
    Scope() : start_(allocations.load()) { counting = true; }
    ~Scope() { counting = false; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    long Count() const { return allocations.load() - start_; }

private:
    long start_;
};

}  // namespace allocationcounter

// The replacements pair malloc with free; the compiler cannot see that they
// replace each other and would warn about a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (allocationcounter::counting) {
        allocationcounter::allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
