#version 300 es
// Qt defines the precision words away on desktop OpenGL; GLSL ES 3.00 needs them as they are.
#undef lowp
#undef mediump
#undef highp
precision highp float;
precision highp int;

#define COLOR_PASS 0
#define DEPTH_PASS 1
#define SPRITE_PASS 2

uniform int renderPass;

in vec4 vColor;
out vec4 fragColor;

void main()
{
    if (renderPass == SPRITE_PASS) {
        // A round point with a soft rim.
        float rim = 1.0 - smoothstep(0.4, 0.5, distance(gl_PointCoord, vec2(0.5, 0.5)));
        fragColor = vec4(vColor.rgb, vColor.a * rim);
    } else {
        // The depth pass runs with the colour mask off.
        fragColor = vColor;
    }
}
