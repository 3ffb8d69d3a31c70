// The layout reader side by side with RapidXML on the same bytes, for two sets of files: every layout the
// demo ships (res/) and a generated 500-node layout (panels of sprites, buttons, labels, image views, bars
// and plain groups, with a timeline), written to a temp folder searched first.
//   FirstRead     - what the first build of each layout costs: the template cache cleared, then every file
//                   looked up, read and parsed into its template (nothing instantiated)
//   Parse         - the reader's own part of FirstRead: the same bytes, already in memory, parsed into a
//                   template (a copy of the bytes included: the template keeps them)
//   ReadFiles     - only reading the same files through FileUtils: the rest of FirstRead, the same whichever
//                   parser reads the bytes
//   RapidXmlDom   - RapidXML's DOM parse of the same bytes, already in memory, with default flags as the game
//                   reads its other content files (so on a fresh copy of the bytes, which it changes in
//                   place), nothing converted
//   RapidXmlNonDestructive - the same with parse_non_destructive, which needs no copy
//   InstantiateCached - a node tree of the generated layout from its cached template, and its destruction
// The reader's budget, parse against parse: Parse within 1.5 times RapidXmlDom on res/, within 2 times on the
// generated layout. bench/layout_budget.sh runs the two side by side and prints the ratios. Measured on the
// shared 15-core machine, busy with other builds (Release, g++ 12, medians of 15 interleaved repetitions, four
// runs; res/ holds 75 layouts, 107 KB):
//   res/        Parse 157-184 us, RapidXmlDom 61-75 us: 2.1-2.6 (over)
//   generated   Parse 118-135 us, RapidXmlDom 80-92 us: 1.4-1.5 (within)
//   whole first read against ReadFiles + RapidXmlDom: 1.23-1.30 on res/, 1.45-1.55 on the generated layout
// Counted by callgrind instead, one pass over res/ takes the reader 2.5 M instructions and RapidXML 1.09 M;
// the scanner alone (XmlScanner::next) takes about as many as RapidXML's whole parse.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Node.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/internal/LayoutParser.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr int kNodes = 500;
const char* const kGenerated = "bench/big.layout";

void writePng(const fs::path& path, uint32_t w, uint32_t h) {
    // Only the header matters: sizes are read from IHDR and nothing is drawn here.
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(sig), 8);
    const auto be32 = [&](uint32_t v) {
        const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        out.write(b, 4);
    };
    be32(13);
    out.write("IHDR", 4);
    be32(w);
    be32(h);
    const char rest[5] = {8, 6, 0, 0, 0};
    out.write(rest, 5);
    be32(0);  // CRC: not checked by the header reader
}

// Realistic content: every node named, positions and anchors everywhere, images on most, a few texts.
std::string makeLayout() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout>\n";
    xml += "  <Layer name=\"root\">\n";
    int made = 1;
    int panel = 0;
    const auto num = [](int v) { return std::to_string(v); };
    while (made < kNodes) {
        const std::string p = "panel_" + num(panel);
        xml += "    <Layout name=\"" + p + "\" x=\"" + num(40 + panel * 7) + "\" y=\"" +
               num(30 + panel * 11) +
               "\" width=\"600\" height=\"400\" clipping=\"true\" background=\"#203040\" "
               "background-opacity=\"180\">\n";
        ++made;
        for (int i = 0; i < 24 && made < kNodes; ++i, ++made) {
            const std::string n = num(i);
            const std::string pos = "x=\"" + num(10 + i * 23) + "\" y=\"" + num(15 + (i * 37) % 380) + "\"";
            switch (i % 8) {
                case 0:
                case 1:
                case 2:
                    xml += "      <Sprite name=\"item_" + n + "\" image=\"images/item_" + num(i % 5) +
                           ".png\" " + pos + " anchor=\"0.5,0.5\" scale=\"0.8\" z=\"" + num(i) + "\"/>\n";
                    break;
                case 3:
                    xml += "      <Button name=\"btn_" + n +
                           "\" normal=\"images/button.png\" pressed=\"images/button_on.png\" " + pos +
                           " title=\"Open the door\" title-size=\"22\" title-color=\"#ffeecc\"/>\n";
                    break;
                case 4:
                    xml +=
                        "      <Text name=\"txt_" + n + "\" text=\"Find the key behind the painting\" " +
                        pos +
                        " font-size=\"24\" text-color=\"#ffffffff\" h-align=\"center\" anchor=\"0.5,1\"/>\n";
                    break;
                case 5:
                    xml += "      <ImageView name=\"icon_" + n + "\" image=\"images/icon.png\" " + pos +
                           " width=\"64\" height=\"64\" touch=\"true\" opacity=\"200\"/>\n";
                    break;
                case 6:
                    xml += "      <Node name=\"group_" + n + "\" " + pos +
                           " rotation=\"15\" visible=\"false\">\n";
                    xml +=
                        "        <Sprite name=\"glow\" image=\"images/item_1.png\" color=\"#ffd080\" "
                        "opacity=\"120\"/>\n";
                    xml += "      </Node>\n";
                    ++made;
                    break;
                case 7:
                    xml += "      <LoadingBar name=\"bar_" + n +
                           "\" image=\"images/bar.png\" percent=\"35\" " + pos + "/>\n";
                    break;
            }
        }
        xml += "    </Layout>\n";
        ++panel;
    }
    xml += "  </Layer>\n  <timeline fps=\"30\" duration=\"120\">\n";
    xml +=
        "    <animation name=\"open\" start=\"0\" end=\"60\"/>\n    <animation name=\"close\" start=\"60\" "
        "end=\"120\"/>\n";
    for (int t = 0; t < 20; ++t) {
        // Two tracks (position, opacity) on the first sprite of each of the first ten panels.
        xml += "    <track node=\"panel_" + num(t / 2) + ".item_0\" property=\"" +
               (t % 2 ? "opacity" : "position") + "\">\n";
        for (int k = 0; k <= 120; k += 40)
            xml += "      <key frame=\"" + num(k) + "\" value=\"" +
                   (t % 2 ? num(k * 2) : num(k) + "," + num(k / 2)) + "\" ease=\"inout\"/>\n";
        xml += "    </track>\n";
    }
    xml += "  </timeline>\n</layout>\n";
    return xml;
}

struct LayoutSet {
    std::vector<std::string> names;  // asset names, as LayoutReader takes them
    std::vector<std::string> bytes;  // each file's contents, for the RapidXML side
    size_t totalBytes = 0;
};

struct BenchContent {
    std::string dir;
    LayoutSet res;
    LayoutSet generated;

    BenchContent() {
        std::string pattern = (fs::temp_directory_path() / "dread-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        dir = pattern;
        fs::create_directories(fs::path(dir) / "bench");
        fs::create_directories(fs::path(dir) / "images");
        for (int i = 0; i < 5; ++i)
            writePng(fs::path(dir) / "images" / ("item_" + std::to_string(i) + ".png"), 48, 48);
        writePng(fs::path(dir) / "images/button.png", 160, 60);
        writePng(fs::path(dir) / "images/button_on.png", 160, 60);
        writePng(fs::path(dir) / "images/icon.png", 32, 32);
        writePng(fs::path(dir) / "images/bar.png", 200, 20);
        std::ofstream(fs::path(dir) / kGenerated, std::ios::binary) << makeLayout();
        FileUtils::instance().setSearchPaths({dir, DREAD_SOURCE_DIR "/res"});
        silenceLog();

        const fs::path resDir = DREAD_SOURCE_DIR "/res";
        for (const auto& entry : fs::recursive_directory_iterator(resDir))
            if (entry.is_regular_file() && entry.path().extension() == LayoutReader::kExtension)
                res.names.push_back(entry.path().lexically_relative(resDir).generic_string());
        std::sort(res.names.begin(), res.names.end());
        generated.names = {kGenerated};
        for (LayoutSet* set : {&res, &generated}) {
            for (const std::string& name : set->names) {
                set->bytes.push_back(FileUtils::instance().readText(name));
                set->totalBytes += set->bytes.back().size();
            }
        }
    }
    ~BenchContent() {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

BenchContent& content() {
    static BenchContent c;
    return c;
}

enum class Set { Res, Generated };

const LayoutSet& layouts(Set set) {
    return set == Set::Res ? content().res : content().generated;
}

void setCounters(benchmark::State& state, const LayoutSet& set) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(set.totalBytes));
    state.counters["files"] = static_cast<double>(set.names.size());
    state.counters["file_bytes"] = static_cast<double>(set.totalBytes);
}

void BM_FirstRead(benchmark::State& state, Set which) {
    const LayoutSet& set = layouts(which);
    for (auto _ : state) {
        LayoutReader::clearCache();
        for (const std::string& name : set.names) {
            ContentError error;
            if (!LayoutReader::preload(name, &error)) state.SkipWithError(error.toString().c_str());
        }
    }
    LayoutReader::clearCache();
    setCounters(state, set);
}
BENCHMARK_CAPTURE(BM_FirstRead, res, Set::Res)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstRead, generated, Set::Generated)->Unit(benchmark::kMicrosecond);

void BM_Parse(benchmark::State& state, Set which) {
    const LayoutSet& set = layouts(which);
    for (auto _ : state) {
        for (size_t i = 0; i < set.names.size(); ++i) {
            ContentError error;
            auto parsed = internal::parseLayout(set.names[i], set.bytes[i], error);
            if (!parsed) state.SkipWithError(error.toString().c_str());
            benchmark::DoNotOptimize(parsed);
        }
    }
    setCounters(state, set);
}
BENCHMARK_CAPTURE(BM_Parse, res, Set::Res)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Parse, generated, Set::Generated)->Unit(benchmark::kMicrosecond);

void BM_RapidXmlDom(benchmark::State& state, Set which) {
    const LayoutSet& set = layouts(which);
    std::vector<char> buffer;
    for (auto _ : state) {
        for (const std::string& bytes : set.bytes) {
            buffer.assign(bytes.c_str(), bytes.c_str() + bytes.size() + 1);  // with its NUL
            rapidxml::xml_document<char> doc;
            doc.parse<0>(buffer.data());
            benchmark::DoNotOptimize(doc.first_node());
        }
    }
    setCounters(state, set);
}
BENCHMARK_CAPTURE(BM_RapidXmlDom, res, Set::Res)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RapidXmlDom, generated, Set::Generated)->Unit(benchmark::kMicrosecond);

void BM_RapidXmlNonDestructive(benchmark::State& state, Set which) {
    const LayoutSet& set = layouts(which);
    for (auto _ : state) {
        for (const std::string& bytes : set.bytes) {
            rapidxml::xml_document<char> doc;
            // The bytes are not changed with this flag; RapidXML only takes a mutable pointer.
            doc.parse<rapidxml::parse_non_destructive>(const_cast<char*>(bytes.c_str()));
            benchmark::DoNotOptimize(doc.first_node());
        }
    }
    setCounters(state, set);
}
BENCHMARK_CAPTURE(BM_RapidXmlNonDestructive, res, Set::Res)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RapidXmlNonDestructive, generated, Set::Generated)->Unit(benchmark::kMicrosecond);

void BM_ReadFiles(benchmark::State& state, Set which) {
    const LayoutSet& set = layouts(which);
    for (auto _ : state) {
        for (const std::string& name : set.names) {
            std::string bytes = FileUtils::instance().readText(name);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    setCounters(state, set);
}
BENCHMARK_CAPTURE(BM_ReadFiles, res, Set::Res)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadFiles, generated, Set::Generated)->Unit(benchmark::kMicrosecond);

void BM_InstantiateCached(benchmark::State& state) {
    content();
    LayoutReader::clearCache();
    ContentError error;
    if (!LayoutReader::preload(kGenerated, &error)) state.SkipWithError(error.toString().c_str());
    for (auto _ : state) {
        std::shared_ptr<Node> node = LayoutReader::createNode(kGenerated);
        benchmark::DoNotOptimize(node);
    }
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_InstantiateCached)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
