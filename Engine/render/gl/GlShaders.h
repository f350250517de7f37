#pragma once

namespace Xal::GlShaders {

// The fixed-function sprite stage: the colour is texture x vertex colour in all four
// channels. The vertex colour arrives as the packed ARGB value read as GL_BGRA,
// normalised, so it needs no swizzle here.
inline constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 uv;
uniform mat4 transform;
out vec4 vertexColor;
out vec2 texCoord;
void main()
{
    gl_Position = transform * vec4(position, 1.0);
    vertexColor = color;
    texCoord = uv;
}
)";

inline constexpr const char* kFragment = R"(#version 330 core
in vec4 vertexColor;
in vec2 texCoord;
uniform sampler2D image;
out vec4 fragColor;
void main()
{
    fragColor = texture(image, texCoord) * vertexColor;
}
)";

} // namespace Xal::GlShaders
