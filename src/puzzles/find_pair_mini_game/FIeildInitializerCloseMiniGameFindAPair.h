// The award window of a won find-a-pair game: the award's picture in "award", "ok" on "btn_ok" and
// "Your Award!" in "txt"; "btn_ok" closes the window and hands out the award tool. The window is held
// weakly.
#pragma once

#include <memory>
#include <string>

#include "windows/IFIeildInitializer.h"

class IModal;

class FIeildInitializerCloseMiniGameFindAPair : public IFIeildInitializer {
public:
    FIeildInitializerCloseMiniGameFindAPair(std::string awardImage, std::string awardToolId,
                                            std::shared_ptr<IModal> awardWindow);
    void onInit(engine::Node* root) override;
    void onDestroy(engine::Node* /*root*/) override {}

private:
    std::string awardImage_;
    std::string awardToolId_;
    std::weak_ptr<IModal> awardWindow_;
};
