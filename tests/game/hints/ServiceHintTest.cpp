/*
 * Checks the hint service's timed messages and item markers on a small window built by hand
 * instead of a loaded room. The fixture puts the window into a scene, runs it through the Director
 * and keeps raw pointers to the nodes the tests read; the scene owns those nodes, so the pointers
 * are good only while it lives. Each test calls the service with the window as root, then advances
 * the clock and looks at the frame or at the window's children, since messages and markers both
 * end by time.
 */
#include "../app/AppTestSupport.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/fx/ShaderProgram.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "hints/HelperHintService.h"
#include "hints/ServiceHintImpl.h"

using app_test::ShellTest;

namespace {
// A window layer holding the message frame "frame_rame" with its text, and two items to mark.
class HintMessages : public ShellTest {
protected:
    HintMessages() {
        auto scene = engine::Scene::create();
        auto window = engine::Node::create();
        auto frame = engine::Node::create();
        frame->setName("frame_rame");
        frame->setContentSize({600.f, 100.f});
        frame->setPosition(300.f, 0.f);
        // Hidden at the start, so a visible frame later can only come from the service.
        frame->setVisible(false);
        auto text = engine::Text::create();
        text->setName("txt");
        frame->addChild(text);
        window->addChild(frame);
        for (const char* name : {"lamp", "door"}) {
            auto item = engine::Node::create();
            item->setName(name);
            // The first letter tells the two items apart: the lamp stands at x 100, the door at x
            // 900.
            item->setPosition(name[0] == 'l' ? 100.f : 900.f, 200.f);
            window->addChild(item);
        }
        scene->addChild(window);
        root = window.get();
        // The locals carry the same names as the members, so without this-> the line would not
        // reach the field.
        this->frame = frame.get();
        this->text = text.get();
        engine::Director::instance().runWithScene(scene);
    }
    std::shared_ptr<IServiceHint> hints() { return ServiceProvider::getInstance().getHintService(); }
    engine::Node* root = nullptr;
    engine::Node* frame = nullptr;
    engine::Text* text = nullptr;
};
}  // namespace

TEST_F(HintMessages, TheWrongToolMessageShowsAtTheTopForOnePointSevenSeconds) {
    EXPECT_EQ(TimeSaverHelper::Instance().getRestTime(), 0) << "a fresh store has no cooldown";
    hints()->tryApplyToolOnZoomZone("rope", "key", root);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(text->getString(), "That does not fit.");
    // Half the frame's height of 100 is taken off the screen height of 768, which gives 718. The x
    // of 300 is left as the layout set it.
    EXPECT_FLOAT_EQ(frame->getPosition().y, 768.f - 50.f);
    EXPECT_FLOAT_EQ(frame->getPosition().x, 300.f);
    EXPECT_EQ(frame->getLocalZOrder(), 99999);
    // Checks at 1.6 and then 1.8 seconds enclose the 1.7 at which the message goes.
    h.advance(1.6f);
    EXPECT_TRUE(frame->isVisible());
    h.advance(0.2f);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(HintMessages, ANewMessageGetsItsFullTimeAndANodeWithoutFrameShowsNothing) {
    hints()->showHintWithTime("LOCKED", root, 3.f);
    h.advance(2.5f);
    hints()->showHintWithTime("Twice", root, 3.f);
    // At 3.5 seconds the first message's three seconds are over, while the second, shown at 2.5,
    // lasts until 5.5.
    h.advance(1.f);
    EXPECT_TRUE(frame->isVisible()) << "the first message's time must not cut the second one short";
    // The argument is a key that the service looks up, not the text it shows.
    EXPECT_EQ(text->getString(), "second value");

    // A root without "frame_rame" and a null root are both accepted; the service does not build a
    // frame of its own, so the bare node stays childless.
    auto bare = engine::Node::create();
    hints()->showHintWithTime("LOCKED", bare.get(), 3.f);
    hints()->showHintWithTime("LOCKED", nullptr, 3.f);
    EXPECT_EQ(bare->getChildrenCount(), 0u);
}

TEST_F(HintMessages, MarkersGlowOverNamedChildrenForAWhile) {
    // "missing" names no child and is passed over, so three names make two markers, in the order
    // of the list.
    hints()->hintAfterPlayerDelayed(root, {"lamp", "missing", "door"});
    std::vector<engine::Sprite*> markers;
    // The window's own children are plain nodes, so a sprite directly under it must be a marker.
    for (const auto& child : root->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) markers.push_back(sprite);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->getPosition(), (engine::Vec2{100.f, 200.f}));
    EXPECT_EQ(markers[0]->getTextureName(), "common/button_zoom_click.png");
    const auto& state = markers[0]->getProgramState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->program(), engine::ShaderCache::instance().get("shader_pos_glow"));
    EXPECT_EQ(state->floatUniforms().at("u_gtime"), 1.0f);
    EXPECT_EQ(state->floatUniforms().at("u_ctime"), 0.5f);
    h.advance(2.5f);
    // The three left are the frame and the two items.
    EXPECT_EQ(root->getChildrenCount(), 3u) << "the markers removed themselves";
}
