// Turns the bytes of a layout file into its template (see LayoutTemplate.h) in one pass over them
// (XmlScan.h), checking everything that can be checked without the game's assets: the XML itself, element and
// attribute names, every value. The first problem in the file's order is the one reported. Images and shaders
// are not looked up here; the reader does that when it instantiates or checks a layout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/ContentError.h"
#include "engine/layout/internal/LayoutTemplate.h"

namespace engine::internal {

// Elements may nest this deep, <layout> included. The parser recurses once per level, so deeper files are
// refused at the first element too deep rather than let a hostile file exhaust the stack.
constexpr int kMaxLayoutDepth = 100;
// The largest layout file read: the demo's largest is a few kilobytes.
constexpr std::uintmax_t kMaxLayoutBytes = 8u << 20;

// Parses the layout in `bytes`, which the template keeps (for the lines of later messages). `file` is the
// asset name used in errors. Null on failure, with `error` filled.
std::shared_ptr<LayoutTemplate> parseLayout(const std::string& file, std::string bytes, ContentError& error);

// Reads the file at `fullPath` (the asset `assetName`, which already carries the ".layout" extension) and
// parses it. Null on failure (unreadable file, bad content), with `error` filled.
std::shared_ptr<LayoutTemplate> loadLayout(const std::string& assetName, const std::string& fullPath,
                                           ContentError& error);

}  // namespace engine::internal
