/*
 * Measures the unit image on first use and serves the stored, scaled size afterwards.
 */
#include "inventory/HelperListTools.h"

#include "engine/app/Log.h"
#include "engine/app/ProcessState.h"
#include "engine/assets/FileUtils.h"

HelperListTools& HelperListTools::Instance() {
    return engine::ProcessState::get<HelperListTools>([] { return new HelperListTools(); });
}

const engine::Size& HelperListTools::getSize() {
    if (!measured_) {
        // Set before the read, so a missing image is logged once and its zero size is kept instead
        // of being retried.
        measured_ = true;
        std::optional<engine::Size> image = engine::FileUtils::instance().imageSize(kUnitImage);
        if (!image)
            engine::log("inventory bar: the cell unit image \"%s\" cannot be read; cells have no size",
                        kUnitImage);
        size_ = image.value_or(engine::Size{}) * kUnitScale;
    }
    return size_;
}
