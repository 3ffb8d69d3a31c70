// The glow that marks a thing on screen: the content's shader "shaders/glow/shader_pos.vert/.frag", built
// once and cached by the engine as "shader_pos_glow", set on the node with the uniforms u_gtime = 1.0 and
// u_ctime = 0.5 (set once, not animated). Without the shader files the node is left as it is.
#pragma once

namespace engine {
class Node;
}

class HelperHintService {
public:
    static constexpr const char* kVertexShader = "shaders/glow/shader_pos.vert";
    static constexpr const char* kFragmentShader = "shaders/glow/shader_pos.frag";
    static constexpr const char* kProgramName = "shader_pos_glow";

    static void wrap(engine::Node* sprite);
};
