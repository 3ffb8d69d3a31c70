// What the two keypad close-ups share. At every opening, and after every tool step's animation, the
// window is rebuilt from the save store: the tool steps (if any) show their pending and done looks in the
// window, the first pending step's tool slot is registered with the inventory bar, and only once no step
// is pending are the keys bound. A key types one character into the label "text" (a direct child of the
// window content, at most 8 characters); "del" takes the last one back; every press plays the keypad's
// sound. The typed text starts empty at every opening.
//
// A code is right when it equals, byte for byte, the non-empty code stored under the keypad's key: an
// empty stored code (no puzzle has drawn it yet) matches nothing, not even an empty entry.
//
// Must be shared-owned (the tool slot and the keys' callbacks hold it weakly).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "inventory/IListenerAnimation.h"
#include "puzzles/steps/DependencyStrategyApplyToolsAndGetOtherTool.h"
#include "windows/IFIeildInitializer.h"

class IModal;
class ListenerListTools;

// What the location file says about a keypad, shared by both kinds.
struct KeypadData {
    using Steps = std::vector<std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>>;
    std::string zoneId;
    std::string codeKey;     // "text_like_generated_text_key"
    std::string soundTouch;  // played at every key press; empty for none
    Steps steps;             // sorted by number

    // Reads "text_like_generated_text_key" (required and not empty: a keypad without a code could never
    // be solved, or, worse, be solved by typing nothing), "sound_touch" (required, may be empty) and the
    // "dependency" steps of the parameter element. False after reporting a content error.
    static bool read(const rapidxml::xml_node<>* node, const std::string& zoneId, KeypadData& data);
};

class KeypadFieldInitializer : public IFIeildInitializer,
                               public IListenerAnimation,
                               public std::enable_shared_from_this<KeypadFieldInitializer> {
public:
    static constexpr size_t kMaxTypedCharacters = 8;
    static constexpr const char* kLabelName = "text";
    static constexpr const char* kDeleteName = "del";
    static constexpr const char* kEnterName = "enter";
    // Node name of a key -> the character it types.
    using Keys = std::vector<std::pair<const char*, char>>;

    // layer: the room layer behind the window, watched (may be null); window: watched.
    KeypadFieldInitializer(KeypadData data, engine::Node* layer, const std::shared_ptr<IModal>& window);

    void onInit(engine::Node* root) override;
    void onDestroy(engine::Node* root) override;
    void onStart() override {}
    void onEnd(engine::Node* node) override;

    virtual void recalculateState(engine::Node* root);

    const std::string& getTypedText() const { return typed_; }

protected:
    virtual const Keys& keys() const = 0;
    virtual bool hasEnter() const = 0;
    // After a character was appended, and when "enter" is pressed (if the keypad has it).
    virtual void onTyped(engine::Node* /*root*/) {}
    virtual void onEnter(engine::Node* /*root*/) {}

    // The first pending step, after showing every step's look in the window and registering the pending
    // step's tool slot; null when every step is done.
    std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool> currentStepAndShowSteps(engine::Node* root);
    void initStateWhenEnterTextPossible(engine::Node* root);
    void releaseListener();
    bool typedCodeIsRight() const;
    bool solved() const;
    void markSolved() const;

    KeypadData data_;
    std::weak_ptr<engine::Node> layer_;
    std::weak_ptr<IModal> window_;

private:
    void press(char character, engine::Node* root);
    void erase();
    void showTyped() const;
    void playTouchSound() const;

    std::weak_ptr<engine::Node> root_;
    std::weak_ptr<engine::Node> label_;
    std::shared_ptr<ListenerListTools> listener_;
    std::string typed_;
};
