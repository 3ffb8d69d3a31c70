// The GL API for the renderer. On the desktop libepoxy loads it from whatever context SDL made (GL 3.3 core
// or OpenGL ES 3); in the browser the context is always WebGL 2, which is OpenGL ES 3.0, linked directly.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::render_internal {

// Whether the current context is desktop GL (false: OpenGL ES), and its version times ten (30 for 3.0).
#ifdef __EMSCRIPTEN__
inline bool isDesktopGL() { return false; }
inline int glContextVersion() { return 30; }
#else
inline bool isDesktopGL() { return epoxy_is_desktop_gl(); }
inline int glContextVersion() { return epoxy_gl_version(); }
#endif

}  // namespace engine::render_internal
