/*
 * Decodes the whole image into a temporary, drops the pixels and passes on decodeImage's error
 * text.
 */
#include "engine/render/ImageCheck.h"

#include "engine/render/internal/RasterImage.h"

namespace engine {

std::string imageDecodeProblem(const std::string& path) {
    render_internal::RasterImage image;
    std::string error;
    if (!render_internal::decodeImage(path, image, error)) return error;
    return {};
}

}  // namespace engine
