#include "StartupChecks.h"

#include "app/Translator.h"
#include "data/DataGame.h"
#include "engine/app/Log.h"
#include "engine/layout/LayoutReader.h"
#include "data/ContentCheck.h"

namespace dread {

std::vector<engine::ContentError> startupContentErrors() {
    engine::LogSink previous = engine::setLogSink({});
    std::vector<engine::ContentError> errors = DataGame::Instance().contentErrors();
    for (const engine::ContentError& e : Translator::Instance().contentErrors())
        if (!e.warning) errors.push_back(e);  // an unknown element is the checker's business
    // Without these the game would start a room with no menu, back button or inventory.
    for (const std::string& layout : layoutsOfTheGame()) {
        engine::ContentError broken;
        if (!engine::LayoutReader::preload(layout, &broken)) errors.push_back(broken);
    }
    engine::setLogSink(std::move(previous));
    return errors;
}

}  // namespace dread
