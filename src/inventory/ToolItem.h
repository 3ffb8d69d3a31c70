// One tool of the tools file: its id, its inventory picture, and the zoom zone a tap on it opens (empty for a
// tool that is dragged). Immutable; whether it was found and used lives in the save store.
#pragma once

#include <string>

class ToolItem {
public:
    ToolItem(std::string id, std::string image, std::string idZoomZoneForOpenOnClick);

    const std::string& getID() const { return id_; }
    const std::string& getImage() const { return image_; }
    const std::string& getIdZoomZoneForOpenOnClick() const { return idZoomZoneForOpenOnClick_; }

    // Save keys: "was_found_tool" / "was_used_tool" + "key_prefix_tool" + id.
    std::string getKeyForFound() const;
    std::string getKeyForUsed() const;
    // Whether `key` is a found or used key, and of which tool id.
    static bool isFlagKey(const std::string& key, std::string& id);
    bool wasFound() const;
    bool wasUsed() const;
    void onFound() const;
    void onUse() const;

private:
    std::string id_;
    std::string image_;
    std::string idZoomZoneForOpenOnClick_;
};
