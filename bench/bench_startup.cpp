// From nothing to the first menu frame drawn, against the floor: a bare SDL window with a GL context and one
// cleared frame, on the same machine (offscreen here, through Mesa's software rasteriser). The difference is
// what the game itself costs at start-up: reading the content, building the menu, decoding what it shows.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "engine/app/View.h"
#include "engine/core/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/testing/Harness.h"

namespace {

void BM_BareGLWindowFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 960, 640, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) {
            state.SkipWithError("no GL context");
            if (window) SDL_DestroyWindow(window);
            return;
        }
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}
BENCHMARK(BM_BareGLWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GameToFirstMenuFrame(benchmark::State& state) {
    const std::string res = std::string(DREAD_SOURCE_DIR) + "/res";
    int uploads = 0;
    for (auto _ : state) {
        engine::testing::HarnessOptions options;
        options.contentDir = res;
        options.frameSize = {960.f, 640.f};
        options.quiet = true;
        engine::testing::Harness harness(options);
        std::shared_ptr<engine::GLView> view;
        engine::View::setFactory([&view](const std::string&, engine::Rect) -> std::shared_ptr<engine::View> {
            view = engine::GLView::createOffscreen(960, 640);
            return view;
        });
        GameApplication app(res);
        if (!harness.launch(app) || !view) {
            state.SkipWithError("the game did not start (no GL context?)");
            return;
        }
        harness.step();
        glFinish();
        uploads = view->glRenderer().lastFrameStats().textureUploads;
    }
    state.counters["images_decoded"] = uploads;
}
BENCHMARK(BM_GameToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
