#include "inventory/ToolServiceSingleton.h"

ToolServiceSingleton& ToolServiceSingleton::Instance() {
    static ToolServiceSingleton instance;
    return instance;
}
