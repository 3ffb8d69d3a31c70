// A linked GL program with the locations the renderer sets, built from sources that follow the
// conventions of docs/rendering.md. Needs a current GL context.
#pragma once

#include "engine/render/internal/GL.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine::render_internal {

// Attribute locations are fixed at link time so one vertex layout serves every program.
enum AttributeLocation : GLuint { kPositionAttribute = 0, kTexCoordAttribute = 1, kColorAttribute = 2 };

class GLProgram {
public:
    // Compiles and links; on failure returns null and puts the stage and the driver's info log in `error`.
    // A source with no #version line gets the context's header (`versionHeader`) in front of it.
    static std::unique_ptr<GLProgram> build(const std::string& vertexSource,
                                            const std::string& fragmentSource,
                                            const std::string& versionHeader, std::string& error);
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    GLuint id() const { return id_; }
    GLint mvpLocation() const { return mvp_; }
    GLint textureLocation() const { return texture_; }
    GLint timeLocation() const { return time_; }
    // -1 for a name the program does not use (glUniform ignores it).
    GLint uniformLocation(const std::string& name);

    uint64_t configuredFrame = 0;  // the frame whose per-frame uniforms were last set on this program

private:
    explicit GLProgram(GLuint id);
    GLuint id_ = 0;
    GLint mvp_ = -1, texture_ = -1, time_ = -1;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::render_internal
