// The hint cooldown's remaining seconds, for the whole process (0 or less: a hint is available). Read from
// the save key "Key_restore_rest_time" when first used and written back there when the process exits, so
// a cooldown survives a restart with the persistent store. It fetches the service provider while it is
// being built, so the provider outlives it.
#pragma once

#include <cstdint>

class TimeSaverHelper {
public:
    static constexpr const char* kSaveKey = "Key_restore_rest_time";

    static TimeSaverHelper& Instance();
    ~TimeSaverHelper();

    int32_t getRestTime() const { return restTime_; }
    void setRestTime(int32_t seconds) { restTime_ = seconds; }

    // Writes the rest time to the save store now (the exit does it too).
    void save() const;
    // Reads it from the save store again, as at creation (tests, a replaced store).
    void load();

private:
    TimeSaverHelper();
    int32_t restTime_ = 0;
};
