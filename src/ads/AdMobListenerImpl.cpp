/*
 * Ends the hint wait by zeroing its remaining time on reward.
 */
#include "ads/AdMobListenerImpl.h"

#include "hints/TimeSaverHelper.h"

void AdMobListenerImpl::reward(const std::string&, const std::string&, double) {
    TimeSaverHelper::Instance().setRestTime(0);
}
