// "apply_tool_generatetext_move": tools applied in the close-up uncover a note bearing a five-digit code
// that other puzzles ask for. The code is drawn once per saved game, at the zone's first visit, with the
// shared random generator, and kept in the save store as decimal text under the content's key (with the
// flag "<key>_generated" beside it); it never changes afterwards. Once every step is done, the note's
// container sits at its end position in the close-up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"
#include "puzzles/steps/DependencyStrategyApplyToolsAndGetOtherTool.h"

class StrategyApplyToolGenerateTextAndMove : public IStrategyZoomZone {
public:
    static constexpr const char* kInitializerTag = "FieldInitializerApplyToolGenerateTextAndMove";
    static constexpr const char* kGeneratedSuffix = "_generated";
    static constexpr int kLowestCode = 10000;
    static constexpr int kHighestCode = 99999;
    using Steps = std::vector<std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>>;

    StrategyApplyToolGenerateTextAndMove(std::string zoneId, std::string key, std::string containerPath,
                                         engine::Vec2 endPosition, Steps steps);

    // Draws the code if this saved game has none yet, then shows every step's done look in the room.
    void initZoomZone(engine::Node* zoneNode) override;
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}

    // The stored code, drawn first when there is none.
    static std::string codeFor(const std::string& key);

private:
    std::string zoneId_;
    std::string key_;
    std::string containerPath_;
    engine::Vec2 endPosition_;
    Steps steps_;
    std::weak_ptr<engine::Node> layer_;
};

// Reads "container_for_text", "endposx", "endposy" (0 when not a number), "generatetextkey" (all required)
// and the steps.
class FactoryStrategyApplyToolGenerateTextAndMove : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
    std::vector<XmlVocabulary> parameterVocabulary() const override;
};
