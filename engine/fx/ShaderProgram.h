// Custom shader programs for nodes. A program is its GLSL vertex and fragment sources (content files);
// the GL renderer compiles it on first use. Programs are cached by name; each node that uses one carries
// its own ProgramState with the float uniforms it sets.
//
// Conventions a content shader follows (documented in docs/rendering.md):
//   attributes a_position (vec2, design units), a_texCoord (vec2), a_color (vec4, tint with opacity);
//   uniforms u_MVPMatrix (mat4), u_texture (sampler2D), u_time (float, seconds since start), plus any floats.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

class ShaderProgram {
public:
    // Reads both sources through FileUtils; null (logged) when either file is missing or empty.
    static std::shared_ptr<ShaderProgram> createFromFiles(const std::string& vertexFile, const std::string& fragmentFile);
    ShaderProgram(std::string vertexSource, std::string fragmentSource);

    const std::string& vertexSource() const { return vertexSource_; }
    const std::string& fragmentSource() const { return fragmentSource_; }
    uint32_t id() const { return id_; }

private:
    std::string vertexSource_;
    std::string fragmentSource_;
    uint32_t id_;
};

class ShaderCache {
public:
    static ShaderCache& instance();
    void add(const std::string& name, std::shared_ptr<ShaderProgram> program);
    std::shared_ptr<ShaderProgram> get(const std::string& name) const;
    void clear();

private:
    std::map<std::string, std::shared_ptr<ShaderProgram>> programs_;
};

class ProgramState {
public:
    explicit ProgramState(std::shared_ptr<ShaderProgram> program) : program_(std::move(program)) {}
    const std::shared_ptr<ShaderProgram>& program() const { return program_; }

    void setUniformFloat(const std::string& name, float value) { floats_[name] = value; }
    const std::map<std::string, float>& floatUniforms() const { return floats_; }

private:
    std::shared_ptr<ShaderProgram> program_;
    std::map<std::string, float> floats_;
};

}  // namespace engine
