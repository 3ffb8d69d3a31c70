// Layout reading costs. A generated 500-node layout (panels of sprites, buttons, labels, image views, lists,
// bars and plain groups, with a timeline) is written to a temp folder searched first. Measured:
//   ReadTemplate     - file read + parse + template build, no cache (what the first build of a layout costs)
//   InstantiateCached - a node tree from the cached template, and its destruction (every later build)
//   PlainRead        - reading the same bytes through FileUtils plus a strlen over them (the floor)
// and, to see what dominates ReadTemplate: the same parse from bytes already in memory (a copy of them
// included, as the template keeps its bytes), the XML scan alone (every tag and attribute visited, no
// template), and, for scale, RapidXML's parse of the same bytes into its DOM.
// The reader's target: ReadTemplate within 4 times PlainRead.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <rapidxml/rapidxml.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Log.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/internal/LayoutParser.h"
#include "engine/layout/internal/XmlScan.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr int kNodes = 500;
const char* const kName = "bench/big.layout";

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

struct BenchContent {
    std::string dir;
    std::string fullPath;
    size_t bytes = 0;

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
        const std::string xml = makeLayout();
        bytes = xml.size();
        std::ofstream(fs::path(dir) / kName, std::ios::binary) << xml;
        FileUtils::instance().setSearchPaths({dir, DREAD_SOURCE_DIR "/res"});
        fullPath = FileUtils::instance().fullPathForFilename(kName);
        silenceLog();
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

void setCounters(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(content().bytes));
    state.counters["file_bytes"] = static_cast<double>(content().bytes);
}

void BM_ReadTemplate(benchmark::State& state) {
    BenchContent& c = content();
    for (auto _ : state) {
        ContentError error;
        auto t = internal::loadLayout(kName, c.fullPath, error);
        if (!t) state.SkipWithError(error.toString().c_str());
        benchmark::DoNotOptimize(t);
    }
    setCounters(state);
}
BENCHMARK(BM_ReadTemplate);

void BM_InstantiateCached(benchmark::State& state) {
    content();
    LayoutReader::clearCache();
    ContentError error;
    if (!LayoutReader::preload("bench/big", &error)) state.SkipWithError(error.toString().c_str());
    for (auto _ : state) {
        std::shared_ptr<Node> node = LayoutReader::createNode("bench/big");
        benchmark::DoNotOptimize(node);
    }
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_InstantiateCached);

void BM_PlainRead(benchmark::State& state) {
    BenchContent& c = content();
    for (auto _ : state) {
        std::string bytes = FileUtils::instance().readText(c.fullPath);
        size_t n = std::strlen(bytes.c_str());
        benchmark::DoNotOptimize(n);
    }
    setCounters(state);
}
BENCHMARK(BM_PlainRead);

void BM_ParseFromMemory(benchmark::State& state) {
    BenchContent& c = content();
    const std::string bytes = FileUtils::instance().readText(c.fullPath);
    for (auto _ : state) {
        ContentError error;
        auto t = internal::parseLayout(kName, bytes, error);
        benchmark::DoNotOptimize(t);
    }
    setCounters(state);
}
BENCHMARK(BM_ParseFromMemory);

// Every tag and attribute, as the parser walks them, with nothing built.
void BM_ScanOnly(benchmark::State& state) {
    BenchContent& c = content();
    const std::string bytes = FileUtils::instance().readText(c.fullPath);
    for (auto _ : state) {
        internal::XmlScanner xml(bytes.c_str(), bytes.c_str() + bytes.size(), internal::kMaxLayoutDepth);
        size_t attributes = 0;
        for (auto e = xml.next();
             e == internal::XmlScanner::Event::Start || e == internal::XmlScanner::Event::End; e = xml.next())
            if (e == internal::XmlScanner::Event::Start) attributes += xml.attributes().size();
        benchmark::DoNotOptimize(attributes);
    }
    setCounters(state);
}
BENCHMARK(BM_ScanOnly);

// A parse of the same bytes by a general XML parser into its DOM, without the layout's checks.
void BM_RapidXmlOnly(benchmark::State& state) {
    BenchContent& c = content();
    std::string bytes = FileUtils::instance().readText(c.fullPath);
    constexpr int kFlags = rapidxml::parse_non_destructive | rapidxml::parse_no_data_nodes |
                           rapidxml::parse_validate_closing_tags;
    for (auto _ : state) {
        rapidxml::xml_document<char> doc;
        doc.parse<kFlags>(bytes.data());
        benchmark::DoNotOptimize(doc.first_node());
    }
    setCounters(state);
}
BENCHMARK(BM_RapidXmlOnly);

}  // namespace

BENCHMARK_MAIN();
