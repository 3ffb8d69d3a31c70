/*
 * Serves the two store addresses from memory after a single lazy read of the settings file. Both
 * getters go through readIfNeeded, while the setters store a value and raise a flag that keeps a
 * later read from replacing it.
 */
#include "platform/StoreLinks.h"

#include "data/ContentSource.h"
#include "data/XmlContentFile.h"
#include "engine/app/Log.h"
#include "engine/app/ProcessState.h"

StoreLinks& StoreLinks::Instance() {
    return engine::ProcessState::get<StoreLinks>([] { return new StoreLinks(); });
}

const std::string& StoreLinks::getStoreUrl() {
    readIfNeeded();
    return storeUrl_;
}

const std::string& StoreLinks::getWebUrl() {
    readIfNeeded();
    return webUrl_;
}

void StoreLinks::setStoreUrl(std::string url) {
    storeUrl_ = std::move(url);
    storeOverridden_ = true;
}

void StoreLinks::setWebUrl(std::string url) {
    webUrl_ = std::move(url);
    webOverridden_ = true;
}

void StoreLinks::reset() {
    read_ = storeOverridden_ = webOverridden_ = false;
    storeUrl_.clear();
    webUrl_.clear();
    errors_.clear();
}

void StoreLinks::readSettings(const ContentSource& source, std::string& storeUrl, std::string& webUrl,
                              std::vector<engine::ContentError>& errors) {
    static constexpr XmlElementRule kSettingsFormat[] = {{"", "store", "store_url web_url"}};
    XmlContentFile file(source, kSettingsFile, errors);
    const XmlNode* store = file.requireRoot("store");
    if (!store) return;
    file.warnUnknown(store, {kSettingsFormat});
    // Presence decides, not content: only a missing attribute leaves the caller's string
    // untouched.
    if (hasAttribute(store, "store_url")) storeUrl = attributeOr(store, "store_url");
    if (hasAttribute(store, "web_url")) webUrl = attributeOr(store, "web_url");
}

void StoreLinks::readIfNeeded() {
    if (read_) return;
    // Set before the file is looked for, so a missing or malformed file is tried once and not at
    // each get; reset() allows another try.
    read_ = true;
    errors_.clear();
    ContentSource source = ContentSource::fromSearchPaths();
    if (!source.exists(kSettingsFile)) return;
    // The read works on copies so that an override survives it: with only the store address
    // overridden and both attributes in the file, the web address alone is taken over.
    std::string storeUrl = storeUrl_;
    std::string webUrl = webUrl_;
    readSettings(source, storeUrl, webUrl, errors_);
    if (!storeOverridden_) storeUrl_ = std::move(storeUrl);
    if (!webOverridden_) webUrl_ = std::move(webUrl);
    for (const engine::ContentError& error : errors_) engine::log("%s", error.toString().c_str());
}
