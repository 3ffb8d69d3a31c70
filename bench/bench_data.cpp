// Reading the whole content pack (DataGame construction: read, scan, parse, records) side by side with
// RapidXML's parse of the same bytes (copied into a buffer and parsed with the flags the game uses, as it
// parses in place), like with like twice over: DataGame from the folder against RapidXML on the same files
// read from disk the cheapest way (RapidXml), and DataGame from the files held in memory against RapidXML on
// those bytes (RapidXmlInMemory). ReadFiles is the floor of reading the files alone.
// Target: DataGame within 2 times RapidXML, on a generated pack of 500 rooms and on the demo adventure under
// res/ (when it has a room index); bench/data_budget.sh prints the ratios.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "data/DataGame.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRooms = 500;
constexpr int kLevels = 5;
constexpr int kTools = 300;
constexpr int kCutscenes = 30;

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string roomId(int i) {
    return "room_" + std::to_string(i);
}
std::string toolId(int i) {
    return "tool_" + std::to_string(i % kTools);
}

// One room as the demo's rooms look: a search of 14 objects, things shown after it, tools lying about, and
// zoom zones of several strategies, some blocked by others and some with their own parameters.
std::string locationFile(int i) {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    s += "<room path=\"locations/" + roomId(i) + "/" + roomId(i) + "\" fon_music=\"sound/music/room_" +
         std::to_string(i % 7) + ".mp3\" animation_fon=\"locations/" + roomId(i) + "/fon\" is_cycle=\"1\"" +
         (i % 25 == 0 ? " need_reset_history=\"1\"" : "") + ">\n";
    s += "    <ho_items tool_id=\"" + toolId(i) + "\" image=\"tools/" + toolId(i) +
         ".png\" available_count=\"8\">\n";
    s += "        <visible_after_ho_items>\n";
    for (int k = 0; k < 3; ++k) s += "            <item path=\"after_ho.node_" + std::to_string(k) + "\"/>\n";
    s += "        </visible_after_ho_items>\n";
    for (int k = 0; k < 14; ++k) {
        s += "        <item node_name=\"ho_object_" + std::to_string(k) +
             "\" path_to_silhuette=\"ho/silhouettes/object_" + std::to_string(k) + ".png\"/>\n";
    }
    s += "    </ho_items>\n    <scenario>\n        <founditems>\n";
    for (int k = 0; k < 4; ++k) {
        s += "            <item node_name=\"found_" + std::to_string(k) + "\" tool_id=\"" +
             toolId(i * 4 + k) + "\"/>\n";
    }
    s += "        </founditems>\n        <zoom_zones>\n";
    // Strategy types whose parameters are settled: plain windows, a way out, a composite of two parts.
    const char* strategies[] = {"simple_open", "next_location", "composit_on_one_window",
                                "play_animation_and_forever_close"};
    for (int k = 0; k < 6; ++k) {
        const std::string zone = roomId(i) + "_zone_" + std::to_string(k);
        const std::string type = strategies[k % 4];
        s += "            <item node_name=\"zone_" + std::to_string(k) + "\" path=\"zones/" + zone +
             "\" id=\"" + zone + "\" strategy=\"" + type + "\" strategyWhenPassed=\"simple_open\">\n";
        s += "                <data_main_strategy";
        if (type == "next_location")
            s += " next_location_id=\"" + roomId(i + 1) + "\" animation_path=\"anim/door\"";
        s += ">\n";
        if (k % 2 == 1) {
            s += "                    <blocked_by_zoom_zones>\n";
            s += "                        <zoom_zone id=\"" + roomId(i) + "_zone_" + std::to_string(k - 1) +
                 "\" hint_message=\"LOCKED\"/>\n";
            s += "                    </blocked_by_zoom_zones>\n";
        }
        if (type == "composit_on_one_window") {
            s += "                    <strategy type=\"simple_open\" id=\"" + zone +
                 "_part_0\">\n"
                 "                        <desc><blocked_by_zoom_zones><zoom_zone id=\"" +
                 zone + "_part_1\"/></blocked_by_zoom_zones></desc>\n                    </strategy>\n";
            s += "                    <strategy type=\"play_animation_and_forever_close\" id=\"" + zone +
                 "_part_1\"/>\n";
        }
        s += "                </data_main_strategy>\n            </item>\n";
    }
    s += "        </zoom_zones>\n    </scenario>\n</room>\n";
    return s;
}

struct GeneratedPack {
    fs::path dir;
    std::vector<std::string> files;  // every file of the pack, absolute
};

const GeneratedPack& generatedPack() {
    static const GeneratedPack pack = [] {
        GeneratedPack p;
        p.dir = fs::temp_directory_path() / ("dread_bench_data_" + std::to_string(::getpid()));
        fs::remove_all(p.dir);
        const fs::path xmls = p.dir / "data/xmls";
        auto add = [&](const fs::path& path, const std::string& text) {
            writeFile(path, text);
            p.files.push_back(path.string());
        };

        std::string index = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rooms>\n";
        for (int i = 0; i < kRooms; ++i) {
            std::string file = "data/xmls/locations/" + roomId(i) + ".xml";
            index += "    <room id=\"" + roomId(i) + "\" path=\"" + file + "\"/>\n";
            add(p.dir / file, locationFile(i));
        }
        add(xmls / "rooms.xml", index + "</rooms>\n");

        std::string tools = "<tools>\n";
        for (int t = 0; t < kTools; ++t) {
            tools += "    <tool id=\"" + toolId(t) + "\" image=\"tools/" + toolId(t) +
                     ".png\" open_zoom_zone_on_click=\"" + (t % 20 == 0 ? roomId(t) + "_zone_0" : "") +
                     "\"/>\n";
        }
        add(xmls / "tools.xml", tools + "</tools>\n");

        std::string animations = "<animations>\n";
        for (int a = 0; a < kCutscenes; ++a) {
            animations += "    <animation id=\"cut_" + std::to_string(a) + "\" num=\"" + std::to_string(a) +
                          "\" scene_after=\"GAME_SCENE\" path=\"cutscenes/cut_" + std::to_string(a) +
                          "\" modal=\"\" background_audio=\"sound/cut.mp3\">\n        <texts>\n";
            for (int t = 0; t < 20; ++t) {
                animations +=
                    "            <text text=\"CUT_" + std::to_string(a) + "_" + std::to_string(t) +
                    "\" time=\"" + std::to_string(t * 2) +
                    "\" effect=\"\" path=\"\" alpha=\"255\" red=\"255\" green=\"240\" blue=\"200\"/>\n";
            }
            animations += "        </texts>\n    </animation>\n";
        }
        add(xmls / "manager_animations/animations.xml", animations + "</animations>\n");

        std::string map = "<levels>\n";
        std::string scenario = "<scenario>\n";
        const int perLevel = kRooms / kLevels;
        for (int l = 0; l < kLevels; ++l) {
            map += "    <level num=\"" + std::to_string(l + 1) + "\">\n        <rooms>\n";
            scenario += "    <level num=\"" + std::to_string(l + 1) + "\">\n        <actions>\n";
            for (int r = l * perLevel; r < (l + 1) * perLevel; ++r) {
                map += "            <room id=\"" + roomId(r) + "\">\n                <paths>\n";
                if (r > l * perLevel)
                    map += "                    <path to_room_id=\"" + roomId(r - 1) +
                           "\" node_name=\"BACK_BTN\"/>\n";
                if (r + 1 < (l + 1) * perLevel)
                    map += "                    <path to_room_id=\"" + roomId(r + 1) +
                           "\" node_name=\"door_next\"/>\n";
                if (r + 10 < (l + 1) * perLevel)
                    map += "                    <path to_room_id=\"" + roomId(r + 10) +
                           "\" node_name=\"door_far\"/>\n";
                map += "                </paths>\n            </room>\n";
                for (int k = 0; k < 2; ++k) {
                    bool isUnion = k == 1 && r % 10 == 0;
                    scenario += "            <action number=\"" + std::to_string((r - l * perLevel) * 2 + k) +
                                "\" type=\"" + (isUnion ? "UNION" : "APPLY") + "\" room_id=\"" + roomId(r) +
                                "\" node_name_for_open_zoom_zone=\"zone_" + std::to_string(k) +
                                "\" id_modal_zoom_zone=\"" + roomId(r) + "_zone_" + std::to_string(k) +
                                "\" id_for_check_actualhint=\"" + roomId(r) + "_zone_" + std::to_string(k) +
                                "\" node_name=\"lock\">";
                    if (isUnion) {
                        scenario += "<strategy tool_id_for_open_zoom_zone=\"" + toolId(r) +
                                    "\" zoom_zone_id=\"" + roomId(r) + "_zone_0\" tool_id=\"" +
                                    toolId(r + 1) +
                                    "\" tool_node_name=\"result\"><dependencies>"
                                    "<dependency tool_id=\"" +
                                    toolId(r + 2) + "\"/><dependency tool_id=\"" + toolId(r + 3) +
                                    "\"/></dependencies></strategy>";
                    }
                    scenario += "</action>\n";
                }
            }
            map += "        </rooms>\n    </level>\n";
            scenario += "        </actions>\n    </level>\n";
        }
        add(xmls / "map/map.xml", map + "</levels>\n");
        add(xmls / "scenario/scenario.xml", scenario + "</scenario>\n");
        return p;
    }();
    return pack;
}

// The XML files under dir that DataGame reads: all but the word lists of the translator.
std::vector<std::string> xmlFilesUnder(const fs::path& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         ++it) {
        if (it->is_directory() && it->path().filename() == "lang") it.disable_recursion_pending();
        if (it->is_regular_file() && it->path().extension() == ".xml") files.push_back(it->path().string());
    }
    return files;
}

// A file's bytes the cheapest way there is: one open, one fstat, one read, one close (as the game reads).
std::string readWholeFile(const std::string& path) {
    std::string data;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return data;
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        data.resize(static_cast<size_t>(info.st_size));
        ssize_t got = ::read(fd, data.data(), data.size());
        data.resize(got < 0 ? 0 : static_cast<size_t>(got));
    }
    ::close(fd);
    return data;
}

void readFiles(benchmark::State& state, const std::vector<std::string>& files) {
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& file : files) bytes += readWholeFile(file).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// RapidXML's parse of one file's bytes, copied into a buffer it may rewrite, with the flags the game uses.
void parseWithRapidXml(rapidxml::xml_document<>& document, std::vector<char>& buffer, const std::string& text) {
    buffer.assign(text.begin(), text.end());
    buffer.push_back('\0');
    document.clear();
    document.parse<rapidxml::parse_validate_closing_tags>(buffer.data());
    benchmark::DoNotOptimize(document.first_node());
}

// RapidXML reading the same files as DataGame does: each file read from disk, then parsed.
void rapidXmlFromFiles(benchmark::State& state, const std::vector<std::string>& files) {
    std::vector<char> buffer;
    auto document = std::make_unique<rapidxml::xml_document<>>();
    for (auto _ : state) {
        for (const std::string& file : files) parseWithRapidXml(*document, buffer, readWholeFile(file));
    }
    state.counters["files"] = static_cast<double>(files.size());
}

// RapidXML alone on the same bytes already in memory: what any reader of these files pays at least.
void rapidXmlInMemory(benchmark::State& state, const std::vector<std::string>& files) {
    std::vector<std::string> contents;
    size_t bytes = 0;
    for (const std::string& file : files) {
        contents.push_back(readWholeFile(file));
        bytes += contents.back().size();
    }
    std::vector<char> buffer;
    auto document = std::make_unique<rapidxml::xml_document<>>();
    for (auto _ : state) {
        for (const std::string& text : contents) parseWithRapidXml(*document, buffer, text);
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// Construction only: the game builds DataGame once and destroys it at exit, so the teardown of each
// iteration's object (freeing every record) is left out of the timing.
void constructDataGame(benchmark::State& state, const ContentSource& source) {
    size_t rooms = 0;
    size_t errors = 0;
    std::string firstError;
    for (auto _ : state) {
        auto data = std::make_unique<DataGame>(source);
        rooms = data->getAllLocationData().size();
        errors = data->contentErrors().size();
        if (errors) firstError = data->contentErrors()[0].toString();
        benchmark::DoNotOptimize(rooms);
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
    state.counters["rooms"] = static_cast<double>(rooms);
    state.counters["content_errors"] = static_cast<double>(errors);
    if (errors) state.SetLabel("first content error: " + firstError);
}

// The same files held in memory under their asset names, for DataGame without the file system.
ContentSource inMemory(const fs::path& dir, const std::vector<std::string>& files) {
    std::map<std::string, std::string> byName;
    for (const std::string& file : files) byName[fs::relative(file, dir).string()] = readWholeFile(file);
    return ContentSource::fromMemory(std::move(byName));
}

void BM_GeneratedPack_ReadFiles(benchmark::State& state) {
    readFiles(state, generatedPack().files);
}
void BM_GeneratedPack_RapidXml(benchmark::State& state) {
    rapidXmlFromFiles(state, generatedPack().files);
}
void BM_GeneratedPack_DataGame(benchmark::State& state) {
    constructDataGame(state, ContentSource::fromFolder(generatedPack().dir.string()));
}
void BM_GeneratedPack_RapidXmlInMemory(benchmark::State& state) {
    rapidXmlInMemory(state, generatedPack().files);
}
void BM_GeneratedPack_DataGameInMemory(benchmark::State& state) {
    constructDataGame(state, inMemory(generatedPack().dir, generatedPack().files));
}
BENCHMARK(BM_GeneratedPack_ReadFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratedPack_RapidXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratedPack_DataGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratedPack_RapidXmlInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratedPack_DataGameInMemory)->Unit(benchmark::kMillisecond);

const fs::path kDemoContent = fs::path(DREAD_SOURCE_DIR) / "res";

const std::vector<std::string>& demoFiles() {
    static const std::vector<std::string> files = xmlFilesUnder(kDemoContent / "data/xmls");
    return files;
}

void BM_DemoContent_ReadFiles(benchmark::State& state) {
    readFiles(state, demoFiles());
}
void BM_DemoContent_RapidXml(benchmark::State& state) {
    rapidXmlFromFiles(state, demoFiles());
}
void BM_DemoContent_DataGame(benchmark::State& state) {
    constructDataGame(state, ContentSource::fromFolder(kDemoContent.string()));
}
void BM_DemoContent_RapidXmlInMemory(benchmark::State& state) {
    rapidXmlInMemory(state, demoFiles());
}
void BM_DemoContent_DataGameInMemory(benchmark::State& state) {
    constructDataGame(state, inMemory(kDemoContent, demoFiles()));
}

// Registered only when the demo has a room index, so that the generated case runs on any checkout.
const bool kDemoRegistered = [] {
    if (!fs::exists(kDemoContent / "data/xmls/rooms.xml")) return false;
    const std::pair<const char*, void (*)(benchmark::State&)> cases[] = {
        {"BM_DemoContent_ReadFiles", BM_DemoContent_ReadFiles},
        {"BM_DemoContent_RapidXml", BM_DemoContent_RapidXml},
        {"BM_DemoContent_DataGame", BM_DemoContent_DataGame},
        {"BM_DemoContent_RapidXmlInMemory", BM_DemoContent_RapidXmlInMemory},
        {"BM_DemoContent_DataGameInMemory", BM_DemoContent_DataGameInMemory},
    };
    for (const auto& [name, run] : cases) benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond);
    return true;
}();

// Removes the generated pack when the program ends.
struct RemoveGeneratedPack {
    ~RemoveGeneratedPack() {
        std::error_code ec;
        fs::remove_all(fs::temp_directory_path() / ("dread_bench_data_" + std::to_string(::getpid())), ec);
    }
} removeGeneratedPack;

}  // namespace

BENCHMARK_MAIN();
