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

void StoreLinks::readIfNeeded() {
    if (read_) return;
    read_ = true;
    errors_.clear();
    ContentSource source = ContentSource::fromSearchPaths();
    if (!source.exists(kSettingsFile)) return;
    XmlContentFile file(source, kSettingsFile, errors_);
    const XmlNode* store = file.requireRoot("store");
    if (store) {
        if (!storeOverridden_) storeUrl_ = attributeOr(store, "store_url");
        if (!webOverridden_) webUrl_ = attributeOr(store, "web_url");
    }
    for (const engine::ContentError& error : errors_) engine::log("%s", error.toString().c_str());
}
