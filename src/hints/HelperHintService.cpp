/*
 * Sets the glow shader on a node, building the program on first use and reusing the cached one
 * afterwards.
 */
#include "hints/HelperHintService.h"

#include "engine/core/Node.h"
#include "engine/fx/ShaderProgram.h"

namespace {
constexpr float kGlowGTime = 1.0f;
constexpr float kGlowCTime = 0.5f;
}  // namespace

void HelperHintService::wrap(engine::Node* sprite) {
    if (!sprite) return;
    engine::ShaderCache& cache = engine::ShaderCache::instance();
    std::shared_ptr<engine::ShaderProgram> program = cache.get(kProgramName);
    if (!program) {
        program = engine::ShaderProgram::createFromFiles(kVertexShader, kFragmentShader);
        // A failed build is not cached, so the next call tries again.
        if (!program) return;
        cache.add(kProgramName, program);
    }
    // A new state per call over the shared program keeps these uniforms to this node.
    auto state = std::make_shared<engine::ProgramState>(program);
    state->setUniformFloat("u_gtime", kGlowGTime);
    state->setUniformFloat("u_ctime", kGlowCTime);
    sprite->setProgramState(state);
}
