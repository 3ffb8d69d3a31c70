// Feeds arbitrary bytes to the layout reader as a layout file: it must report a content error (naming the
// file, with a message) or build a template, never crash, hang or leak. A template that parses is also
// instantiated and its timeline played on the nodes for a few steps (looping, so the last-frame path runs
// too). Seed corpus: tests/fixtures/layouts (copy the .layout files into a corpus folder).
#include "FuzzQuiet.h"
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/Log.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Node.h"
#include "engine/fx/ShaderProgram.h"
#include "engine/layout/Timeline.h"
#include "engine/layout/internal/LayoutBuilder.h"
#include "engine/layout/internal/LayoutParser.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace {
constexpr int kSteps = 8;
constexpr float kStepSeconds = 0.25f;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::ContentError error;
    auto layout = engine::internal::parseLayout("fuzz.layout", bytes, error);
    if (!layout && (error.file != "fuzz.layout" || error.message.empty() || error.line < 0))
        __builtin_trap();  // a failure nobody could act on
    if (layout) {
        std::shared_ptr<engine::Node> root = engine::internal::buildNodes(*layout);
        auto timeline = engine::Timeline::create(layout->timeline);
        timeline->startWithTarget(root.get());
        timeline->gotoFrameAndPlay(0, true);
        for (int i = 0; i < kSteps; ++i) timeline->step(kStepSeconds);
        timeline->stop();
    }
    // Image, font and shader names and sizes in the input are arbitrary: keep the caches from growing with
    // every run.
    engine::TextureCache::instance().clear();
    engine::ShaderCache::instance().clear();
    engine::FileUtils::instance().clearCaches();
    engine::FontService::instance().clear();
    return 0;
}
