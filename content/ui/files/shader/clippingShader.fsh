// Draws the picture inside a circle around u_circlecenter; outside it, u_color mixed by u_coefficient.x.
// u_coefficient.y is the circle's radius in pixels, u_coefficient.z the soft edge's width.
#ifdef GL_ES
precision mediump float;
#endif
varying mediump vec2 v_texCoord;
varying lowp vec4 v_color;
uniform sampler2D u_texture;
uniform vec2 u_resolution;
uniform vec2 u_circlecenter;
uniform vec4 u_color;
uniform vec4 u_coefficient;

void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    vec2 pixel = v_texCoord * u_resolution;
    float edge = max(u_coefficient.z, 1.0);
    float inside = 1.0 - smoothstep(u_coefficient.y - edge, u_coefficient.y, distance(pixel, u_circlecenter));
    vec4 outside = mix(texel, vec4(u_color.rgb, texel.a * u_color.a), u_coefficient.x);
    gl_FragColor = mix(outside, texel, inside) * v_color;
}
