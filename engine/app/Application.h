// The game's application object, called back by the platform host on the game thread.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    // Before the view is created: the drawing surface the game asks for (View::setContextAttrs).
    virtual void initGLContextAttrs() {}
    // The engine is up; the game starts. False aborts the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
