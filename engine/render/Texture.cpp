#include "engine/render/Texture.h"

#include "engine/app/Log.h"
#include "engine/app/ProcessState.h"
#include "engine/assets/FileUtils.h"

namespace engine {

TextureCache& TextureCache::instance() {
    return ProcessState::get<TextureCache>([] { return new TextureCache(); });
}

namespace {
// Ids are unique for the life of the process, across clear() and across a fresh cache after
// ProcessState::reset(), so that a renderer's GPU copy keyed by an old id is never mistaken for a new
// texture.
uint32_t nextTextureId() {
    static uint32_t next = 1;
    return next++;
}
}  // namespace

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    if (missing_.count(name)) return nullptr;

    FileUtils& files = FileUtils::instance();
    std::string fullPath = name.empty() ? std::string() : files.fullPathForFilename(name);
    std::optional<Size> size = fullPath.empty() ? std::nullopt : files.imageSize(name);
    if (!size) {
        missing_[name] = true;
        if (fullPath.empty())
            log("TextureCache: image \"%s\" is not in any search path", name.c_str());
        else
            log("TextureCache: %s is not an image we can read (PNG, JPEG or BMP)", fullPath.c_str());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(name, std::move(fullPath), *size, nextTextureId());
    byName_.emplace(name, texture);
    return texture;
}

void TextureCache::clear() {
    byName_.clear();
    missing_.clear();
}

}  // namespace engine
