// The music switch of the main menu: the button "btn_no_sound" under the menu's root. Its normal image shows
// the current state and its pressed image the state a tap produces. Owned by the menu layer; it keeps a
// plain pointer to its button, valid while the menu scene lives.
#pragma once

#include <memory>

namespace engine {
class Button;
class Node;
}  // namespace engine

class BtnMusic : public std::enable_shared_from_this<BtnMusic> {
public:
    static constexpr const char* kButtonName = "btn_no_sound";
    static constexpr const char* kTextureOn = "common/button_sound_on.png";
    static constexpr const char* kTextureOff = "common/button_sound_off.png";

    // Finds the button among root's children, shows the current state and binds the tap. A root without the
    // button leaves the switch inert.
    void init(engine::Node* root);
    void loadTextureBtn();
    // Toggles the switch (stores it, pauses or resumes the music) and refreshes the images.
    void onClickBtn();

private:
    engine::Button* button_ = nullptr;
};
