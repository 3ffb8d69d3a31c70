// The hint button of the location HUD and its two-minute cooldown. The rest time lives in TimeSaverHelper;
// once a second (the global timer) it counts down by one and the HUD shows it: "interface_1.txt" reads
// "Hint" while a hint is available and the time left ("01:59") while it recharges, and the progress bar
// "interface_1.progress_hint" fills from 0 right after a hint to 100 when it is available again.
//
// A press on "interface_1.hint" runs the command the active room state installed when the rest time is
// below 1; otherwise it opens the offer to watch a reward video (ModalAsk on the HUD root's parent), whose
// reward ends the cooldown. Missing nodes are skipped; without the progress bar neither the text nor the
// bar is updated.
#pragma once

#include <memory>
#include <string>

#include "app/ITimer.h"
#include "hints/IGameComponent.h"

namespace engine {
class Node;
class Text;
class Button;
class LoadingBar;
}  // namespace engine
class ICommand;
class ModalAsk;

class RestoreHint : public IGameComponent, public ITimer, public std::enable_shared_from_this<RestoreHint> {
public:
    static constexpr const char* kTextPath = "interface_1.txt";
    static constexpr const char* kButtonPath = "interface_1.hint";
    static constexpr const char* kProgressPath = "interface_1.progress_hint";
    static constexpr const char* kHintTitle = "Hint";
    static constexpr int kCooldownSeconds = 120;

    // Builds the offer window, finds the HUD's hint nodes under root and binds the button. Must be
    // shared-owned first.
    void init(engine::Node* root) override;
    // The hint button's position, (0, 0) without a button.
    engine::Vec2 getPosition() const override;
    // Counts the cooldown down by one second (the argument is not used); a rest time above 120 is brought
    // down to 120 first, one below 1 is set to 0.
    void onTick(float seconds) override;
    void updateLoadingBar();
    // "MM:SS" of a number of seconds: 120 -> "02:00", 65 -> "01:05", 9 -> "00:09".
    static std::string getRestTimeAsString(int seconds);

    void setCommand(std::shared_ptr<ICommand> command) { command_ = std::move(command); }
    const std::shared_ptr<ICommand>& getCommand() const { return command_; }
    const std::shared_ptr<ModalAsk>& getOfferWindow() const { return offer_; }

private:
    void onPress();

    engine::Text* text_ = nullptr;
    engine::LoadingBar* progress_ = nullptr;
    engine::Button* button_ = nullptr;
    std::shared_ptr<ICommand> command_;
    std::shared_ptr<ModalAsk> offer_;
};
