// Images as the scene graph sees them: a path and a pixel size, read from the file header without decoding.
// The renderer decodes and uploads pixels on first draw and keys its GPU copy by Texture::id().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

class Texture {
public:
    Texture(std::string name, std::string fullPath, Size pixelSize, uint32_t id)
        : name_(std::move(name)), fullPath_(std::move(fullPath)), size_(pixelSize), id_(id) {}

    const std::string& name() const { return name_; }          // asset name as content wrote it
    const std::string& fullPath() const { return fullPath_; }  // resolved through the search paths
    Size size() const { return size_; }                         // pixels; one pixel is one design unit
    uint32_t id() const { return id_; }

private:
    std::string name_;
    std::string fullPath_;
    Size size_;
    uint32_t id_;
};

// One Texture per asset name for the life of the cache. A name that no search path holds (or that is not
// an image) gives null, logged once per name.
class TextureCache {
public:
    static TextureCache& instance();

    std::shared_ptr<Texture> get(const std::string& name);
    void clear();

private:
    std::unordered_map<std::string, std::shared_ptr<Texture>> byName_;
    std::unordered_map<std::string, bool> missing_;
};

}  // namespace engine
