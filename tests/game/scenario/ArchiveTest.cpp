// The demo's archive played as a player plays it, in both languages: from the study, the letter and the
// raven's plinth are read, the bookcase's wheel lock is set to the plinth's digits, the archive's cabinet
// takes the letter's code and gives the crowbar and a slip, and the hatch, its cover pried off, takes the
// slip's code and leads down into the cellar. Every code is read off the screen.
#include <gtest/gtest.h>

#include "game/support/ScreenReading.h"
#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "autoplay/AutoplayScreen.h"
#include "data/DataGame.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "inventory/ListTools.h"
#include "location/GameScene.h"
#include "location/RegistryComponent.h"
#include "windows/CacheWindow.h"

namespace {

const std::string kDemo = std::string(DREAD_SOURCE_DIR) + "/res";
constexpr float kRoomChange = 1.1f;
constexpr float kPryAnimation = 1.6f;  // seven/anim_pry lasts 1.5 s

class Archive : public ::testing::TestWithParam<const char*> {
protected:
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions o;
        o.contentDir = kDemo;
        o.language = GetParam();
        return o;
    }
    void SetUp() override {
            ASSERT_TRUE(h.launch(app));
        h.step();
        ServiceProvider::getInstance().getDbService()->setBooleanByKey("intero_video", true);
        ServiceProvider::getInstance().getUserService()->setCurrentLocationID("third");
        ASSERT_TRUE(h.tap("play_btn"));
        h.advance(0.2f);
        ASSERT_EQ(room(), "third");
    }

    std::string room() const {
        const GameScene* scene = h.findOfType<GameScene>();
        return scene ? scene->getLocationData().id : std::string();
    }
    bool flag(const std::string& key) const {
        return ServiceProvider::getInstance().getDbService()->getBooleanByKey(key);
    }
    bool windowOpen() const { return CacheWindow::Instance().isOpen(); }
    void goThrough(const std::string& node, const std::string& to) {
        ASSERT_TRUE(h.tap(node));
        h.advance(kRoomChange);
        ASSERT_EQ(room(), to) << "after tapping " << node;
    }
    static engine::Node* toolInBar(const std::string& toolId) { return game_test::toolInBar(toolId); }
    static bool digits(const std::string& text, size_t count) {
        return text.size() == count && text.find_first_not_of("0123456789") == std::string::npos;
    }
    static std::string t(const std::string& key) { return Translator::Instance().t(key); }

    engine::testing::Harness h{options()};
    GameApplication app{kDemo};
};

TEST_P(Archive, FromTheStudyThroughTheArchiveDownToTheCellar) {
    ASSERT_TRUE(h.tap("study_desk"));
    ASSERT_TRUE(h.tap("dk_letter"));
    const std::string letter = h.textOf("dk_code");
    EXPECT_TRUE(digits(letter, 4)) << letter;
    EXPECT_EQ(h.textOf("dk_prefix"), t("LETTER_PREFIX"));
    EXPECT_NE(t("LETTER_PREFIX"), "LETTER_PREFIX");
    EXPECT_TRUE(h.isShown("dk_letter_open"));
    ASSERT_TRUE(h.tap("close"));

    ASSERT_TRUE(h.tap("study_raven"));
    EXPECT_TRUE(h.isShown("rv_dust"));
    ASSERT_TRUE(h.tap("rv_plate"));
    const std::string engraved = h.textOf("rv_code");
    EXPECT_TRUE(digits(engraved, 3)) << engraved;
    EXPECT_FALSE(h.isShown("rv_dust"));
    ASSERT_TRUE(h.tap("close"));

    // The bookcase's lock: each wheel turned up from 0 to its digit.
    ASSERT_TRUE(h.tap("study_bookcase"));
    EXPECT_EQ(h.textOf("txt_1") + h.textOf("txt_2") + h.textOf("txt_3"), "000");
    for (int wheel = 0; wheel < 3; ++wheel)
        for (int i = 0; i < engraved[wheel] - '0'; ++i)
            ASSERT_TRUE(h.tap("clik_" + std::to_string(2 * wheel + 1) + "_real"));
    EXPECT_FALSE(windowOpen());
    EXPECT_TRUE(h.isShown("study_archive_open"));
    goThrough("study_bookcase", "seven");

    // The cabinet takes the letter's code as it is typed.
    ASSERT_TRUE(h.tap("archive_cabinet"));
    for (char c : letter) ASSERT_TRUE(h.tap(std::string(1, c)));
    EXPECT_TRUE(flag("archive_cabinet"));
    EXPECT_TRUE(h.isShown("cb_inside"));
    EXPECT_TRUE(h.isShown("archive_cabinet_open"));
    ASSERT_TRUE(h.tap("cb_inside.btn_crowbar"));
    EXPECT_NE(toolInBar("crowbar"), nullptr);
    ASSERT_TRUE(h.tap("cb_inside.cb_slip"));
    const std::string slip = h.textOf("cb_inside.cb_slip_code");
    EXPECT_TRUE(digits(slip, 4)) << slip;
    EXPECT_EQ(h.textOf("cb_inside.cb_slip_prefix"), t("SLIP_PREFIX"));
    ASSERT_TRUE(h.tap("close"));

    // The hatch: pry the cover off, type the slip's code, enter.
    ASSERT_TRUE(h.tap("archive_hatch"));
    ASSERT_TRUE(h.isShown("hk_cover"));
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    h.dragFromTo(engine::testing::Harness::centerOf(toolInBar("crowbar")), {screen.width * 0.5f, screen.height * 0.55f});
    EXPECT_TRUE(flag("archive_hatch_pried"));
    h.advance(kPryAnimation);
    EXPECT_FALSE(h.isShown("hk_cover"));
    static const char* const names[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    for (char c : slip) ASSERT_TRUE(h.tap(std::string("zoom_hatch.") + names[c - '0']));
    EXPECT_EQ(h.textOf("zoom_hatch.text"), slip);
    ASSERT_TRUE(h.tap("zoom_hatch.enter"));
    EXPECT_FALSE(windowOpen());
    EXPECT_FALSE(h.isShown("archive_hatch_lid"));
    EXPECT_GT(h.audio().countOf(engine::RecordingAudio::CallKind::PlayEffect, "sound/fx/key.mp3"), 8u);
    goThrough("archive_hatch", "four");
}

// The hint inside the code close-ups points at what to use: the letter, the plinth, the lock's wheels.
TEST_P(Archive, TheHintPointsAtWhatEachCloseUpAsksFor) {
    // The chapter up to the study done, as the scenario's check keys say.
    // The archive's first action is the study desk's letter; everything the scenario lists before it is done.
    for (const DescriptorAction& action : DataGame::Instance().getScenarioData().front()->actions) {
        if (action.nodeNameForOpenZoomZone == "study_desk") break;
        ServiceProvider::getInstance().getDbService()->setBooleanByKey(action.idForCheckActualHint, true);
    }
    AutoplayScreen screen(h);
    constexpr float kCooldown = 121.f;
    const auto hint = [&]() -> std::string {
        h.advance(kCooldown);
        if (!screen.tap(AutoplayScreen::kHintButton)) return "no hint button";
        h.advance(1.2f);
        engine::Node* target = screen.pointedAt();
        return target ? target->getName() : std::string();
    };
    EXPECT_EQ(hint(), "study_desk");
    ASSERT_TRUE(h.tap("study_desk"));
    EXPECT_EQ(hint(), "dk_letter");
    ASSERT_TRUE(h.tap("dk_letter"));
    EXPECT_EQ(hint(), "close") << "the letter is read: the next thing is elsewhere";
    ASSERT_TRUE(h.tap("close"));
    ASSERT_TRUE(h.tap("study_raven"));
    EXPECT_EQ(hint(), "rv_plate");
    ASSERT_TRUE(h.tap("rv_plate"));
    ASSERT_TRUE(h.tap("close"));
    ASSERT_TRUE(h.tap("study_bookcase"));
    EXPECT_EQ(hint(), "txt_1") << "the wheels";
}

INSTANTIATE_TEST_SUITE_P(Languages, Archive, ::testing::Values("en", "ru"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
