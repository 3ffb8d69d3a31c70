// The checker itself, readers and cross-reference passes, on a small pack of which one file (chosen by the
// first byte) is the fuzzer's: every finding names a file, and no pass trips over what a broken file left.
#include "FuzzQuiet.h"

#include <cstdlib>
#include <map>

#include "data/ContentCheck.h"
#include "engine/app/ProcessState.h"

namespace {

// The files refer to one another by id: the map links room a to room b, the tool opens zone z, and
// the scenario names zones z and q and tool t. Replacing any one file can therefore leave the
// others pointing at ids that no longer exist, which is what the cross-reference passes must
// survive. An id changed here has to change in every file that uses it.
std::map<std::string, std::string> smallPack() {
    return {
        {DataGame::kRoomsFile, "<rooms><room id=\"a\" path=\"loc/a.xml\"/><room id=\"b\" path=\"loc/b.xml\"/></rooms>"},
        {"loc/a.xml",
         "<room path=\"rooms/a\" fon_music=\"\"><ho_items/><scenario><founditems><item node_name=\"n\" "
         "tool_id=\"t\"/></founditems><zoom_zones><item node_name=\"z\" path=\"w\" id=\"z\" "
         "strategy=\"composit_on_one_window\" strategyWhenPassed=\"simple_open\"><data_main_strategy>"
         "<strategy type=\"simple_open\" id=\"p\"/><strategy type=\"apply_tools_and_get_other_tool\" id=\"q\">"
         "<desc tool_id_for_find=\"t\" tool_node_name=\"b\"><blocked_by_zoom_zones><zoom_zone id=\"p\"/>"
         "</blocked_by_zoom_zones><dependency number=\"1\" tool_id=\"t\" dep_id=\"q\" animation=\"\">"
         "<visible_now_item><item path=\"x\"/></visible_now_item></dependency></desc></strategy>"
         "</data_main_strategy></item></zoom_zones></scenario></room>"},
        {"loc/b.xml",
         "<room path=\"rooms/b\" fon_music=\"\"><ho_items/><scenario><zoom_zones><item node_name=\"d\" "
         "path=\"\" id=\"d\" strategy=\"next_location\" strategyWhenPassed=\"next_location\">"
         "<data_main_strategy next_location_id=\"a\" animation_path=\"\"/><data_passed_strategy "
         "next_location_id=\"a\" animation_path=\"\"/></item></zoom_zones></scenario></room>"},
        {DataGame::kToolsFile, "<tools><tool id=\"t\" image=\"\" open_zoom_zone_on_click=\"z\"/></tools>"},
        {DataGame::kAnimationsFile,
         "<animations><animation id=\"i\" num=\"0\" scene_after=\"ANIMATION_SCENE\" path=\"c\" modal=\"\" "
         "background_audio=\"\"><texts><text text=\"T\" time=\"0\" effect=\"\" path=\"\" alpha=\"1\" red=\"1\" "
         "green=\"1\" blue=\"1\"/></texts></animation></animations>"},
        {DataGame::kMapFile,
         "<levels><level num=\"1\"><rooms><room id=\"a\"><paths><path to_room_id=\"b\" node_name=\"z\"/></paths>"
         "</room></rooms></level></levels>"},
        {DataGame::kScenarioFile,
         "<scenario><level num=\"1\"><actions><action number=\"1\" type=\"UNION\" room_id=\"a\" "
         "node_name_for_open_zoom_zone=\"z\" id_modal_zoom_zone=\"q\" id_for_check_actualhint=\"q\" node_name=\"\">"
         "<strategy tool_id_for_open_zoom_zone=\"t\" zoom_zone_id=\"z\" tool_id=\"t\" tool_node_name=\"b\">"
         "<dependencies><dependency tool_id=\"t\"/></dependencies></strategy></action></actions></level></scenario>"},
        {"data/xmls/lang/en.xml", "<words><word key=\"T\" value=\"t\"/></words>"},
        {"data/xmls/lang/ru.xml", "<words><word key=\"T\" value=\"t\"/></words>"},
    };
}

}  // namespace

// An empty input has no selector byte, so it ends before anything is built.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::map<std::string, std::string> files = smallPack();
    auto chosen = files.begin();
    // The index counts in the map's sorted path order, not in the order listed above. With nine
    // files, byte 10 gives 10 % 9 = 1, the second path. Adding or renaming a file changes which
    // one a stored corpus input replaces.
    std::advance(chosen, data[0] % files.size());
    // A one-byte input leaves the chosen file present but empty, which is a different case from a
    // missing file.
    chosen->second.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    // The map is moved into the source, so neither it nor the chosen iterator may be used after
    // this.
    for (const engine::ContentError& finding : checkContentPack(ContentSource::fromMemory(std::move(files)))) {
        if (finding.file.empty() || finding.line < 0) std::abort();
    }
    // Drops process-wide state so that one input cannot influence the next.
    engine::ProcessState::reset();
    return 0;
}
