/*
 * Looks the back button up in the registry on each call and ignores the window it is given.
 */
#include "hints/executors/FieldCloseModalForHintForBoss.h"

#include "hints/HelperEffect.h"
#include "location/RegistryComponent.h"

void FieldCloseModalForHintForBoss::executeHint(engine::Node* /*windowRoot*/) {
    HelperEffect::applyBtnBackEffect(RegistryComponent::Instance().getBackBtn());
}
