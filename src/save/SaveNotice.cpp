/*
 * Asks the key-value store for a notice on each scheduled tick, keeps at most one in process-wide
 * state, and turns it into a banner that removes itself. poll() joins the two halves: a notice
 * waits while there is no running scene or a transition is under way, and a newer one replaces it
 * meanwhile. show() builds the banner, lets Banner::place() size it by the screen, and then adds
 * it to the scene. Nothing is polled until start() has run.
 */
#include "save/SaveNotice.h"
#include "engine/app/ProcessState.h"

#include <optional>

#include "app/Translator.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Text.h"

namespace SaveNotice {
namespace {

constexpr const char* kScheduleKey = "save_notice";
constexpr float kFontSize = 34.f;
constexpr float kPadding = 18.f;
constexpr float kWidestShare = 0.6f;
constexpr float kFadeSeconds = 0.5f;
// Above every window and the HUD.
constexpr int kZOrder = 100000;
const engine::Color4B kBannerColor{40, 12, 12, 225};
const engine::Color4B kTextColor{255, 236, 200, 255};

// One notice waiting for a scene to show it.
std::optional<engine::StoreNotice>& waiting() {
    struct Waiting {
        std::optional<engine::StoreNotice> notice;
    };
    return engine::ProcessState::get<Waiting>().notice;
}

// The banner places itself by the screen: across the top, in the middle, no wider than kWidestShare of
// it, again whenever the window is resized while it shows.
class Banner : public engine::LayerColor {
public:
    const char* typeName() const override { return "SaveNoticeBanner"; }

    // Works from the inside out: the text's size fixes the banner's, and that fixes the position.
    // In a view 1000 wide with its origin at 0, a text 400 wide gives a banner of 400 + 2 * 18 =
    // 436, whose left edge lies at (1000 - 436) * 0.5 = 282. The share caps the text, so the
    // padding comes on top of it.
    void place() {
        auto* text = dynamic_cast<engine::Text*>(getChildByName("text"));
        if (!text) return;
        engine::Director& director = engine::Director::instance();
        const engine::Vec2 origin = director.getVisibleOrigin();
        const engine::Size visible = director.getVisibleSize();
        text->ignoreContentAdaptWithSize(true);  // one line, as long as the message
        // The corners stay clear: the HUD's buttons and a cutscene's Skip live there.
        const float widest = visible.width * kWidestShare;
        if (text->getContentSize().width > widest) {
            text->ignoreContentAdaptWithSize(false);
            text->setContentSize({widest, text->getContentSize().height});
            // The line count depends on the width, so the width is set before the block is read;
            // two lines of height 40 then give a text 80 high.
            const engine::TextBlock& laidOut = text->block();
            text->setContentSize({widest, laidOut.lineHeight * static_cast<float>(laidOut.lines.size())});
        }
        const engine::Size textSize = text->getContentSize();
        setContentSize({textSize.width + 2 * kPadding, textSize.height + 2 * kPadding});
        setPosition(origin.x + (visible.width - getContentSize().width) * 0.5f,
                    origin.y + visible.height - getContentSize().height);
        text->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    }

    void onViewResized() override {
        engine::LayerColor::onViewResized();
        place();
    }
};

void show(engine::Scene& scene, const engine::StoreNotice& notice) {
    auto text = engine::Text::create(Translator::Instance().t(messageKey(notice.kind)), kFont, kFontSize);
    text->setName("text");
    text->setTextColor(kTextColor);
    text->setTextHorizontalAlignment(engine::TextHAlign::Center);
    auto banner = std::make_shared<Banner>();
    banner->initWithColor(kBannerColor);
    banner->setName(kNodeName);
    banner->addChild(text);
    // place() finds the text by name among the children, so naming and adding it come first. It
    // measures by the Director, not by a parent, and so can run before the banner is in the scene.
    banner->place();
    scene.addChild(banner, kZOrder);
    banner->runAction(engine::Sequence::create(engine::DelayTime::create(kShowSeconds),
                                               engine::FadeOut::create(kFadeSeconds),
                                               engine::RemoveSelf::create()));
}

void poll() {
    engine::Director& director = engine::Director::instance();
    engine::StoreNotice fresh = director.getKeyValueStore().takeNotice();
    // None must not overwrite a notice that still waits for a scene.
    if (fresh.kind != engine::StoreNotice::Kind::None) waiting() = std::move(fresh);
    engine::Scene* scene = director.getRunningScene();
    if (!waiting() || !scene || director.isInTransition()) return;
    show(*scene, *waiting());
    // Emptied once shown, or the next tick would put up the same banner again.
    waiting().reset();
}

}  // namespace

std::string messageKey(engine::StoreNotice::Kind kind) {
    using Kind = engine::StoreNotice::Kind;
    switch (kind) {
        case Kind::DamagedKeptAside:
            return "SAVE_DAMAGED_KEPT_ASIDE";
        case Kind::ReadOnly:
            return "SAVE_READ_ONLY";
        case Kind::DiskFull:
            return "SAVE_DISK_FULL";
        case Kind::CannotSave:
            return "SAVE_CANNOT_WRITE";
        case Kind::None:
            break;
    }
    return "";
}

void start() {
    waiting().reset();
    // The address serves as the target's identity: being static, it is the same on a second
    // start(), so unschedule() names the earlier entry before poll() is registered again.
    static const int target = 0;
    engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
    scheduler.unschedule(kScheduleKey, &target);
    scheduler.schedule([](float) { poll(); }, &target, 0.f, engine::Scheduler::kRepeatForever, 0.f,
                       kScheduleKey);
}

}  // namespace SaveNotice
