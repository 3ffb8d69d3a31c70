// "composit_on_one_window": several strategies behind one zone and one window. Each part has its own id
// (and solved flag) and its own blocking conditions; a tap is passed to every part in order with the same
// window, so the first part's request opens it and the later parts' initializers join the open window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"

class CompositStrategy : public IStrategyZoomZone {
public:
    CompositStrategy(std::vector<std::shared_ptr<IStrategyZoomZone>> parts, std::string zoneId);

    // Resets the zone's hint executor to the default one, then initialises every part in order.
    void initZoomZone(engine::Node* zoneNode) override;
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> listener) override;

    const std::vector<std::shared_ptr<IStrategyZoomZone>>& getParts() const { return parts_; }

private:
    std::vector<std::shared_ptr<IStrategyZoomZone>> parts_;
    std::string zoneId_;
};

// Reads the parts: from the first "strategy" child of the parameter element on, every later sibling element
// whatever its name, each with the required "type" and "id" and an optional first child "desc" (the part's
// own parameter element). No "strategy" child, or a part without "type" or "id", is a content error of the
// location file; such a part is left out.
class FactoryCompositStrategy : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
    std::vector<XmlVocabulary> parameterVocabulary() const override;
};
