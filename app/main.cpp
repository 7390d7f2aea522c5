// quorvex: the game on a desktop, in a window or headless with a play script or a demo.
#include "CommandLine.h"
#include "DesktopApp.h"

#include "CaptionOverlay.h"
#include "GameApplication.h"
#include "demoClass.h"

#include <iostream>

int main(int argc, char** argv) {
    int exitCode = app::kExitOk;
    auto options = app::CommandLine::parse(argc, argv, std::cout, std::cerr, exitCode);
    if (!options) return exitCode;
    app::DesktopApp program(std::move(*options), app::GameEntry{
                                                     rendererInit,
                                                     demoClass::ScaleMyView,
                                                     demoClass::isAdColonyAdAvailable,
                                                     demoClass::AdColonyVideoShown,
                                                     [](bool forced) { CaptionOverlay::install(forced); },
                                                 });
    return program.run();
}
