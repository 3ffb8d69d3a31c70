// Reads the pixel size of a PNG, JPEG or BMP image from its header, without decoding pixels.
// Separate from FileUtils so that it can be fed bytes directly (tests, fuzzing).
#pragma once

#include <istream>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine::internal {

struct ImageHeader {
    std::optional<Size> size;  // set when the header was read
    std::string problem;       // set when the file starts like a known format but its header is broken
};

// Reads from the current position of `in` (the start of the file).
// Neither field set: the data is not one of the formats we know.
ImageHeader readImageHeader(std::istream& in);

}  // namespace engine::internal
