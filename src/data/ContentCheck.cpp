#include "data/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>

#include "app/Helper.h"
#include "app/Translator.h"
#include "cutscenes/AnimationScene.h"
#include "data/XmlContentFile.h"
#include "engine/app/Log.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/SoundCheck.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/Font.h"
#include "engine/render/FontCheck.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageCheck.h"
#include "hidden_object/CInterfaceEqualSprite.h"
#include "hints/FieldInitializatorStrategyAskMainScene.h"
#include "hints/FieldInitializatorStrategyAskScene.h"
#include "hints/HelperHintService.h"
#include "inventory/ToolServiceImpl.h"
#include "location/GameScene.h"
#include "location/GameSession.h"
#include "location/LocationDesc.h"
#include "location/ZoomZone.h"
#include "navigation/GameServiceImpl.h"
#include "platform/StoreLinks.h"
#include "puzzles/PoolStrategyZoomZone.h"
#include "save/SaveNotice.h"
#include "scenes/EndSceneFrame.h"
#include "scenes/GameMenus.h"
#include "scenes/MenuScene.h"

namespace {

// Layouts (and the images they name) are read through the engine's search paths: while a folder is
// checked, that folder is the only one. The layout cache is keyed by resolved file, so nothing read from
// another folder is handed out; it is emptied afterwards all the same.
class SearchPathsForCheck {
public:
    explicit SearchPathsForCheck(const ContentSource& source) {
        if (source.folder().empty()) return;
        active_ = true;
        saved_ = engine::FileUtils::instance().searchPaths();
        engine::FileUtils::instance().setSearchPaths({source.folder()});
    }
    ~SearchPathsForCheck() {
        if (!active_) return;
        engine::FileUtils::instance().setSearchPaths(saved_);
        engine::LayoutReader::clearCache();
    }
    SearchPathsForCheck(const SearchPathsForCheck&) = delete;
    SearchPathsForCheck& operator=(const SearchPathsForCheck&) = delete;

private:
    bool active_ = false;
    std::vector<std::string> saved_;
};

template <class F>
void forEachReference(const ContentPack& pack, ContentReferenceKind kind, F&& fn) {
    for (const ContentReference& reference : pack.references) {
        if (reference.kind == kind) fn(reference);
    }
}

constexpr const char* kLanguages[] = {"en", "ru"};

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

void report(std::vector<engine::ContentError>& errors, const ContentReference& at, std::string message) {
    errors.push_back({at.file, at.line, std::move(message)});
}

// Room pictures, zoom-zone windows, room timelines and cutscenes all name layout files. A missing one is
// reported where it is named; a broken one (malformed, or naming a missing image) once, at its own line.
void layoutsExist(const ContentPack& pack, std::vector<engine::ContentError>& errors) {
    std::set<std::string> checked;
    forEachReference(pack, ContentReferenceKind::Layout, [&](const ContentReference& reference) {
        const std::string file = engine::LayoutReader::assetName(reference.target);
        if (!pack.source.exists(file)) {
            report(errors, reference,
                   "layout \"" + reference.target + "\" does not exist (no file " + file + ")");
            return;
        }
        if (!checked.insert(reference.target).second || pack.source.isInMemory()) return;
        if (std::optional<engine::ContentError> problem = engine::LayoutReader::check(reference.target)) {
            errors.push_back(std::move(*problem));
        }
    });
}

// The menus the game opens by name when the pack has them: the pause menu, the settings, the New Game
// question.
constexpr const char* kMenusOfTheGame[] = {GameMenus::kPauseLayout, GameMenus::kSettingsLayout,
                                           GameMenus::kNewGameQuestionLayout};

// The layouts code opens are read like any other: a broken HUD would leave the player in a room without a
// menu, a back button or the inventory.
void layoutsOfTheGameRead(const ContentPack& pack, std::vector<engine::ContentError>& errors) {
    if (pack.source.isInMemory()) return;
    for (const std::string& layout : layoutsOfTheGame()) {
        const std::string file = engine::LayoutReader::assetName(layout);
        if (std::string problem = pack.source.problemWith(file); !problem.empty()) {
            errors.push_back({file, 0, problem + ": the game opens the layout \"" + layout + "\" by name"});
            continue;
        }
        if (std::optional<engine::ContentError> broken = engine::LayoutReader::check(layout))
            errors.push_back(std::move(*broken));
    }
    // A pack may leave the menus out (the game then goes without them), but one that is there must read.
    for (const char* menu : kMenusOfTheGame) {
        if (pack.source.problemWith(engine::LayoutReader::assetName(menu)) == "file is missing") continue;
        if (std::optional<engine::ContentError> broken = engine::LayoutReader::check(menu))
            errors.push_back(std::move(*broken));
    }
}

// The settings file is optional; when it is there it is read like the game reads it.
void settingsRead(const ContentPack& pack, std::vector<engine::ContentError>& errors) {
    if (!pack.source.exists(StoreLinks::kSettingsFile) &&
        pack.source.problemWith(StoreLinks::kSettingsFile) == "file is missing") {
        return;
    }
    std::string storeUrl, webUrl;
    StoreLinks::readSettings(pack.source, storeUrl, webUrl, errors);
}

// Items, hidden objects, shown-after-search nodes, map exits and scenario targets name nodes of their room's
// layout by dotted path from its root.
void nodesExistInLayouts(const ContentPack& pack, std::vector<engine::ContentError>& errors) {
    if (pack.source.isInMemory()) return;  // layouts are read through the engine's search paths
    std::map<std::string, std::optional<std::set<std::string>>> namesByLayout;
    const auto namesOf = [&](const std::string& layout) -> const std::optional<std::set<std::string>>& {
        auto it = namesByLayout.find(layout);
        if (it != namesByLayout.end()) return it->second;
        std::optional<std::set<std::string>> names;
        engine::ContentError problem;
        if (pack.source.exists(engine::LayoutReader::assetName(layout))) {
            std::vector<std::string> list = engine::LayoutReader::nodeNames(layout, &problem);
            if (problem.message.empty()) names.emplace(list.begin(), list.end());
        }
        return namesByLayout.emplace(layout, std::move(names))
            .first->second;  // a broken layout is reported elsewhere
    };
    std::map<std::string, std::string> layoutOfRoom;
    for (const LocationData& location : pack.data.getAllLocationData())
        layoutOfRoom[location.id] = location.path;

    for (const ContentReference& reference : pack.references) {
        std::string layout;
        if (reference.kind == ContentReferenceKind::NodeInLayout) {
            layout = reference.scope;
        } else if (reference.kind == ContentReferenceKind::NodeInWindowOrRoom) {
            // A step's path may change the window, the room or both: it is wrong only when neither has it.
            const size_t newline = reference.scope.find('\n');
            if (newline == std::string::npos) continue;
            const std::string window = reference.scope.substr(0, newline);
            const std::string room = reference.scope.substr(newline + 1);
            const auto has = [&](const std::string& l) {
                if (l.empty()) return false;
                const std::optional<std::set<std::string>>& names = namesOf(l);
                return !names || names->count(reference.target) != 0;  // a broken layout: reported elsewhere
            };
            if (has(window) || has(room)) continue;
            if (window.empty()) {  // a zone with no window changes the room only
                report(errors, reference,
                       "node \"" + reference.target + "\" is not in the room \"" + room + "\"");
                continue;
            }
            report(errors, reference,
                   "node \"" + reference.target + "\" is neither in the window \"" + window +
                       "\" nor in the room \"" + room + "\"");
            continue;
        } else if (reference.kind == ContentReferenceKind::SearchObject) {
            layout = reference.scope;
            // The search lays its hit button beside the object's node: it must be a child of the root.
            if (reference.target.find('.') != std::string::npos) {
                report(errors, reference,
                       "hidden object \"" + reference.target + "\" must be a direct child of the root of layout \"" +
                           layout + "\"");
                continue;
            }
        } else if (reference.kind == ContentReferenceKind::NodeInRoom) {
            auto room = layoutOfRoom.find(reference.scope);
            if (room == layoutOfRoom.end()) continue;  // an undeclared room is reported by its own pass
            layout = room->second;
        } else {
            continue;
        }
        if (layout.empty()) continue;
        const std::optional<std::set<std::string>>& names = namesOf(layout);
        if (!names || names->count(reference.target)) continue;
        report(errors, reference, "node \"" + reference.target + "\" is not in layout \"" + layout + "\"");
    }
}

// A reference into a file that failed to read is not judged: the file's own error says what to mend, and
// whatever it declares after the fault would only be reported again as missing.
bool anyFailed(const ContentPack& pack, const std::vector<std::string>& files) {
    for (const engine::ContentError& e : pack.data.contentErrors())
        for (const std::string& file : files)
            if (!e.warning && e.file == file) return true;
    return false;
}

// Zones are declared by the room index's location files: a failure in the index or in any of them.
bool anyLocationFileFailed(const ContentPack& pack) {
    for (const engine::ContentError& e : pack.data.contentErrors())
        if (!e.warning && e.file != DataGame::kToolsFile && e.file != DataGame::kAnimationsFile &&
            e.file != DataGame::kMapFile && e.file != DataGame::kScenarioFile)
            return true;
    return false;
}

// Pictures must decode in full (a tool whose picture does not is invisible in the bag), and so must sounds
// and music (the mixer would play silence, or stop half way).
void picturesAndSoundsDecode(const ContentPack& pack, std::vector<engine::ContentError>& errors) {
    std::optional<engine::SoundCheck> sounds;  // the mixer is opened for the first sound
    std::map<std::string, std::string> problems;
    const auto problemOf = [&](const std::string& file, bool image) -> const std::string& {
        auto it = problems.find(file);
        if (it != problems.end()) return it->second;
        std::string problem = pack.source.problemWith(file);
        const std::string path = pack.source.folder() + "/" + file;
        if (problem.empty() && image) {
            problem = engine::imageDecodeProblem(path);
            if (!problem.empty()) problem = "does not decode (" + problem.substr(0, 200) + ")";
        } else if (problem.empty()) {
            if (!sounds) {
                sounds.emplace();
                if (!sounds->unavailable().empty())
                    pack.notes.push_back("sounds were not decoded, only found: " + sounds->unavailable());
            }
            problem = sounds->problemWith(path);
        }
        return problems.emplace(file, std::move(problem)).first->second;
    };
    if (pack.source.isInMemory()) return;  // nothing to decode from
    for (const ContentReference& reference : pack.references) {
        const bool image = reference.kind == ContentReferenceKind::Image;
        if (!image && reference.kind != ContentReferenceKind::Sound) continue;
        const std::string& problem = problemOf(reference.target, image);
        if (problem.empty()) continue;
        report(errors, reference,
               std::string(image ? "picture \"" : "sound \"") + reference.target + "\": " + problem);
    }
    std::vector<std::string> absent;
    for (const std::string& sound : soundsOfTheGame()) {
        if (!pack.source.exists(sound)) {
            absent.push_back(sound);
            continue;
        }
        if (const std::string& problem = problemOf(sound, false); !problem.empty())
            errors.push_back({sound, 0, "sound the game plays: " + problem});
    }
    if (!absent.empty())
        pack.notes.push_back("sounds the game plays are not in the pack (silence): " + joined(absent));
}

// Every layout that something names or that the game opens (the menus it opens when they are there), once
// each.
std::vector<std::string> layoutsRead(const ContentPack& pack) {
    std::vector<std::string> layouts = layoutsOfTheGame();
    for (const char* menu : kMenusOfTheGame)
        if (pack.source.exists(engine::LayoutReader::assetName(menu))) layouts.push_back(menu);
    std::set<std::string> seen(layouts.begin(), layouts.end());
    forEachReference(pack, ContentReferenceKind::Layout, [&](const ContentReference& reference) {
        if (!reference.target.empty() && seen.insert(reference.target).second)
            layouts.push_back(reference.target);
    });
    return layouts;
}

// Where a font or a shader program is first named: a layout's line, or the game's code (file empty).
struct NamedAt {
    std::string file;
    int line = 0;
};

// Fonts and shader programs of the layouts, each with the place that names it first, in a stable order.
std::vector<std::pair<std::string, NamedAt>> namedByLayouts(const ContentPack& pack,
                                                            engine::LayoutReader::NamedFile::Kind kind) {
    std::vector<std::pair<std::string, NamedAt>> named;
    std::set<std::string> seen;
    for (const std::string& layout : layoutsRead(pack)) {
        if (!pack.source.exists(engine::LayoutReader::assetName(layout))) continue;  // reported elsewhere
        engine::ContentError broken;
        for (const engine::LayoutReader::NamedFile& file :
             engine::LayoutReader::fontsAndShaders(layout, &broken))
            if (file.kind == kind && seen.insert(file.name).second)
                named.push_back({file.name, {engine::LayoutReader::assetName(layout), file.line}});
    }
    return named;
}

// One character of a UTF-8 text and where the next begins; the word lists are checked as valid UTF-8
// before this reads them.
char32_t nextCodePoint(const std::string& text, size_t& at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const int length = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    char32_t code = length == 1 ? c : c & (0x3f >> (length - 1));
    for (int i = 1; i < length && at + static_cast<size_t>(i) < text.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[at + static_cast<size_t>(i)]) & 0x3f);
    at += static_cast<size_t>(length);
    return code;
}

std::string codePointName(char32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

// Every font that layouts and the game's code name opens as a font and has a glyph for every character of
// every word list's texts (any text may be drawn in any of them: the menus, the HUD and the notices each
// use their own). A missing glyph is reported once per font and character, at the first word that needs it.
void fontsDrawEveryText(const ContentPack& pack, std::vector<engine::ContentError>& errors) {
    if (pack.source.isInMemory()) return;
    std::vector<std::pair<std::string, NamedAt>> fonts =
        namedByLayouts(pack, engine::LayoutReader::NamedFile::Kind::Font);
    std::vector<std::string> absent;
    for (const std::string& font : fontsOfTheGame()) {
        if (std::any_of(fonts.begin(), fonts.end(), [&](const auto& f) { return f.first == font; })) continue;
        if (pack.source.exists(font))
            fonts.push_back({font, {}});
        else
            absent.push_back(font);
    }
    if (!absent.empty())
        pack.notes.push_back(
            "fonts the game draws with are not in the pack (the engine falls back to its default font): " +
            joined(absent));

    struct OpenFont {
        std::string name;
        std::unique_ptr<engine::FontCheck> font;
    };
    std::vector<OpenFont> opened;
    for (const auto& [font, at] : fonts) {
        if (std::string problem = pack.source.problemWith(font); !problem.empty()) {
            errors.push_back(
                {at.file.empty() ? font : at.file, at.line, "font \"" + font + "\": " + problem});
            continue;
        }
        std::string problem;
        std::unique_ptr<engine::FontCheck> check =
            engine::FontCheck::open(pack.source.folder() + "/" + font, problem);
        if (!check) {
            errors.push_back({at.file.empty() ? font : at.file, at.line, "font \"" + font + "\" " + problem});
            continue;
        }
        opened.push_back({font, std::move(check)});
    }
    if (opened.empty()) return;

    for (const char* language : kLanguages) {
        const std::string name = std::string(Translator::kFolder) + language + ".xml";
        std::vector<engine::ContentError> ignored;  // the word lists' own faults are reported by their pass
        XmlContentFile file(pack.source, name, ignored);
        const XmlNode* list = file.failed() ? nullptr : file.requireRoot("words");
        if (!list) continue;
        std::set<std::pair<size_t, char32_t>> reported;
        for (const XmlNode* word = firstChildElement(list, "word"); word;
             word = nextSiblingElement(word, "word")) {
            const std::string value = attributeOr(word, "value");
            for (size_t at = 0; at < value.size();) {
                const size_t start = at;
                const char32_t code = nextCodePoint(value, at);
                if (code < 0x20) continue;  // line breaks are not drawn
                for (size_t f = 0; f < opened.size(); ++f) {
                    if (opened[f].font->hasGlyph(code) || !reported.insert({f, code}).second) continue;
                    errors.push_back({name, file.lineOf(word),
                                      "\"" + value.substr(start, at - start) + "\" (" + codePointName(code) +
                                          ") has no glyph in font \"" + opened[f].name + "\""});
                }
            }
        }
    }
}

// Every shader program that layouts and the game's code name compiles and links in a GL context like the
// renderer's, as it would when a node first draws with it (a failing one is drawn with the default program,
// and the effect is lost). Where no GL context can be made, the files are only read, and the check says so.
void shadersCompile(const ContentPack& pack, std::vector<engine::ContentError>& errors) {
    if (pack.source.isInMemory()) return;
    struct Program {
        std::string vertex, fragment;
        NamedAt at;
    };
    std::vector<Program> programs;
    for (const auto& [shader, at] : namedByLayouts(pack, engine::LayoutReader::NamedFile::Kind::Shader))
        programs.push_back({shader + ".vert", shader + ".frag", at});
    std::vector<std::string> absent;
    for (const auto& [vertex, fragment] : shadersOfTheGame()) {
        if (pack.source.exists(vertex) || pack.source.exists(fragment))
            programs.push_back({vertex, fragment, {}});
        else
            absent.push_back(vertex + " and " + fragment);
    }
    if (!absent.empty())
        pack.notes.push_back("shaders the game uses are not in the pack (the default program is used): " +
                             joined(absent));

    struct Sources {
        Program program;
        std::string vertex, fragment;
    };
    std::vector<Sources> readable;
    for (const Program& program : programs) {
        Sources sources{program, {}, {}};
        bool read = true;
        for (const auto& [file, text] :
             {std::pair{&program.vertex, &sources.vertex}, {&program.fragment, &sources.fragment}}) {
            std::string problem;
            std::optional<std::string> bytes = pack.source.read(*file, &problem);
            if (bytes && bytes->empty()) problem = "is empty";
            if (!bytes || bytes->empty()) {
                // A missing file of a layout's program is the layout check's finding.
                if (program.at.file.empty() || problem != "file is missing")
                    errors.push_back({*file, 0, "shader: " + problem});
                read = false;
                continue;
            }
            *text = std::move(*bytes);
        }
        if (read) readable.push_back(std::move(sources));
    }
    if (readable.empty()) return;

    std::string whyNot;
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) {
        const std::string prefix = "GLRenderer: ";
        whyNot += (whyNot.empty() ? "" : "; ") + (line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line);
    });
    std::unique_ptr<engine::GLRenderer> gl = engine::GLRenderer::createOffscreen(16, 16);
    engine::setLogSink(std::move(previous));
    if (!gl) {
        if (whyNot.find(engine::GLRenderer::kDefaultProgramFails) != std::string::npos) {
            errors.push_back({"engine/render/GLRenderer.cpp", 0,
                              "the engine's own shader program does not build: " + whyNot});
            return;
        }
        pack.notes.push_back("shaders were not compiled, only read (no GL context: " + whyNot + ")");
        return;
    }
    for (const Sources& sources : readable) {
        std::optional<engine::GLRenderer::ProgramProblem> problem =
            gl->programProblem(sources.vertex, sources.fragment);
        if (!problem) continue;
        const Program& program = sources.program;
        if (problem->stage == "link") {
            errors.push_back({program.vertex, 0,
                              "shader does not link with " + program.fragment + ": " + problem->message});
            continue;
        }
        errors.push_back({problem->stage == "vertex" ? program.vertex : program.fragment, problem->line,
                          problem->stage + " shader does not compile: " + problem->message});
    }
}

// A value that is there but empty where the game needs one.
void valuesNotEmpty(const ContentPack& pack, std::vector<engine::ContentError>& errors) {
    forEachReference(pack, ContentReferenceKind::EmptyValue, [&](const ContentReference& reference) {
        report(errors, reference, "\"" + reference.target + "\" is empty: the step has nothing to play");
    });
}

void toolsDeclared(const ContentPack& pack, std::vector<engine::ContentError>& errors) {
    if (anyFailed(pack, {DataGame::kToolsFile})) return;
    forEachReference(pack, ContentReferenceKind::Tool, [&](const ContentReference& reference) {
        if (pack.data.getToolByID(reference.target)) return;
        report(errors, reference,
               "tool \"" + reference.target + "\" is not declared in " + DataGame::kToolsFile);
    });
}

void roomsDeclared(const ContentPack& pack, std::vector<engine::ContentError>& errors) {
    if (anyFailed(pack, {DataGame::kRoomsFile})) return;
    std::set<std::string> rooms;
    for (const LocationData& location : pack.data.getAllLocationData()) rooms.insert(location.id);
    forEachReference(pack, ContentReferenceKind::Room, [&](const ContentReference& reference) {
        if (rooms.count(reference.target)) return;
        report(errors, reference,
               "room \"" + reference.target + "\" is not declared in " + DataGame::kRoomsFile);
    });
}

// An unknown type name is not an error for the game (the zone does nothing), but it is nearly always a typo.
void strategyTypesKnown(const ContentPack& pack, std::vector<engine::ContentError>& errors) {
    const PoolStrategyZoomZone& pool = PoolStrategyZoomZone::Instance();
    forEachReference(pack, ContentReferenceKind::StrategyType, [&](const ContentReference& reference) {
        if (pool.hasTypeName(reference.target)) return;
        report(errors, reference, "unknown strategy type \"" + reference.target + "\": the zone would do nothing");
    });
}

// A cutscene followed by ANIMATION_SCENE needs the next number; a new game starts with cutscene 0.
void cutscenesChain(const ContentPack& pack, std::vector<engine::ContentError>& errors) {
    forEachReference(pack, ContentReferenceKind::Cutscene, [&](const ContentReference& reference) {
        int number = Helper::getValFromString<int>(reference.target, -1);
        if (pack.data.getAnimationDataByNumber(number)) return;
        report(
            errors, reference,
            "the cutscene is followed by ANIMATION_SCENE, but no cutscene is numbered " + reference.target);
    });
    if (!pack.data.getAllAnimationData().empty() && !pack.data.getAnimationDataByNumber(0)) {
        errors.push_back(
            {DataGame::kAnimationsFile, 0, "no cutscene is numbered 0 (the intro of a new game)"});
    }
}

// Zones are declared by the location files (and, for the parts of a composite window, inside a zone's
// parameters); blocking conditions, the scenario and the tools that open zones name them. A misspelt id
// blocks a zone for ever, so it is worth a finding.
void zoomZonesDeclared(const ContentPack& pack, std::vector<engine::ContentError>& errors) {
    if (anyLocationFileFailed(pack)) return;
    std::set<std::string> zones;
    for (const LocationData& location : pack.data.getAllLocationData())
        for (const LocationItem& item : location.items)
            if (auto zone = std::dynamic_pointer_cast<ZoomZone>(item.getPreparer())) zones.insert(zone->getId());
    forEachReference(pack, ContentReferenceKind::DeclaredZoomZone,
                     [&](const ContentReference& reference) { zones.insert(reference.target); });
    forEachReference(pack, ContentReferenceKind::ZoomZone, [&](const ContentReference& reference) {
        if (zones.count(reference.target)) return;
        report(errors, reference, "zoom zone \"" + reference.target + "\" is not declared by any location");
    });
}

// Keypads and locks ask for codes that other puzzles store (a password revealed in a close-up, a code on a
// note): a code that nothing stores, or one longer or shorter than the player can enter, makes a puzzle
// that can never be solved.
void codesCanBeEntered(const ContentPack& pack, std::vector<engine::ContentError>& errors) {
    const auto range = [](const std::string& scope) {
        std::pair<int, int> r{0, 0};
        const size_t dash = scope.find('-');
        r.first = Helper::getValFromString<int>(scope.substr(0, dash), 0);
        r.second = dash == std::string::npos ? r.first : Helper::getValFromString<int>(scope.substr(dash + 1), 0);
        return r;
    };
    const auto characters = [](std::pair<int, int> r) {
        return r.first == r.second ? std::to_string(r.first) : std::to_string(r.first) + " to " + std::to_string(r.second);
    };
    forEachReference(pack, ContentReferenceKind::CodeRead, [&](const ContentReference& reader) {
        const std::pair<int, int> entered = range(reader.scope);
        bool written = false;
        forEachReference(pack, ContentReferenceKind::CodeWritten, [&](const ContentReference& writer) {
            if (writer.target != reader.target) return;
            written = true;
            const std::pair<int, int> stored = range(writer.scope);
            if (stored.first >= entered.first && stored.second <= entered.second) return;
            report(errors, reader,
                   "the code under \"" + reader.target + "\" has " + characters(stored) + " digits (stored by " +
                       writer.file + ":" + std::to_string(writer.line) + "), but the player enters " +
                       characters(entered) + " here: it could never be entered");
        });
        if (!written)
            report(errors, reader, "no puzzle stores a code under \"" + reader.target + "\": it could never be entered");
    });
}

// Every word list reads cleanly, and translates every key that content names and the game shows: a key
// without a translation reaches the player as it is written (which English can afford for its plain-text
// keys).
void wordListsTranslateEveryKey(const ContentPack& pack, std::vector<engine::ContentError>& errors) {
    for (const char* language : kLanguages) {
        const std::string name = std::string(Translator::kFolder) + language + ".xml";
        std::map<std::string, std::string> words;
        const size_t errorsBefore = errors.size();
        Translator::readWordList(pack.source, name, words, errors);
        const bool broken = std::any_of(errors.begin() + static_cast<std::ptrdiff_t>(errorsBefore), errors.end(),
                                        [](const engine::ContentError& e) { return !e.warning; });
        if (broken) continue;  // a broken list is reported once, where it breaks
        const auto translated = [&](const std::string& key) { return words.count(Translator::toLower(key)) != 0; };
        forEachReference(pack, ContentReferenceKind::TranslationKey, [&](const ContentReference& reference) {
            if (translated(reference.target)) return;
            report(errors, reference, "\"" + reference.target + "\" has no translation in " + name);
        });
        // An English key reads as it is written ("New Game"), unless it is an identifier ("END_GAME_TEXT").
        const bool english = std::string(language) == "en";
        for (const char* key : kKeysOfTheGame)
            if (!translated(key) && (!english || std::string(key).find('_') != std::string::npos))
                errors.push_back({name, 0, std::string("\"") + key + "\", which the game shows, has no translation"});
    }
}

}  // namespace

const std::vector<std::string>& layoutsOfTheGame() {
    static const std::vector<std::string> layouts = {
        MenuScene::kLayout,
        LocationDesc::kInterfaceLayout,
        GameScene::kRootLayout,
        GameSession::kAwardLayout,
        AnimationScene::kLoadingLayout,
        EndSceneFrame::kContentLayout,
        FieldInitializatorStrategyAskScene::kLayout,
        FieldInitializatorStrategyAskMainScene::kLayout,
    };
    return layouts;
}

const std::vector<std::string>& soundsOfTheGame() {
    static const std::vector<std::string> sounds = {MenuScene::kMusic, GameMenus::kPressSound,
                                                    ToolServiceImpl::kPickUpSound,
                                                    GameServiceImpl::kDoorSound};
    return sounds;
}

std::vector<std::string> fontsOfTheGame() {
    std::vector<std::string> fonts = {engine::FontService::instance().defaultFont()};
    for (const char* font : {CInterfaceEqualSprite::kTextFont, SaveNotice::kFont})
        if (std::find(fonts.begin(), fonts.end(), font) == fonts.end()) fonts.push_back(font);
    return fonts;
}

const std::vector<std::pair<std::string, std::string>>& shadersOfTheGame() {
    static const std::vector<std::pair<std::string, std::string>> shaders = {
        {HelperHintService::kVertexShader, HelperHintService::kFragmentShader}};
    return shaders;
}

const std::vector<std::pair<const char*, ContentCheckPass>>& contentCheckPasses() {
    static const std::vector<std::pair<const char*, ContentCheckPass>> passes = {
        {"layouts the game opens are read", layoutsOfTheGameRead},
        {"layouts exist", layoutsExist},
        {"settings are read", settingsRead},
        {"nodes exist in layouts", nodesExistInLayouts},
        {"pictures and sounds decode", picturesAndSoundsDecode},
        {"fonts draw every text", fontsDrawEveryText},
        {"shaders compile", shadersCompile},
        {"values are not empty", valuesNotEmpty},
        {"tools are declared", toolsDeclared},
        {"rooms are declared", roomsDeclared},
        {"strategy types are known", strategyTypesKnown},
        {"cutscenes chain", cutscenesChain},
        {"zoom zones are declared", zoomZonesDeclared},
        {"codes can be entered", codesCanBeEntered},
        {"word lists translate every key", wordListsTranslateEveryKey},
    };
    return passes;
}

std::vector<engine::ContentError> checkContentPack(const ContentSource& source,
                                                   std::vector<std::string>* notes) {
    ContentReferences references;
    DataGame data(source, &references);
    std::vector<engine::ContentError> errors = data.contentErrors();
    errors.insert(errors.end(), data.contentWarnings().begin(), data.contentWarnings().end());
    std::vector<std::string> passNotes;
    ContentPack pack{source, data, references, passNotes};
    SearchPathsForCheck searchPaths(source);
    for (const auto& [name, pass] : contentCheckPasses()) pass(pack, errors);
    if (notes) notes->insert(notes->end(), passNotes.begin(), passNotes.end());
    return errors;
}

std::vector<engine::ContentError> checkContentPack(const std::string& dir, std::vector<std::string>* notes) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return {{dir, 0, "is not a content folder"}};
    return checkContentPack(ContentSource::fromFolder(dir), notes);
}
