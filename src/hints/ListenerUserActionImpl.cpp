#include "hints/ListenerUserActionImpl.h"

void ListenerUserActionImpl::onTick(float /*seconds*/) {
    // The periodic markers arrive with the item markers.
}
