import QtQuick 2.15

// A blur of a texture provider (a ShaderEffectSource, or an item with a layer), drawn at this
// item's size: two passes of one small program, across and then down, each into a texture of
// its own. The result is itself a texture, so a scaled-up blur stretches it instead of running
// the program at every pixel it covers. One program for every blur keeps what a software GL
// compiles before the first frame small.
Item {
    id: root

    property var source: null
    // How far the blur reaches either way, in pixels of this item.
    property real radius: 0
    // The radius the program's five samples are laid for: a nine-pixel kernel, two pixels to a
    // sample. A larger radius spreads them apart, which shows as copies of sharp edges, so a
    // wide blur is better run on a copy small enough for its radius to be this one there.
    readonly property real kernelRadius: 4

    readonly property string program: "
        varying highp vec2 qt_TexCoord0;
        uniform sampler2D src;
        uniform highp vec2 step;
        uniform lowp float qt_Opacity;
        void main() {
            highp vec2 t = qt_TexCoord0;
            highp vec2 near = step * 1.3846153846;
            highp vec2 far = step * 3.2307692308;
            lowp vec4 c = texture2D(src, t) * 0.2270270270
                    + (texture2D(src, t + near) + texture2D(src, t - near)) * 0.3162162162
                    + (texture2D(src, t + far) + texture2D(src, t - far)) * 0.0702702703;
            gl_FragColor = c * qt_Opacity;
        }"

    ShaderEffect {
        id: across
        width: root.width
        height: root.height
        visible: false
        blending: false
        property var src: root.source
        property vector2d step: Qt.vector2d(root.radius / root.kernelRadius / Math.max(1, width), 0)
        fragmentShader: root.program
    }

    ShaderEffectSource {
        id: acrossCopy
        width: root.width
        height: root.height
        sourceItem: across
        visible: false
        hideSource: true
    }

    ShaderEffect {
        id: down
        anchors.fill: parent
        blending: false
        property var src: acrossCopy
        property vector2d step: Qt.vector2d(0, root.radius / root.kernelRadius / Math.max(1, height))
        fragmentShader: root.program
        layer.enabled: true
        layer.smooth: true
    }
}
