// A cutscene: the timeline of the current cutscene's layout played once, full screen, with subtitles and
// sound effects at whole seconds, the cutscene's music once, and a skip button. While the layout loads a
// "Loading..." screen shows. When the timeline reaches its last frame, or the player skips, the cutscene
// number advances and the scene its record names follows (ManagerAnimationScene).
//
// Esc opens the pause menu over it: the timeline, the subtitles and the effects wait, the music with them,
// and go on from where they were at Resume.
//
// The only scene that keeps the screen on. A cutscene layout without "txt" shows subtitles at the entries'
// node paths; without "skip_video" it cannot be skipped.
#pragma once

#include <memory>

#include "engine/core/Scene.h"

namespace engine {
class Text;
class Timeline;
}  // namespace engine

class AnimationScene : public engine::Layer {
public:
    static constexpr const char* kLoadingLayout = "common/loading/loading";
    static constexpr const char* kLoadingName = "loading_name";
    static constexpr int kLoadingZOrder = 100;
    static constexpr const char* kAnimationNodeName = "ANIMATION_NODE";
    static constexpr const char* kSubtitleName = "txt";
    static constexpr const char* kSkipButtonName = "skip_video";
    static constexpr float kSetUpDelaySeconds = 0.3f;
    static constexpr float kUpdateSeconds = 1.0f;

    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<AnimationScene> create();
    // The cutscene the running scene shows, or null.
    static AnimationScene* running();
    const char* typeName() const override { return "AnimationScene"; }
    bool init();

    // Whole seconds of the cutscene passed so far (the number of per-second updates run).
    float getCount() const { return count_; }
    // The cutscene's timeline once it is set up (null before, or for a layout without one).
    const engine::Timeline* getTimeline() const { return timeline_.get(); }

    // Leaves for the main menu (the pause menu's choice): the cutscene counts as seen, as with Skip.
    void leaveToMenu();

    // The subtitle and Skip follow the screen's middle and top right corner when the window is resized.
    void onViewResized() override;

private:
    void setUp();
    void placeByScreen();
    void update();
    void skip();
    // The end of the cutscene; runs once however it is reached.
    void finish();

    float count_ = 0.f;
    engine::Text* subtitle_ = nullptr;       // the layout's "txt", a node of this scene
    engine::Node* skipButton_ = nullptr;     // the layout's "skip_video", a node of this scene
    engine::Node* animationNode_ = nullptr;  // the cutscene layout, a node of this scene
    std::shared_ptr<engine::Timeline> timeline_;
    bool finished_ = false;
};
