// The two addresses of the game's store page that the end-of-game screen opens: the store application's
// link and the web page (tried when the store application does not open). They are settings, not code:
// read on first use from the settings file kSettingsFile (found through the asset search paths), element
// <store> with the attributes "store_url" and "web_url"; the executable may override either (its
// --store-url and --store-web-url flags). A missing file leaves both empty; a malformed one is logged as a
// content error naming the file.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

class ContentSource;

class StoreLinks {
public:
    static constexpr const char* kSettingsFile = "settings/store.xml";

    static StoreLinks& Instance();

    // The addresses, read from the settings file at the first call unless set before.
    const std::string& getStoreUrl();
    const std::string& getWebUrl();
    // An override for this run; it survives later reads of the file.
    void setStoreUrl(std::string url);
    void setWebUrl(std::string url);
    // What was wrong with the settings file at its last read.
    const std::vector<engine::ContentError>& contentErrors() const { return errors_; }

    // Reads the settings file of source into the two addresses (each left as it is when the file lacks
    // it); content errors and warnings go to errors.
    static void readSettings(const ContentSource& source, std::string& storeUrl, std::string& webUrl,
                             std::vector<engine::ContentError>& errors);

    // Test hook: forgets the overrides and what was read; the next get reads the file again.
    void reset();

private:
    StoreLinks() = default;
    void readIfNeeded();

    bool read_ = false;
    bool storeOverridden_ = false;
    bool webOverridden_ = false;
    std::string storeUrl_;
    std::string webUrl_;
    std::vector<engine::ContentError> errors_;
};
