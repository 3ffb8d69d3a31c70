/*
 * Gives callers one shared instance, built at the first call.
 */
#include "puzzles/CacheWindow.h"

CacheWindow& CacheWindow::Instance() {
    static CacheWindow cache;
    return cache;
}
