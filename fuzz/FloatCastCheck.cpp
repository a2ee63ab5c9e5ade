// Converts a float beyond the range of int, which is undefined behaviour: the
// fuzz build's sanitizer must stop it with its report (the test looks for it),
// so a fuzz target that reaches such a conversion in the game is caught.
#include <cstdio>

int main(int argc, char**) {
    // From argc, so that the compiler cannot fold the conversion away.
    volatile float big = 1e20f * static_cast<float>(argc);
    const int converted = static_cast<int>(big);
    std::printf("not caught: %d\n", converted);
    return 0;
}
