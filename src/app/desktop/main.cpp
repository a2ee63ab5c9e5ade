// The zandrel program: see Application.
#include "app/desktop/Application.h"

int main(int argc, char** argv) {
    return Application::Run(argc, argv);
}
