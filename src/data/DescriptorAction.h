// One action of the scenario: what the player is expected to do next, where, and the save key that says it
// is done.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Node;
}

enum class TypeAction : int32_t { OTHER = 0, APPLY = 1, UNION = 2, NONE = 3 };

// How a "UNION" action points the player at the tools to combine.
class IStrategyExecutionHint {
public:
    virtual ~IStrategyExecutionHint() = default;
    virtual void executeHint(engine::Node* gameLayer, engine::Node* backButton) = 0;
};

struct DescriptorAction {
    DescriptorAction() = default;
    DescriptorAction(int32_t number, TypeAction type, std::string roomId, std::string nodeNameForOpenZoomZone,
                     std::string idModalZoomZone, std::string idForCheckActualHint, std::string nodeName,
                     std::shared_ptr<IStrategyExecutionHint> strategy)
        : number(number), type(type), roomId(std::move(roomId)),
          nodeNameForOpenZoomZone(std::move(nodeNameForOpenZoomZone)), idModalZoomZone(std::move(idModalZoomZone)),
          idForCheckActualHint(std::move(idForCheckActualHint)), nodeName(std::move(nodeName)),
          strategy(std::move(strategy)) {}

    int32_t number = 0;
    TypeAction type = TypeAction::NONE;
    std::string roomId;
    std::string nodeNameForOpenZoomZone;
    std::string idModalZoomZone;
    std::string idForCheckActualHint;
    std::string nodeName;
    std::shared_ptr<IStrategyExecutionHint> strategy;  // null unless a "UNION" action
};
