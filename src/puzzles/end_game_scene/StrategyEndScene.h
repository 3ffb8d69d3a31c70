// "end_game_scene": the texts and buttons of the end-of-game screen. initZoomZone takes the screen's content
// root. "btn_restart" leads to the main menu; "btn_ok" opens the game's store page (the store application,
// else the web page, StoreLinks) when the device is online, and the no-internet window otherwise.
#pragma once

#include <memory>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"

class ModalGameEnd;

class StrategyEndScene : public IStrategyZoomZone {
public:
    static constexpr const char* kNoInternetLayout = "common/no_internet/no_internet";
    static constexpr const char* kInitializerTag = "StrategyEndScene";
    static constexpr float kMenuFadeSeconds = 1.0f;

    void initZoomZone(engine::Node* root) override;
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}

    // The no-internet window, once initZoomZone made it.
    const std::shared_ptr<ModalGameEnd>& getNoInternetWindow() const { return window_; }

private:
    std::shared_ptr<ModalGameEnd> window_;
};

// Reads nothing: the end-of-game screen asks for it with no element and an empty zone id.
class FactoryGameEndScene : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
    std::vector<XmlVocabulary> parameterVocabulary() const override;
};
