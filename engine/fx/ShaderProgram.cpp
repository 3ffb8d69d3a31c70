/*
 * Loads pairs of GLSL sources into programs that carry their own id, and shares them by name.
 * createFromFiles only reads and checks the text; it does not put the result in the cache, so its
 * caller passes it to ShaderCache::add before get can find it. Programs are shared, so clearing
 * the cache leaves alive those that other owners still hold.
 */
#include "engine/fx/ShaderProgram.h"

#include <atomic>

#include "engine/app/Log.h"
#include "engine/app/ProcessState.h"
#include "engine/assets/FileUtils.h"

namespace engine {
namespace {
// Process-wide, so that two programs never share an id even when made by different caches or threads;
// the GL renderer keys its compiled programs by it.
std::atomic<uint32_t> nextProgramId{1};

bool readSource(const std::string& file, const char* role, std::string& source) {
    bool found = false;
    source = FileUtils::instance().readText(file, &found);
    if (!found) {
        log("ShaderProgram: %s shader \"%s\" is not in any search path", role, file.c_str());
        return false;
    }
    // Blank text counts as empty, so a file of spaces and newlines fails here.
    if (source.find_first_not_of(" \t\r\n") == std::string::npos) {
        log("ShaderProgram: %s shader \"%s\" is empty", role, file.c_str());
        return false;
    }
    return true;
}
}  // namespace

ShaderProgram::ShaderProgram(std::string vertexSource, std::string fragmentSource)
    : vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)),
      id_(nextProgramId++) {}

std::shared_ptr<ShaderProgram> ShaderProgram::createFromFiles(const std::string& vertexFile,
                                                              const std::string& fragmentFile) {
    std::string vertex, fragment;
    // A failed vertex read skips the fragment file, so one call logs at most one bad source.
    if (!readSource(vertexFile, "vertex", vertex) || !readSource(fragmentFile, "fragment", fragment))
        return nullptr;
    return std::make_shared<ShaderProgram>(std::move(vertex), std::move(fragment));
}

ShaderCache& ShaderCache::instance() {
    return ProcessState::get<ShaderCache>([] { return new ShaderCache(); });
}

void ShaderCache::add(const std::string& name, std::shared_ptr<ShaderProgram> program) {
    if (!program) {
        log("ShaderCache: refusing to cache a null program under \"%s\"", name.c_str());
        return;
    }
    // An existing name is overwritten; holders of the old program keep it.
    programs_[name] = std::move(program);
}

std::shared_ptr<ShaderProgram> ShaderCache::get(const std::string& name) const {
    auto it = programs_.find(name);
    return it == programs_.end() ? nullptr : it->second;
}

void ShaderCache::clear() {
    programs_.clear();
}

}  // namespace engine
