// One digit wheel, turned by two arrows in the lock's window. For each arrow N the window holds the
// button N (the arrow picture, pressed look while a finger is on it) and the touch area N + "_real", both
// direct children of the content. The first arrow turns the wheel up, the second down; the wheel shows
// 0..9 and wraps both ways. The wheel lives for one visit of its room, so its digit survives closing and
// reopening the window. Must be shared-owned (the arrows' callbacks hold it weakly).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/input_by_buttons/IButtonForInputDigit.h"

class ButtonForInputDigit : public IButtonForInputDigit,
                            public std::enable_shared_from_this<ButtonForInputDigit> {
public:
    static constexpr const char* kTouchAreaSuffix = "_real";
    static constexpr const char* kUpImage = "dialog/arrow_txt.png";
    static constexpr const char* kUpImagePressed = "dialog/arrow_txt_click.png";
    static constexpr const char* kDownImage = "dialog/arrow__lef_txt.png";
    static constexpr const char* kDownImagePressed = "dialog/arrow_left_txt_click.png";
    static constexpr int kValues = 10;

    ButtonForInputDigit(std::string upArrow, std::string downArrow, int index);

    void onInit(engine::Node* root) override;
    void onDestroy(engine::Node* /*root*/) override {}
    int getNumberButton() const override { return index_; }
    void addListener(std::weak_ptr<IListenerButtonForInputDigit> listener) override;

    void turnUp();
    void turnDown();
    int getValue() const { return counter_ % kValues; }

private:
    void bindArrow(engine::Node* root, const std::string& name, bool up);
    void notify();

    std::string upArrow_;
    std::string downArrow_;
    int index_;
    int counter_ = 0;  // kept within 0..9: only its value modulo 10 is ever shown
    std::vector<std::weak_ptr<IListenerButtonForInputDigit>> listeners_;
};
