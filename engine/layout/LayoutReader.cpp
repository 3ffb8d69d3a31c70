/*
 * Turns a layout path into a parsed template, kept in a cache, and builds nodes, timelines or
 * content reports from it. The path is completed with the extension, resolved through the search
 * paths and looked up in the cache, and the file is parsed only on a miss. The building and
 * listing calls go through templateFor, which also delivers the error; check() calls findTemplate
 * directly because it returns the problem itself. Templates are const and held by shared pointers,
 * so one in use outlives its removal from the cache.
 */
#include "engine/layout/LayoutReader.h"
#include "engine/app/ProcessState.h"

#include <unordered_map>

#include "engine/app/Log.h"
#include "engine/assets/FileUtils.h"
#include "engine/layout/Timeline.h"
#include "engine/layout/internal/LayoutBuilder.h"
#include "engine/layout/internal/LayoutParser.h"

namespace engine {
namespace {

using internal::Attr;
using internal::LayoutTemplate;
using internal::NodeTemplate;

using TemplatePtr = std::shared_ptr<const LayoutTemplate>;

// Keyed by the full path the asset resolved to, so that a change of search paths cannot hand out another
// folder's layout of the same name.
std::unordered_map<std::string, TemplatePtr>& templateCache() {
    struct TemplateCache {
        std::unordered_map<std::string, TemplatePtr> templates;
    };
    return ProcessState::get<TemplateCache>().templates;
}

void report(ContentError* out, ContentError error) {
    if (out)
        *out = std::move(error);
    else
        log("%s", error.toString().c_str());
}

// Fills error itself when the name resolves to no file, and hands it to loadLayout for problems in
// the file.
TemplatePtr findTemplate(const std::string& layoutPath, ContentError& error) {
    const std::string name = LayoutReader::assetName(layoutPath);
    const std::string fullPath = FileUtils::instance().fullPathForFilename(name);
    if (fullPath.empty()) {
        error = ContentError{name, 0, "layout file not found in the asset search paths"};
        return nullptr;
    }
    auto& cache = templateCache();
    if (auto it = cache.find(fullPath); it != cache.end()) return it->second;
    TemplatePtr parsed = internal::loadLayout(name, fullPath, error);
    // Only a successful parse is kept, so a file that failed is read again at the next request,
    // without clearCache().
    if (parsed) cache.emplace(fullPath, parsed);
    return parsed;
}

// Collects the problem in a local first, because error may be null; report() then stores or logs
// it.
TemplatePtr templateFor(const std::string& layoutPath, ContentError* error) {
    ContentError problem;
    TemplatePtr t = findTemplate(layoutPath, problem);
    if (!t) report(error, std::move(problem));
    return t;
}

// The first image or shader file that the layout's nodes or timeline name and no search path holds.
std::optional<ContentError> firstMissingAsset(const LayoutTemplate& t) {
    FileUtils& files = FileUtils::instance();
    const auto missing = [&](std::string_view name) {
        // An empty name means that no image was asked for, so it does not count as missing.
        return !name.empty() && !files.imageSize(std::string(name)).has_value();
    };
    for (const NodeTemplate& n : t.nodes) {
        for (Attr a : {Attr::Image, Attr::Normal, Attr::Pressed, Attr::Disabled}) {
            if (n.hasAttr(a) && missing(t.string(n, a)))
                return ContentError{t.file, t.lineAt(n.offset),
                                    "image \"" + std::string(t.string(n, a)) +
                                        "\" not found (or not a PNG, JPEG or BMP image)"};
        }
        if (n.hasAttr(Attr::Shader)) {
            const std::string_view shader = t.string(n, Attr::Shader);
            const std::string file = internal::missingShaderFile(shader);
            if (!file.empty())
                return ContentError{t.file, t.lineAt(n.offset),
                                    "shader \"" + std::string(shader) + "\" not found (no file " + file +
                                        " in the asset search paths)"};
        }
    }
    // Runs after the nodes, so a node's problem is returned before a timeline's. Keys with no
    // image name pass, as missing() is false for them.
    for (const auto& track : t.timeline->tracks)
        for (const auto& key : track.keys)
            if (missing(key.image))
                return ContentError{t.file, t.lineAt(key.offset),
                                    "timeline image \"" + key.image + "\" (track of node \"" +
                                        track.nodePath + "\", frame " + std::to_string(key.frame) +
                                        ") not found"};
    return std::nullopt;
}

// Walks the children of one node in the flat node array, where subtree counts a node and all its
// descendants. For a root with subtree 4 whose first child has subtree 2, end is 4 and i takes 1
// and 3, stepping over the grandchild at 2, which the recursive call visits. A subtree of 0 would
// keep the loop from advancing.
void collectNames(const LayoutTemplate& t, size_t index, const std::string& prefix,
                  std::vector<std::string>& out) {
    const size_t end = index + t.nodes[index].subtree;
    for (size_t i = index + 1; i < end; i += t.nodes[i].subtree) {
        const NodeTemplate& child = t.nodes[i];
        const std::string_view name = child.hasAttr(Attr::Name) ? t.string(child, Attr::Name) : "";
        // Skipping here also skips everything below the unnamed node.
        if (name.empty()) continue;
        std::string path = prefix.empty() ? std::string(name) : prefix + "." + std::string(name);
        out.push_back(path);
        collectNames(t, i, path, out);
    }
}

}  // namespace

std::string LayoutReader::assetName(const std::string& layoutPath) {
    const std::string_view ext(kExtension);
    // The size test comes first because the subtraction would wrap around for a shorter path. The
    // comparison is case-sensitive.
    if (layoutPath.size() >= ext.size() &&
        layoutPath.compare(layoutPath.size() - ext.size(), ext.size(), ext) == 0)
        return layoutPath;
    return layoutPath + kExtension;
}

std::shared_ptr<Node> LayoutReader::createNode(const std::string& layoutPath, ContentError* error) {
    TemplatePtr t = templateFor(layoutPath, error);
    if (!t) return nullptr;
    return internal::buildNodes(*t);
}

std::shared_ptr<Timeline> LayoutReader::createTimeline(const std::string& layoutPath, ContentError* error) {
    TemplatePtr t = templateFor(layoutPath, error);
    if (!t) return nullptr;
    // The timeline shares the template's track data, so clearCache() does not disturb it.
    return Timeline::create(t->timeline);
}

bool LayoutReader::preload(const std::string& layoutPath, ContentError* error) {
    return templateFor(layoutPath, error) != nullptr;
}

std::optional<ContentError> LayoutReader::check(const std::string& layoutPath) {
    ContentError problem;
    TemplatePtr t = findTemplate(layoutPath, problem);
    if (!t) return problem;
    return firstMissingAsset(*t);
}

std::vector<std::string> LayoutReader::nodeNames(const std::string& layoutPath, ContentError* error) {
    std::vector<std::string> names;
    TemplatePtr t = templateFor(layoutPath, error);
    if (t) collectNames(*t, 0, std::string(), names);
    return names;
}

std::vector<LayoutReader::NamedFile> LayoutReader::fontsAndShaders(const std::string& layoutPath,
                                                                   ContentError* error) {
    std::vector<NamedFile> files;
    TemplatePtr t = templateFor(layoutPath, error);
    if (!t) return files;
    // A font or shader named by two nodes is listed twice, each time with its node's line; within
    // one node the font comes first.
    for (const NodeTemplate& n : t->nodes) {
        const int line = t->lineAt(n.offset);
        if (n.hasAttr(Attr::Font) && !t->string(n, Attr::Font).empty())
            files.push_back({NamedFile::Kind::Font, std::string(t->string(n, Attr::Font)), line});
        if (n.hasAttr(Attr::Shader) && !t->string(n, Attr::Shader).empty())
            files.push_back({NamedFile::Kind::Shader, std::string(t->string(n, Attr::Shader)), line});
    }
    return files;
}

void LayoutReader::clearCache() {
    templateCache().clear();
}

}  // namespace engine
