#ifdef GL_ES
precision highp float;
#endif
uniform vec4 vColor;
uniform vec3 vigettingRange;
varying vec2 clipXY;

void main()
{
    // 0 at the centre, the square root of 2 in the corners.
    float r = clamp((length(clipXY) - vigettingRange.x) / vigettingRange.y, 0.0, 1.0);
    gl_FragColor = vec4(vColor.rgb, pow(r, 1.5));
}
