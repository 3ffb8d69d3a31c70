// One card of the find-a-pair table: the button "card_NN..." of the window, its face (one of six types) and
// whether it shows its face. A tap on a face-down card asks the listeners whether it may turn (onTryOpen);
// a tap on a face-up card turns it back at once and tells them onClose. Turning takes 0.8 s; the picture
// changes half way, and a card turned face up tells onOpen at that moment. Taps while a card turns are
// ignored, so a card is never counted open while its back shows.
//
// The button is watched, not owned: once the window's content is gone the card does nothing. Listeners are
// held weakly.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class Card;

enum class CardType : int { C0 = 0, C1, C2, C3, C4, C5 };

class IListenerCard {
public:
    virtual ~IListenerCard() = default;
    virtual void onTryOpen(std::shared_ptr<Card> card) = 0;
    virtual void onOpen(std::shared_ptr<Card> card) = 0;
    virtual void onClose(std::shared_ptr<Card> card) = 0;
};

class Card : public std::enable_shared_from_this<Card> {
public:
    static constexpr const char* kBackImage = "common/game/minigame/findapair/card_close.png";
    static constexpr float kTurnSeconds = 0.8f;
    static constexpr float kFaceChangeSeconds = 0.4f;
    static constexpr float kHalfTurnDegrees = 180.0f;

    Card(std::string nodeName, std::string faceImage, CardType type, int index);

    // Finds the button by name under the window root and binds its taps; false when the root lacks it.
    bool init(engine::Node* windowRoot);
    void open();
    void close();
    void addListener(std::shared_ptr<IListenerCard> listener) { listeners_.push_back(listener); }

    int getIndex() const { return index_; }
    bool isOpened() const { return opened_; }
    bool isTurning() const { return turning_; }
    CardType getType() const { return type_; }
    const std::string& getFaceImage() const { return faceImage_; }
    const std::string& getNodeName() const { return nodeName_; }
    // The card's button while the window's content lives, else null.
    engine::Node* getWidget() const { return widget_.lock().get(); }
    // Its button exists and is shown (a matched pair's buttons are hidden).
    bool isOnTable() const;

private:
    void turn(float deltaAngle, const std::string& image, bool notifyOpen);

    int index_;
    bool opened_ = false;
    bool turning_ = false;
    std::weak_ptr<engine::Node> widget_;
    CardType type_;
    std::string faceImage_;
    std::string nodeName_;
    std::vector<std::weak_ptr<IListenerCard>> listeners_;
};
