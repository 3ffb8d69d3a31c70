// Glow for hint markers and the back button. u_gtime is the strength of the glow (0 = none, 1 = full),
// u_ctime the pulses per second; the renderer's u_time drives the pulse, so a marker breathes while it
// is shown even though its uniforms are set once.
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_time;
uniform float u_gtime;
uniform float u_ctime;
out vec4 fragColor;
void main() {
    vec4 c = texture(u_texture, v_texCoord) * v_color;
    float pulse = 0.5 + 0.5 * sin(u_time * 6.2831853 * u_ctime);
    float glow = clamp(u_gtime, 0.0, 1.0) * (0.3 + 0.5 * pulse);
    vec3 warm = vec3(1.0, 0.86, 0.55);
    fragColor = vec4(min(c.rgb + warm * glow * c.a, vec3(1.0)), c.a * (0.7 + 0.3 * pulse));
}
