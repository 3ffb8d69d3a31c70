// Short messages at the top of the screen and glowing markers. Over an open close-up the message keeps
// the close-up's picture clear: at the top when the gap above holds it, else at the bottom of the screen,
// else shrunk into the larger gap; it follows the window's shape while it shows. The message frame is the
// parent of the text "frame_rame.txt" under the node given; without it no message is shown. Stateless.
#pragma once

#include "hints/IServiceHint.h"

class ServiceHintImpl : public IServiceHint {
public:
    static constexpr const char* kMessageTextPath = "frame_rame.txt";
    static constexpr const char* kWrongToolMessage = "NO THAT IS NOT APPROPRIATE";
    static constexpr float kWrongToolSeconds = 1.7f;
    static constexpr const char* kMarkerImage = "common/button_zoom_click.png";
    static constexpr float kMarkerSeconds = 2.4f;
    static constexpr int kFrameZOrder = 99999;
    // The nodes of a close-up's layout the message stays off, the first one present.
    static constexpr const char* kCloseUpPictureName = "picture";
    static constexpr const char* kCloseUpFrameName = "frame";

    // "NO THAT IS NOT APPROPRIATE" for 1.7 s, whatever the tool ids.
    void tryApplyToolOnZoomZone(const std::string& toolId, const std::string& requiredToolId,
                                engine::Node* node) const override;
    // The translated message in the frame, at the top of the screen (clear of an open close-up), hidden again after `seconds`. A new
    // message replaces one still showing and gets its full time.
    void showHintWithTime(const std::string& message, engine::Node* node, float seconds) const override;
    // A glowing marker over each direct child of node with one of these names, for 2.4 s.
    void hintAfterPlayerDelayed(engine::Node* node, const std::vector<std::string>& nodeNames) const override;
};
