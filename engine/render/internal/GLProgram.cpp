/*
 * Turns a vertex and a fragment source into a linked GL program, or into an error text that names
 * the stage that failed. Each stage is compiled on its own, then both are linked with fixed
 * attribute slots, and the shader objects are released whatever the link gives. The resulting
 * GLProgram owns the GL id and remembers uniform locations, so its destructor needs the context
 * current.
 */
#include "engine/render/internal/GLProgram.h"

#include <memory>

namespace engine::render_internal {
namespace {
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null, so 1 means an empty log.
    if (length <= 1) return "(no info log)";
    std::string text(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    if (isProgram)
        glGetProgramInfoLog(object, length, &written, text.data());
    else
        glGetShaderInfoLog(object, length, &written, text.data());
    // `written` leaves out the terminator that the buffer had room for.
    text.resize(static_cast<size_t>(written));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0')) text.pop_back();
    return text;
}

GLuint compile(GLenum stage, const std::string& source, const std::string& header, std::string& error) {
    // GLSL wants #version ahead of any other code, so the header goes in front, and a source that
    // brings its own is passed unchanged.
    std::string full = source.find("#version") == std::string::npos ? header + source : source;
    GLuint shader = glCreateShader(stage);
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

std::unique_ptr<GLProgram> GLProgram::build(const std::string& vertexSource,
                                            const std::string& fragmentSource,
                                            const std::string& versionHeader, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, versionHeader, error);
    if (!vs) return nullptr;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, versionHeader, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // Bindings take effect at the next link, so they must come before glLinkProgram.
    glBindAttribLocation(id, kPositionAttribute, "a_position");
    glBindAttribLocation(id, kTexCoordAttribute, "a_texCoord");
    glBindAttribLocation(id, kColorAttribute, "a_color");
    glLinkProgram(id);
    // A linked program no longer needs its shaders. Deleting one still attached would only mark it
    // for deletion, so they are detached first.
    glDetachShader(id, vs);
    glDetachShader(id, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "program does not link: " + infoLog(id, true);
        glDeleteProgram(id);
        return nullptr;
    }
    return std::unique_ptr<GLProgram>(new GLProgram(id));
}

GLProgram::GLProgram(GLuint id) : id_(id) {
    mvp_ = glGetUniformLocation(id, "u_MVPMatrix");
    texture_ = glGetUniformLocation(id, "u_texture");
    time_ = glGetUniformLocation(id, "u_time");
}

GLProgram::~GLProgram() {
    glDeleteProgram(id_);
}

GLint GLProgram::uniformLocation(const std::string& name) {
    auto it = locations_.find(name);
    // A location of -1 is stored too, so an unknown name asks the driver only once.
    if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(id_, name.c_str())).first;
    return it->second;
}

}  // namespace engine::render_internal
