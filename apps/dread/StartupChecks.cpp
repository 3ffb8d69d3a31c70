#include "StartupChecks.h"

#include "app/Translator.h"
#include "data/DataGame.h"
#include "engine/app/Log.h"
#include "engine/layout/LayoutReader.h"
#include "scenes/MenuScene.h"

namespace dread {

std::vector<engine::ContentError> startupContentErrors() {
    engine::LogSink previous = engine::setLogSink({});
    std::vector<engine::ContentError> errors = DataGame::Instance().contentErrors();
    const auto& words = Translator::Instance().contentErrors();
    errors.insert(errors.end(), words.begin(), words.end());
    engine::ContentError menu;
    if (!engine::LayoutReader::preload(MenuScene::kLayout, &menu)) errors.push_back(menu);
    engine::setLogSink(std::move(previous));
    return errors;
}

}  // namespace dread
