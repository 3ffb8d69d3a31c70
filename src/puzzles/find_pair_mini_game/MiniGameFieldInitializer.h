// The find-a-pair table inside the zone's window. Every opening deals anew: twelve cards, six faces, each
// face twice, drawn from the engine's shared random generator (a seed always deals the same table). Two cards
// face up are judged 1.5 s after the second one turned: a pair leaves the table, two different faces turn
// back. When the table is empty the game is won for good (the zone id's key), the room and the window take
// their solved look, and the first win opens the award window that hands out the award tool.
//
// A judgement still waiting when the window closes is dropped: the cards it would touch are gone, and a
// partial game is lost with the window anyway.
//
// Must be shared-owned (the cards and the pending judgement hold it weakly). The window root and the room
// node are watched, not owned.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/find_pair_mini_game/Card.h"
#include "windows/IFIeildInitializer.h"

class IModal;
class ZoomZoneModal;

class MiniGameFieldInitializer : public IFIeildInitializer,
                                 public IListenerCard,
                                 public std::enable_shared_from_this<MiniGameFieldInitializer> {
public:
    static constexpr const char* kAwardLayout = "award/MainScene";
    static constexpr const char* kAwardInitializerTag = "REWARD_FIELD_INIT_MINI_GAME_FIND_A_PAIR";
    static constexpr const char* kHintText = "MINI_GAME_HINT";
    static constexpr float kHintSeconds = 5.0f;
    static constexpr float kJudgeDelaySeconds = 1.5f;
    static constexpr int kTypeCount = 6;
    static constexpr int kCardCount = 12;
    // Every draw is uniform over 0..kDrawMax, whatever the number of faces still to deal.
    static constexpr int kDrawMax = 10;
    static const char* const kCardNames[kCardCount];
    static const char* const kFaceImages[kTypeCount];

    MiniGameFieldInitializer(engine::Node* buttonParent, std::string zoneId, std::vector<std::string> shown,
                             std::vector<std::string> hidden, std::shared_ptr<IModal> window,
                             std::string awardToolId, std::string awardImage, std::string hintZoneId);

    void onInit(engine::Node* root) override;
    void onDestroy(engine::Node* root) override;
    void checkStateGame();

    void onTryOpen(std::shared_ptr<Card> card) override;
    void onOpen(std::shared_ptr<Card> card) override;
    // A card the player turned back is no longer waiting for its partner.
    void onClose(std::shared_ptr<Card> card) override;

    const std::vector<std::shared_ptr<Card>>& getCards() const { return cards_; }
    const std::shared_ptr<ZoomZoneModal>& getAwardWindow() const { return awardWindow_; }

    // The faces of a deal, in dealing order, drawn from the shared generator.
    static std::vector<CardType> deal();

private:
    void judge(const std::shared_ptr<Card>& first, const std::shared_ptr<Card>& second);
    void applySolvedLook();
    bool won() const;

    std::vector<std::weak_ptr<Card>> openCards_;
    std::weak_ptr<engine::Node> root_;
    std::weak_ptr<engine::Node> buttonParent_;
    std::string zoneId_;
    std::vector<std::string> shown_;
    std::vector<std::string> hidden_;
    std::vector<std::shared_ptr<Card>> cards_;
    std::weak_ptr<IModal> window_;
    std::shared_ptr<ZoomZoneModal> awardWindow_;
    std::string awardToolId_;
    std::string awardImage_;
    std::string hintZoneId_;
};
