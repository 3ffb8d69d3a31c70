// Whether a picture can be shown: the file is decoded in full, as the texture cache does before it draws
// it, so that a file whose header is intact and whose pixels are cut short is found before a player meets
// it.
#pragma once

#include <string>

namespace engine {

// Empty when the image file at path (a full path) decodes; otherwise why not.
std::string imageDecodeProblem(const std::string& path);

}  // namespace engine
