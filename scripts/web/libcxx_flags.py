"""Builds libc++ 15 inside Emscripten 3.1.6: its sources need C++20 and their own private headers."""
import sys

path = sys.argv[1]
text = open(path).read()
old = "'-D_LIBCPP_DISABLE_VISIBILITY_ANNOTATIONS']\n"
new = "'-D_LIBCPP_DISABLE_VISIBILITY_ANNOTATIONS', '-std=c++20']\n  includes = ['system/lib/libcxx/src']\n"
if new not in text:
    if old not in text:
        sys.exit(f"{path}: the libc++ build flags are not where Emscripten 3.1.6 has them")
    text = text.replace(old, new, 1)
    open(path, "w").write(text)
