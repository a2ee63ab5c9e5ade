// The zandrel web page's program: see WebPage.
#include <emscripten.h>

#include "app/web/WebPage.h"

int main() {
    // Lives as long as the page.
    static WebPage page;
    if (page.Start()) {
        emscripten_set_main_loop([] { page.Frame(); }, 0, false);
    }
    return 0;
}
