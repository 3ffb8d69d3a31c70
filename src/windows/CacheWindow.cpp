#include "windows/CacheWindow.h"

CacheWindow& CacheWindow::Instance() {
    static CacheWindow cache;
    return cache;
}
