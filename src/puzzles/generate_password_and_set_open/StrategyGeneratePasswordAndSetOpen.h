// "generate_password_and_set_open": the close-up where the game reveals a code. Tapping its action node
// marks the zone solved and shows the password, drawn once per saved game with the shared random
// generator and kept in the save store under "key_in_db", where keypads and the digit-wheel lock read it.
// A solved zone's room shows its revealed look at every visit; its window shows the password again only
// when the action node is tapped again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"

namespace engine {
class Node;
}

// What the location file says about one password reveal; copied into every window's initializer.
struct PasswordRevealData {
    static constexpr int kDefaultMin = 1000;
    static constexpr int kDefaultMax = 9999;

    std::string zoneId;
    std::string keyInDb;
    std::string pathToText;
    std::string pathToSuffix;
    std::string prefixText;
    std::string nodeAction;
    int min = kDefaultMin;
    int max = kDefaultMax;
    std::vector<std::string> visibleNodes;
    std::vector<std::string> inVisibleNodes;
};

class StrategyGeneratePasswordAndSetOpen : public IStrategyZoomZone {
public:
    static constexpr const char* kInitializerTag = "StrategyGeneratePasswordAndSetOpen_FIELD_INITIALIZER";

    explicit StrategyGeneratePasswordAndSetOpen(PasswordRevealData data);

    // The room layer is the zone node's parent; a solved zone shows its revealed look in it.
    void initZoomZone(engine::Node* zoneNode) override;
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}

    // The password under data.keyInDb; drawn uniformly from data.min..data.max and stored when none is
    // stored yet, so it never changes once drawn.
    static std::string generateOrGet(const PasswordRevealData& data);

private:
    PasswordRevealData data_;
    std::weak_ptr<engine::Node> layer_;
};

// Reads "key_in_db", "path_to_text", "path_to_suffix", "prefix_text", "node_action" (all required, the key
// not empty), the optional decimal bounds "min" and "max" (defaults 1000 and 9999; a bound that is not a
// whole number, a negative one or min > max is a content error) and the optional "visible_nodes" and
// "in_visible_nodes" path lists.
class FactoryStrategyGeneratePasswordAndSetOpen : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
};
