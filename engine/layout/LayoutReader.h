// Builds node trees and timelines from layout files, our own XML format (docs/layout-format.md).
//
// A layout path names an asset under the search paths: "menu/MainScene" is the file "menu/MainScene.layout";
// a path that already ends in ".layout" is used as it is. Node names inside a layout are the contract with
// game code, which finds nodes by dotted paths (findNodeByPath in NodePath.h).
//
// Each file is parsed once and its template kept, keyed by the file it resolved to; building the same layout
// again only creates nodes. clearCache() forgets every template (after search paths or files change).
//
// Failures: createNode and createTimeline return null when the file is missing or malformed. With an error
// pointer they fill it (the asset name, the line when known, what is wrong) and log nothing; without one
// they log the error. An image that cannot be found is not a failure: its node is built without the image
// (size zero unless the layout gives one) and the problem is logged once per element; check() reports it.
// A node may name a shader program (a pair of files, compiled once and kept in ShaderCache under the name
// the layout gives) with float uniforms; a program whose files are missing is logged the same way and the
// node draws with the default program.
// Single-threaded, like the rest of the engine.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

namespace engine {

class Node;
class Timeline;

class LayoutReader {
public:
    // The extension every layout file carries.
    static constexpr const char* kExtension = ".layout";

    // The asset name a layout path stands for ("menu/MainScene" -> "menu/MainScene.layout").
    static std::string assetName(const std::string& layoutPath);

    // A new node tree built from the layout, not yet in any scene.
    static std::shared_ptr<Node> createNode(const std::string& layoutPath, ContentError* error = nullptr);

    // A new timeline over the layout's tracks, not yet running on any node. A layout without a <timeline>
    // gives an empty one (no tracks, duration 0: a play reaches its last frame at the first step).
    static std::shared_ptr<Timeline> createTimeline(const std::string& layoutPath,
                                                    ContentError* error = nullptr);

    // Parses the layout into the cache ahead of its first use. False on failure, as createNode.
    static bool preload(const std::string& layoutPath, ContentError* error = nullptr);

    // Validates a layout for content checks: the file exists and parses, every image that its nodes and
    // timeline name exists, and so do both files of every shader program its nodes name. The first problem
    // found, or nothing.
    static std::optional<ContentError> check(const std::string& layoutPath);

    // The dotted path of every named node that a path from the layout's root can reach ("hud",
    // "hud.hint"), in document order; the root itself is not listed. A named node below an unnamed one has
    // no such path and is left out. Empty on failure, as createNode.
    static std::vector<std::string> nodeNames(const std::string& layoutPath, ContentError* error = nullptr);

    // A file that a node of the layout names besides its pictures: a font, or a shader program (the pair
    // "<name>.vert" and "<name>.frag"), with the line of the node that names it.
    struct NamedFile {
        enum class Kind { Font, Shader };
        Kind kind;
        std::string name;
        int line = 0;
    };
    // Every font and shader program the layout's nodes name, in document order. Empty on failure, as
    // createNode.
    static std::vector<NamedFile> fontsAndShaders(const std::string& layoutPath,
                                                  ContentError* error = nullptr);

    static void clearCache();
};

}  // namespace engine
