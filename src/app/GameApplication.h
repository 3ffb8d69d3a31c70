// The game's application object: the engine calls it at start-up and when the app goes to the background
// and comes back. It holds nothing but the asset folder to add to the search paths ("res" unless the host
// says otherwise, as the desktop's --res does).
#pragma once

#include <string>

#include "engine/app/Application.h"
#include "engine/core/Math.h"

class GameApplication : public engine::Application {
public:
    static constexpr const char* kDefaultSearchPath = "res";
    static constexpr const char* kWindowTitle = "Dread";
    static constexpr engine::Rect kWindowFrame{0.f, 0.f, 960.f, 640.f};
    static constexpr double kFrameInterval = 1.0f / 60.0f;  // 0.016666668 s, as a float holds it
    // Test devices see test ads only. A development setting, not a secret: the stand-in plug-in ignores it.
    static constexpr const char* kTestDeviceId = "3F2A9C41D07B4E6F8A15C2D9E0B7A643";

    explicit GameApplication(std::string searchPath = kDefaultSearchPath);

    // 8-bit RGBA, 24-bit depth, 8-bit stencil, no multisampling.
    void initGLContextAttrs() override;
    // Prepares the ad plug-in, makes a window when the engine has no view (false when none can be made),
    // sets the design resolution and the frame rate, adds the asset folder, reads the game data and runs
    // the main menu.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, then pauses the music.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop; resumes the music only while the music switch is on.
    void applicationWillEnterForeground() override;

    // Writes now what the process-wide holders write when the process exits (the current location, the
    // history, the hint cooldown) and makes the engine's store durable. A host calls it before it closes
    // the game and when the game goes to the background, where the platform may end the process unasked.
    static void saveProgress();

private:
    std::string searchPath_;
};
