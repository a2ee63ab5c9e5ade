// The zandrel web page's program: see WebPage.
#include <emscripten.h>

#include "app/web/WebPage.h"

namespace {

// Lives as long as the page.
WebPage page;

}  // namespace

int main() {
    // The start in two browser tasks, each short: the backend here, the game
    // screen in the next, then a frame on each of the browser's.
    if (page.Open()) {
        emscripten_async_call(
            [](void*) {
                page.Begin();
                emscripten_set_main_loop([] { page.Frame(); }, 0, false);
            },
            nullptr, 0);
    }
    return 0;
}
