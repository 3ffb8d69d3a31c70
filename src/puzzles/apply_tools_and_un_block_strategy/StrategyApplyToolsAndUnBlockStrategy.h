// "apply_tools_and_un_block_strategy": tools applied in the close-up unlock a second puzzle, which then
// takes over the same window. The zone's flag says every step is done (so zones waiting for this one open
// only once the whole puzzle is through); the second puzzle keeps its own id and flags.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"
#include "puzzles/steps/DependencyStrategyApplyToolsAndGetOtherTool.h"

class StrategyApplyToolsAndUnBlockStrategy : public IStrategyZoomZone {
public:
    static constexpr const char* kInitializerTag = "FieldInitializerApplyToolAndUnblock";
    using Steps = std::vector<std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>>;

    // inner: the blocked strategy, as the registry built it.
    StrategyApplyToolsAndUnBlockStrategy(std::string zoneId, Steps steps, std::shared_ptr<IStrategyZoomZone> inner);

    // Shows each step's look in the room (done when the step or the zone is done). Once the zone is solved
    // the second puzzle is initialised too, so that the room shows its progress at every visit.
    void initZoomZone(engine::Node* zoneNode) override;
    void execute(std::shared_ptr<IModal> window) override;
    // Handed on to the second puzzle as well.
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> listener) override;

    const std::shared_ptr<IStrategyZoomZone>& getInnerStrategy() const { return inner_; }

private:
    std::string zoneId_;
    Steps steps_;
    std::shared_ptr<IStrategyZoomZone> inner_;
    std::weak_ptr<engine::Node> zoneNode_;
};

// Reads the first child "blocked_strategy" ("id", "type", optional "desc": the second puzzle, built by the
// registry with its own id) and the steps. A missing "blocked_strategy" or attribute is a content error.
class FactoryStrategyApplyToolsAndUnBlockStrategy : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
    std::vector<XmlVocabulary> parameterVocabulary() const override;
};
