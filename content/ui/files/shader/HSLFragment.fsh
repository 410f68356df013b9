// Shifts the picture's hue (u_HSL.x, in turns), saturation and lightness (u_HSL.y, u_HSL.z, -1 to 1).
#ifdef GL_ES
precision mediump float;
#endif
varying mediump vec2 v_texCoord;
varying lowp vec4 v_color;
uniform sampler2D u_texture;
uniform vec3 u_HSL;
uniform vec4 u_color;

vec3 rgbToHsl(vec3 c) {
    float maxc = max(max(c.r, c.g), c.b);
    float minc = min(min(c.r, c.g), c.b);
    float l = (maxc + minc) * 0.5;
    if (maxc == minc) return vec3(0.0, 0.0, l);
    float d = maxc - minc;
    float s = l > 0.5 ? d / (2.0 - maxc - minc) : d / (maxc + minc);
    float h;
    if (maxc == c.r) h = (c.g - c.b) / d + (c.g < c.b ? 6.0 : 0.0);
    else if (maxc == c.g) h = (c.b - c.r) / d + 2.0;
    else h = (c.r - c.g) / d + 4.0;
    return vec3(h / 6.0, s, l);
}

float hueToRgb(float p, float q, float t) {
    t = fract(t);
    if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

vec3 hslToRgb(vec3 hsl) {
    if (hsl.y == 0.0) return vec3(hsl.z);
    float q = hsl.z < 0.5 ? hsl.z * (1.0 + hsl.y) : hsl.z + hsl.y - hsl.z * hsl.y;
    float p = 2.0 * hsl.z - q;
    return vec3(hueToRgb(p, q, hsl.x + 1.0 / 3.0), hueToRgb(p, q, hsl.x), hueToRgb(p, q, hsl.x - 1.0 / 3.0));
}

void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    vec3 hsl = rgbToHsl(texel.rgb);
    hsl.x = fract(hsl.x + u_HSL.x);
    hsl.y = clamp(hsl.y * (1.0 + u_HSL.y), 0.0, 1.0);
    hsl.z = clamp(hsl.z + u_HSL.z * (u_HSL.z > 0.0 ? 1.0 - hsl.z : hsl.z), 0.0, 1.0);
    gl_FragColor = vec4(hslToRgb(hsl), texel.a) * u_color * v_color;
}
