// Glow for hint markers and the back button: passes the quad through unchanged.
in vec2 a_position;
in vec2 a_texCoord;
in vec4 a_color;
uniform mat4 u_MVPMatrix;
out vec2 v_texCoord;
out vec4 v_color;
void main() {
    v_texCoord = a_texCoord;
    v_color = a_color;
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
}
