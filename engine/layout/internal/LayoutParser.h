// Turns the bytes of a layout file into its template (see LayoutTemplate.h), checking everything that can be
// checked without the game's assets: the XML itself, element and attribute names, every value. Images are
// not looked up here; the reader does that when it instantiates or checks a layout.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/ContentError.h"
#include "engine/layout/internal/LayoutTemplate.h"

namespace engine::internal {

// Elements may nest this deep, <layout> included. The XML parser recurses once per level, so the reader
// refuses deeper files before parsing them rather than let a hostile file exhaust the stack.
constexpr int kMaxLayoutDepth = 100;

// Parses a layout held in `bytes` (which must stay alive and unchanged during the call; it is not modified).
// `file` is the asset name used in errors. Null on failure, with `error` filled.
std::shared_ptr<LayoutTemplate> parseLayout(const std::string& file, const std::string& bytes,
                                            ContentError& error);

// Reads the file at `fullPath` (the asset `assetName`, which already carries the ".layout" extension) and
// parses it. Null on failure (unreadable file, bad content), with `error` filled.
std::shared_ptr<LayoutTemplate> loadLayout(const std::string& assetName, const std::string& fullPath,
                                           ContentError& error);

// Same, looking the asset up through the search paths first (a missing file is an error).
std::shared_ptr<LayoutTemplate> loadLayout(const std::string& assetName, ContentError& error);

}  // namespace engine::internal
