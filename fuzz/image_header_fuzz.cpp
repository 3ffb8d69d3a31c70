// The image-header reader behind FileUtils::imageSize (PNG, JPEG, BMP): the size of every picture the
// layouts and the inventory place, read without decoding.
#include "FuzzQuiet.h"

#include <cstdlib>
#include <sstream>

#include "engine/assets/internal/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    engine::internal::ImageHeader header = engine::internal::readImageHeader(in);
    if (header.size && !header.problem.empty()) std::abort();
    if (header.size && (header.size->width <= 0 || header.size->height <= 0)) std::abort();
    return 0;
}
