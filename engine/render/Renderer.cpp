// OpenGL 3.3 drawing: instanced meshes with lambert and hemisphere ambient light, floor
// blobs, world labels and the overlay, into a multisampled framebuffer.
//
// Sections: shaders; helpers; state; frame; scene; labels; overlay; read-back.
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/InstanceBatcher.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshLibrary.h"
#include "engine/graphics/RenderRegistry.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/pictures/RuntimeSprites.h"
#include "engine/render/LabelPlacement.h"
#include "engine/render/FontCache.h"
#include "engine/render/IconSet.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Window.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_map>

namespace Engine {

namespace {

// --- shaders -------------------------------------------------------------------------
constexpr const char* MeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iNormal0;
layout(location = 8) in vec4 iNormal1;
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    vColor = aColor * iColor;
}
)";

// The output is multiplied by alpha to suit the ONE, ONE_MINUS_SRC_ALPHA blending of the
// transparent pass. The ambient factor follows the normal's height: 1.06 facing up, 0.92 sideways,
// 0.78 facing down. Unlit meshes return before the normal is used.
constexpr const char* MeshFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
out vec4 oColor;
void main() {
    if (uUnlit != 0) { oColor = vec4(vColor.rgb * vColor.a, vColor.a); return; }
    vec3 n = normalize(vNormal);
    float direct = max(dot(n, uToLight), 0.0);
    // Sky from above, a darker bounce from below: shapes read without real shadows.
    vec3 ambient = uAmbient * mix(0.78, 1.06, 0.5 + 0.5 * n.y);
    vec3 lit = vColor.rgb * (ambient + uLightColor * direct);
    oColor = vec4(lit * vColor.a, vColor.a);
}
)";

// One flat square is stretched per instance: the w component is the radius that scales the corners
// around the centre in x and z. The lift of 0.01 keeps the blob from fighting with a floor at the
// same height for depth.
constexpr const char* ShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterRadius;
layout(location = 2) in vec4 iParams;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vStrength;
void main() {
    vec3 p = vec3(iCenterRadius.x + aCorner.x * iCenterRadius.w, iCenterRadius.y + 0.01,
                  iCenterRadius.z + aCorner.y * iCenterRadius.w);
    gl_Position = uViewProjection * vec4(p, 1.0);
    vLocal = aCorner;
    vStrength = iParams.x;
}
)";

// The blob has full strength out to a quarter of its radius and fades to nothing at the rim. The
// square's corners lie at a distance of about 1.41, so they come out fully transparent and the
// shape reads as round.
constexpr const char* ShadowFragmentShader = R"(#version 330 core
in vec2 vLocal;
in float vStrength;
out vec4 oColor;
void main() {
    float d = length(vLocal);
    float a = vStrength * (1.0 - smoothstep(0.25, 1.0, d));
    oColor = vec4(vec3(0.08, 0.08, 0.16) * a, a);
}
)";

// Pixels become clip coordinates with y flipped, since the overlay counts down from the top. On a
// 540x960 picture, pixel (0, 0) maps to (-1, 1) and (540, 960) to (1, -1).
constexpr const char* OverlayVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aSize;
layout(location = 5) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vSize;
out vec4 vParams;
void main() {
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vSize = aSize;
    vParams = aParams;
}
)";

// The first parameter is unpacked as Overlay::Quad packed it: 15 means mode 3, reversed, starting
// a quarter turn in. Radial fills turn the angle into a 0..1 share clockwise from the top, and
// fract wraps it past the start. Corners and rings use a signed distance in pixels, negative
// inside, so edges fade over one pixel at whatever size the rectangle has. The radius is capped at
// half the shorter side. Atlas and runtime texels must already be multiplied by alpha, because
// only the tint is multiplied here.
constexpr const char* OverlayFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vSize;
in vec4 vParams;
uniform sampler2D uAtlas;
out vec4 oColor;
void main() {
    int code = int(vParams.x + 0.5);
    int mode = code & 3;
    bool reverse = (code & 4) != 0;
    float start = float(code >> 3) * 0.25;
    float amount = vParams.y;
    if (mode == 1) {
        float t = reverse ? 1.0 - vLocal.x : vLocal.x;
        if (t > amount) discard;
    } else if (mode == 2) {
        float t = reverse ? vLocal.y : 1.0 - vLocal.y;
        if (t > amount) discard;
    } else if (mode == 3) {
        vec2 d = vLocal - 0.5;
        float t = atan(d.x, -d.y) / 6.28318531;
        t = reverse ? fract(start - t) : fract(t - start);
        if (t > amount) discard;
    }
    float mask = 1.0;
    float radius = min(vParams.z, 0.5 * min(vSize.x, vSize.y));
    if (radius > 0.0 || vParams.w > 0.0) {
        vec2 h = 0.5 * vSize;
        vec2 q = abs((vLocal - 0.5) * vSize) - h + radius;
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        mask = clamp(0.5 - dist, 0.0, 1.0);
        if (vParams.w > 0.0) mask *= clamp(dist + vParams.w + 0.5, 0.0, 1.0);
    }
    vec4 texel = texture(uAtlas, vUv);
    oColor = texel * vec4(vColor.rgb * vColor.a, vColor.a) * mask;
}
)";

// --- helpers -------------------------------------------------------------------------
GLuint Compile(GLenum i_Type, const char* i_Source)
{
    const GLuint shader = glCreateShader(i_Type);
    glShaderSource(shader, 1, &i_Source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // A failed shader is logged, deleted and reported as 0, a name OpenGL never gives to a real
    // shader, so Link can test the results as plain truth values.
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error("Renderer: shader does not compile: {}", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* i_Vertex, const char* i_Fragment)
{
    const GLuint vs = Compile(GL_VERTEX_SHADER, i_Vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, i_Fragment);
    if (!vs || !fs) return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; OpenGL keeps them until the program
    // goes, so no names have to be remembered for later.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        Log::Error("Renderer: shader program does not link: {}", log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// OpenGL takes buffer offsets as pointers.
const void* Offset(std::size_t i_Bytes)
{
    return reinterpret_cast<const void*>(i_Bytes); // NOLINT(performance-no-int-to-ptr)
}

void FloatAttribute(GLuint i_Location, GLint i_Count, GLsizei i_Stride, std::size_t i_Offset, GLuint i_Divisor)
{
    // The attribute is recorded in the bound vertex array and reads from the buffer bound to
    // GL_ARRAY_BUFFER at this moment, so both must be bound before the call. A divisor of 0 steps
    // per vertex, 1 per instance.
    glEnableVertexAttribArray(i_Location);
    glVertexAttribPointer(i_Location, i_Count, GL_FLOAT, GL_FALSE, i_Stride, Offset(i_Offset));
    glVertexAttribDivisor(i_Location, i_Divisor);
}

// Grows a streaming buffer to at least i_Bytes and fills it; orphaning the old storage
// lets the driver keep drawing from it while this frame writes.
void Stream(GLenum i_Target, GLuint i_Buffer, std::size_t& io_Capacity, const void* i_Data, std::size_t i_Bytes)
{
    glBindBuffer(i_Target, i_Buffer);
    // Doubling keeps growth rare when the need creeps up: with room for 1000 bytes, a need of 1200
    // gives 2000, while a need of 5000 gives exactly 5000. The capacity never shrinks. The buffer
    // stays bound afterwards.
    if (i_Bytes > io_Capacity) io_Capacity = std::max<std::size_t>(i_Bytes, io_Capacity * 2);
    glBufferData(i_Target, static_cast<GLsizeiptr>(io_Capacity), nullptr, GL_STREAM_DRAW);
    if (i_Bytes > 0) glBufferSubData(i_Target, 0, static_cast<GLsizeiptr>(i_Bytes), i_Data);
}

struct GpuMesh {
    GLuint Vao = 0, Vertices = 0, Indices = 0;
    GLsizei IndexCount = 0;
    // The library's revision at the time of upload. Mesh compares it to decide whether the buffers
    // still match the data.
    std::uint32_t Revision = 0;
};

// The main camera of the scene last drawn, on the current picture.
class FrameView final : public RenderView {
  public:
    glm::vec2 ScreenSize() const override { return Size; }
    const Camera* ViewCamera() const override
    {
        // The camera is looked up on each call, not stored, so a change of main camera shows at
        // once. Before the first scene is drawn, or when the scene has no registry, the answer is
        // null.
        if (!DrawnScene) return nullptr;
        const auto* registry = DrawnScene->FindSystem<RenderRegistry>();
        return registry ? registry->MainCamera() : nullptr;
    }
    // Not owned, and still set after the frame ends, so the scene has to stay alive for as long as
    // the view is asked for its camera.
    Scene* DrawnScene = nullptr;
    glm::vec2 Size{1.0f};
};

} // namespace

// --- state ---------------------------------------------------------------------------
struct Renderer::Impl {
    Window* Win = nullptr;
    RendererOptions Options;
    // Set once from the result of Init. While it is false the frame calls do no OpenGL work.
    bool Ready = false;

    GLuint MeshProgram = 0, ShadowProgram = 0, OverlayProgram = 0;
    GLint MeshViewProjection = -1, MeshToLight = -1, MeshLightColor = -1, MeshAmbient = -1, MeshUnlit = -1;
    GLint ShadowViewProjection = -1, OverlayScreen = -1, OverlayAtlas = -1;

    // Indexed directly by mesh id and filled on first use; an entry whose Vao is 0 has not been
    // uploaded yet.
    std::vector<GpuMesh> Meshes;
    GLuint InstanceBuffer = 0;
    std::size_t InstanceCapacity = 0;
    GLuint ShadowVao = 0, ShadowCorners = 0, ShadowBuffer = 0;
    std::size_t ShadowCapacity = 0;
    GLuint OverlayVao = 0, OverlayBuffer = 0, OverlayIndices = 0;
    std::size_t OverlayCapacity = 0;
    // How many quads the index buffer covers. The indices depend only on this number, so they are
    // rebuilt only when it has to grow.
    std::size_t OverlayIndexQuads = 0;
    GLuint AtlasTexture = 0;
    // Textures of runtime sprites drawn so far, by key, with the version uploaded.
    struct RuntimeTexture {
        GLuint Id = 0;
        std::uint64_t Version = 0;
        int Width = 0;
        int Height = 0;
    };
    std::unordered_map<std::string, RuntimeTexture> RuntimeTextures;
    std::vector<std::uint8_t> RuntimeUpload;

    // Drawing goes into the Scene pair of colour and depth, which may be multisampled; the Resolve
    // buffer receives the plain copy that is shown and read back.
    GLuint SceneFbo = 0, SceneColor = 0, SceneDepth = 0;
    GLuint ResolveFbo = 0, ResolveColor = 0;
    glm::ivec2 FboSize{0};
    int Samples = 0;

    // The order of these members matters: C++ initialises them as declared, and Fonts and Icons
    // are built on Atlas, and Overlays on all three. Moving Atlas down would hand them a reference
    // to an object not yet built.
    SpriteAtlas Atlas;
    FontCache Fonts;
    IconSet Icons;
    Overlay Overlays;
    InstanceBatcher Batcher;
    FrameView View;

    // InFrame is true between BeginFrame and EndFrame. NeedsClear stays true until something
    // clears the picture, so that a frame without a scene does not show the previous one.
    bool InFrame = false;
    bool NeedsClear = true;
    int DrawCalls = 0;
    // Counters come in pairs: one counts the frame in progress, the Last one holds the total of
    // the last finished frame for the public getters.
    int LastDrawCalls = 0;
    std::size_t Instances = 0, LastInstances = 0;
    std::size_t Triangles = 0, LastTriangles = 0;
    // HasPicture says a finished frame is held in the scene buffer; Resolved says it has already
    // been copied to the single-sampled one.
    bool HasPicture = false;
    bool Resolved = false;
    bool ReportedGlError = false;
    // Scratch for sorting: the clip-space w of the label's anchor, paired with a label that is not
    // owned.
    std::vector<std::pair<float, WorldLabel*>> LabelOrder;
    // Areas of the picture world labels keep out of (pixels, y down), and their margin.
    std::vector<Rect> LabelKeepOut;
    static constexpr float LabelMargin = 4.0f;
    std::vector<std::uint8_t> Readback;

    Impl(Window& i_Window, const RendererOptions& i_Options)
        : Win(&i_Window), Options(i_Options), Atlas(i_Options.AtlasSize),
          Fonts(Atlas, i_Options.TextFontPath.empty() ? RESTAURANT_TEXT_FONT : i_Options.TextFontPath),
          Icons(Atlas, i_Options.EmojiFontPath.empty() ? RESTAURANT_EMOJI_FONT : i_Options.EmojiFontPath),
          Overlays(Atlas, Fonts, Icons)
    {
    }

    ~Impl()
    {
        // OpenGL ignores the name 0 in delete calls, so this also works when Init stopped halfway
        // and many names were never created. The context has to be current at this point.
        for (GpuMesh& m : Meshes) {
            glDeleteVertexArrays(1, &m.Vao);
            glDeleteBuffers(1, &m.Vertices);
            glDeleteBuffers(1, &m.Indices);
        }
        const GLuint buffers[] = {InstanceBuffer, ShadowCorners, ShadowBuffer, OverlayBuffer, OverlayIndices};
        glDeleteBuffers(5, buffers);
        const GLuint vaos[] = {ShadowVao, OverlayVao};
        glDeleteVertexArrays(2, vaos);
        glDeleteTextures(1, &AtlasTexture);
        for (auto& [key, texture] : RuntimeTextures)
            glDeleteTextures(1, &texture.Id);
        DeleteFramebuffers();
        glDeleteProgram(MeshProgram);
        glDeleteProgram(ShadowProgram);
        glDeleteProgram(OverlayProgram);
    }

    void DeleteFramebuffers()
    {
        const GLuint fbos[] = {SceneFbo, ResolveFbo};
        glDeleteFramebuffers(2, fbos);
        const GLuint rbs[] = {SceneColor, SceneDepth, ResolveColor};
        glDeleteRenderbuffers(3, rbs);
        // The names are cleared because EnsureFramebuffers reads SceneFbo as the sign that buffers
        // exist, and a second delete must find nothing to free.
        SceneFbo = ResolveFbo = SceneColor = SceneDepth = ResolveColor = 0;
    }

    bool Init()
    {
        MeshProgram = Link(MeshVertexShader, MeshFragmentShader);
        ShadowProgram = Link(ShadowVertexShader, ShadowFragmentShader);
        OverlayProgram = Link(OverlayVertexShader, OverlayFragmentShader);
        // Failing here leaves Ready false and the other names at 0. Uniform locations are fetched
        // once below, as they stay fixed for a linked program.
        if (!MeshProgram || !ShadowProgram || !OverlayProgram) return false;
        MeshViewProjection = glGetUniformLocation(MeshProgram, "uViewProjection");
        MeshToLight = glGetUniformLocation(MeshProgram, "uToLight");
        MeshLightColor = glGetUniformLocation(MeshProgram, "uLightColor");
        MeshAmbient = glGetUniformLocation(MeshProgram, "uAmbient");
        MeshUnlit = glGetUniformLocation(MeshProgram, "uUnlit");
        ShadowViewProjection = glGetUniformLocation(ShadowProgram, "uViewProjection");
        OverlayScreen = glGetUniformLocation(OverlayProgram, "uScreen");
        OverlayAtlas = glGetUniformLocation(OverlayProgram, "uAtlas");

        // No attributes are set up for this buffer here: each mesh has its own vertex array, and
        // DrawBatches points it at the right part of the buffer for each batch.
        glGenBuffers(1, &InstanceBuffer);

        glGenVertexArrays(1, &ShadowVao);
        glBindVertexArray(ShadowVao);
        glGenBuffers(1, &ShadowCorners);
        glBindBuffer(GL_ARRAY_BUFFER, ShadowCorners);
        // The corners run around the square, as the triangle fan in DrawScene needs. They are
        // shared by all blobs, while centre, radius and strength come once per instance from the
        // second buffer.
        const float corners[] = {-1, -1, 1, -1, 1, 1, -1, 1};
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        FloatAttribute(0, 2, 2 * sizeof(float), 0, 0);
        glGenBuffers(1, &ShadowBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, ShadowBuffer);
        FloatAttribute(1, 4, sizeof(ShadowInstance), offsetof(ShadowInstance, CenterRadius), 1);
        FloatAttribute(2, 4, sizeof(ShadowInstance), offsetof(ShadowInstance, Params), 1);

        glGenVertexArrays(1, &OverlayVao);
        glBindVertexArray(OverlayVao);
        glGenBuffers(1, &OverlayBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, OverlayBuffer);
        using V = Overlay::Vertex;
        FloatAttribute(0, 2, sizeof(V), offsetof(V, Position), 0);
        FloatAttribute(1, 2, sizeof(V), offsetof(V, Uv), 0);
        FloatAttribute(2, 4, sizeof(V), offsetof(V, Tint), 0);
        FloatAttribute(3, 2, sizeof(V), offsetof(V, Local), 0);
        FloatAttribute(4, 2, sizeof(V), offsetof(V, Size), 0);
        // Four floats are read from FillMode on, so FillAmount, CornerRadius and RingWidth must
        // follow it in Overlay::Vertex in this order. Together they form aParams in the shader.
        FloatAttribute(5, 4, sizeof(V), offsetof(V, FillMode), 0);
        glGenBuffers(1, &OverlayIndices);
        // Unbinding keeps later buffer setup from changing the overlay's vertex array by accident.
        glBindVertexArray(0);

        glGenTextures(1, &AtlasTexture);
        glBindTexture(GL_TEXTURE_2D, AtlasTexture);
        // Only the storage is made here; the pixels arrive through UploadAtlas. There are no
        // smaller mip levels, so the minifying filter has to be one without mipmaps, or the
        // texture would be incomplete.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Atlas.Size(), Atlas.Size(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // The wish is held between 0 and the smaller of 8 and the driver's limit: asking for 16
        // where the driver allows 4 gives 4.
        Samples = std::clamp(Options.MsaaSamples, 0, std::min(8, static_cast<int>(maxSamples)));
        return EnsureFramebuffers(Win->DrawableSize());
    }

    bool EnsureFramebuffers(glm::ivec2 i_Size)
    {
        // A minimised window can report a size of zero. One pixel keeps the storage valid and the
        // aspect ratio in DrawScene free of a division by zero.
        i_Size = glm::max(i_Size, glm::ivec2(1));
        // Called every frame, so an unchanged size must cost nothing. On any other size all five
        // objects are made anew.
        if (i_Size == FboSize && SceneFbo) return true;
        DeleteFramebuffers();
        FboSize = i_Size;
        glGenFramebuffers(1, &SceneFbo);
        glGenRenderbuffers(1, &SceneColor);
        glGenRenderbuffers(1, &SceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, SceneColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, GL_RGBA8, i_Size.x, i_Size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, SceneDepth);
        // Depth uses the same sample count as colour; attachments that differ in it make the
        // framebuffer incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, GL_DEPTH_COMPONENT24, i_Size.x, i_Size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, SceneFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, SceneColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, SceneDepth);
        const bool sceneOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

        glGenFramebuffers(1, &ResolveFbo);
        glGenRenderbuffers(1, &ResolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, ResolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, i_Size.x, i_Size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, ResolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ResolveColor);
        const bool resolveOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Fresh storage has undefined contents, so nothing may be shown or read until EndFrame has
        // completed a picture in it.
        HasPicture = false;
        if (!sceneOk || !resolveOk) {
            Log::Error("Renderer: framebuffer of {}x{} ({} samples) incomplete", i_Size.x, i_Size.y, Samples);
            return false;
        }
        return true;
    }

    GpuMesh& Mesh(MeshId i_Id)
    {
        const MeshLibrary& library = MeshLibrary::Shared();
        // Growing the vector can move its elements, so the returned reference holds only until the
        // next call. The id has to come from the shared library, whose count sets the new size.
        if (Meshes.size() <= i_Id) Meshes.resize(library.Count());
        GpuMesh& m = Meshes[i_Id];
        // The usual way out: the buffers exist and the data has not changed since. Otherwise the
        // existing names are kept and only their contents are replaced.
        if (m.Vao && m.Revision == library.Revision(i_Id)) return m;
        if (!m.Vao) {
            glGenVertexArrays(1, &m.Vao);
            glGenBuffers(1, &m.Vertices);
            glGenBuffers(1, &m.Indices);
        }
        const MeshData& data = library.Get(i_Id);
        // The vertex array comes first, because the index buffer binding and the attribute
        // settings below are stored in it.
        glBindVertexArray(m.Vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.Vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(MeshVertex)),
                     data.Vertices.data(), GL_STATIC_DRAW);
        FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, Position), 0);
        FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, Normal), 0);
        FloatAttribute(2, 4, sizeof(MeshVertex), offsetof(MeshVertex, Color), 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.Indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Indices.size() * sizeof(std::uint32_t)),
                     data.Indices.data(), GL_STATIC_DRAW);
        // Locations 3 to 10 carry the model matrix, the normal matrix rows and the tint, one step
        // per instance. Only the switches are set here; the pointers vary with the batch and are
        // set in DrawBatches.
        for (GLuint loc = 3; loc <= 10; ++loc) {
            glEnableVertexAttribArray(loc);
            glVertexAttribDivisor(loc, 1);
        }
        glBindVertexArray(0);
        m.IndexCount = static_cast<GLsizei>(data.Indices.size());
        // Noted after the upload, so the next call with an unchanged mesh returns early.
        m.Revision = library.Revision(i_Id);
        return m;
    }

    void ClearPicture(const Color& i_Color)
    {
        glClearColor(i_Color.R, i_Color.G, i_Color.B, 1.0f);
        // glClear obeys the depth mask. If writes were still off from a transparent pass, the old
        // depth would stay and hide the new frame.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        NeedsClear = false;
    }

    void DrawBatches(const InstanceBatcher& i_Batcher, bool i_Transparent)
    {
        for (const InstanceBatch& batch : i_Batcher.Batches()) {
            // DrawScene calls this twice over the same batches, first for the opaque ones and
            // later for the transparent ones.
            if (batch.Key.Transparent != i_Transparent) continue;
            GpuMesh& mesh = Mesh(batch.Key.Mesh);
            glBindVertexArray(mesh.Vao);
            glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer);
            // OpenGL 3.3 has no draw call that starts at a given instance, so the attribute
            // pointers are moved instead: a batch with First 10 begins ten InstanceData records
            // into the shared buffer.
            const std::size_t base = static_cast<std::size_t>(batch.First) * sizeof(InstanceData);
            // A matrix attribute takes one location per column, so the model fills locations 3 to
            // 6, each 16 bytes after the last.
            for (GLuint c = 0; c < 4; ++c)
                glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                      Offset(base + offsetof(InstanceData, Model) + c * sizeof(glm::vec4)));
            glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  Offset(base + offsetof(InstanceData, NormalX)));
            glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  Offset(base + offsetof(InstanceData, NormalY)));
            glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  Offset(base + offsetof(InstanceData, NormalZ)));
            glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  Offset(base + offsetof(InstanceData, Color)));
            // Set for every batch, because the uniform keeps its value and an unlit batch would
            // otherwise leave the next one unlit.
            glUniform1i(MeshUnlit, batch.Key.Unlit ? 1 : 0);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(batch.Count));
            ++DrawCalls;
            Instances += batch.Count;
            // Counts what is submitted: a mesh of 36 indices drawn 5 times adds 12 * 5 = 60.
            Triangles += static_cast<std::size_t>(mesh.IndexCount / 3) * batch.Count;
        }
    }

    // --- scene -----------------------------------------------------------------------
    void DrawScene(Scene& i_Scene)
    {
        View.DrawnScene = &i_Scene;
        RenderRegistry& registry = RenderRegistry::Of(i_Scene);
        Camera* camera = registry.MainCamera();
        // Without a camera there is no projection for meshes or labels, so the picture gets only a
        // plain background and the scene is left out.
        if (!camera) {
            ClearPicture(Color::Hex(0x9ED8F0));
            return;
        }
        ClearPicture(camera->ClearColor());
        const glm::vec2 size(FboSize);
        const glm::mat4 viewProjection = camera->ProjectionMatrix(size.x / size.y) * camera->ViewMatrix();

        LightSettings light;
        if (const Light* l = registry.MainLight()) light = l->Settings();
        // The light's direction says where the light travels, while the shader wants the way
        // towards it, hence the minus. The direction must not be zero, since it is normalised.
        const glm::vec3 toLight = -glm::normalize(light.Direction);
        // Without a main light, the defaults of LightSettings supply direction, colours and ground
        // height, so a scene is never left without lighting values.
        Batcher.Build(registry.Renderers(), &viewProjection, ShadowSettings{light.GroundHeight, light.ShadowStrength});

        // The instances of opaque and transparent batches go up together in one upload; both
        // DrawBatches calls below read from this same buffer, so it must not be refilled between
        // them.
        const auto& instances = Batcher.Instances();
        Stream(GL_ARRAY_BUFFER, InstanceBuffer, InstanceCapacity, instances.data(),
               instances.size() * sizeof(InstanceData));

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Meshes wind outward in a left-handed world, which appears clockwise on screen.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glUseProgram(MeshProgram);
        glUniformMatrix4fv(MeshViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(MeshToLight, 1, glm::value_ptr(toLight));
        const glm::vec3 lightColor =
            glm::vec3(light.LightColor.R, light.LightColor.G, light.LightColor.B) * light.Intensity;
        glUniform3fv(MeshLightColor, 1, glm::value_ptr(lightColor));
        const glm::vec3 ambient(light.Ambient.R, light.Ambient.G, light.Ambient.B);
        glUniform3fv(MeshAmbient, 1, glm::value_ptr(ambient));
        // Opaque meshes go first, with depth writes on and blending off, so that the blended
        // passes can be hidden by whatever stands in front of them.
        DrawBatches(Batcher, false);

        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blobs and transparent meshes still test against depth but no longer write it, so one of
        // them cannot cut a hole into another drawn later.
        glDepthMask(GL_FALSE);
        const auto& shadows = Batcher.Shadows();
        if (!shadows.empty()) {
            // The blob square does not follow the winding of the meshes, so culling is lifted for
            // this one draw and put back afterwards.
            glDisable(GL_CULL_FACE);
            glUseProgram(ShadowProgram);
            glUniformMatrix4fv(ShadowViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            glBindVertexArray(ShadowVao);
            Stream(GL_ARRAY_BUFFER, ShadowBuffer, ShadowCapacity, shadows.data(),
                   shadows.size() * sizeof(ShadowInstance));
            glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(shadows.size()));
            ++DrawCalls;
            glEnable(GL_CULL_FACE);
        }
        // Uniforms belong to their program and keep their values, so the matrix and light set for
        // the opaque pass still apply here.
        glUseProgram(MeshProgram);
        DrawBatches(Batcher, true);
        // Depth writes are put back on and blending off, so that whatever draws next does not
        // inherit the state of the transparent pass.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindVertexArray(0);

        // Labels are only queued here. They reach the picture in EndFrame, with the rest of the
        // overlay, and so lie over the whole scene.
        QueueLabels(registry, *camera, viewProjection, size);
    }

    // --- labels ----------------------------------------------------------------------
    void QueueLabels(RenderRegistry& i_Registry, const Camera& i_Camera, const glm::mat4& i_ViewProjection,
                     glm::vec2 i_Size)
    {
        LabelOrder.clear();
        for (WorldLabel* label : i_Registry.Labels()) {
            if (!label->Visible() || (label->Text().empty() && label->Icon().empty())) continue;
            const glm::vec4 clip = i_ViewProjection * glm::vec4(label->Anchor(), 1.0f);
            // In a perspective view w is the distance in front of the camera, and a point behind
            // it would be mirrored into the picture by the division. An orthographic view has a w
            // of 1 everywhere, so the test is skipped there.
            if (clip.w <= i_Camera.NearClip() && !i_Camera.Orthographic()) continue;
            LabelOrder.emplace_back(clip.w, label);
        }
        // Far labels come first, so nearer ones paint over them where they overlap.
        std::sort(LabelOrder.begin(), LabelOrder.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

        // The layer in use is put back at the end, so UI code that queues after the scene lands
        // where it expects.
        const OverlayLayer previous = Overlays.Layer();
        Overlays.SetLayer(OverlayLayer::World);
        // Pixels covered by one world unit at distance 1. For a height of 960 and a 60 degree
        // field of view this is 960 / (2 * 0.577), about 831, so a label of size 0.5 at depth 10
        // gets an em of about 42 pixels.
        const float focal = i_Size.y / (2.0f * std::tan(glm::radians(i_Camera.FieldOfViewFor(i_Size.x / std::max(1.0f, i_Size.y))) * 0.5f));
        for (const auto& [depth, label] : LabelOrder) {
            const glm::vec4 clip = i_ViewProjection * glm::vec4(label->Anchor(), 1.0f);
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            // From -1..1 with y up to pixels with y down: on a 540x960 picture, (0, 0.5) becomes
            // (270, 240).
            const glm::vec2 centre((ndc.x * 0.5f + 0.5f) * i_Size.x, (0.5f - ndc.y * 0.5f) * i_Size.y);
            // A label of something off the picture is not pulled in: only labels whose
            // point shows are kept inside the edges.
            if (std::abs(ndc.x) > 1.0f || std::abs(ndc.y) > 1.0f) continue;
            // An orthographic size is half the height seen, so depth plays no part: a size of 5 on
            // 960 pixels gives 96 pixels per unit. In perspective the scale shrinks with distance.
            const float pixelsPerUnit =
                i_Camera.Orthographic() ? i_Size.y / (2.0f * i_Camera.OrthographicSize()) : focal / depth;
            DrawLabel(*label, centre, label->Size() * pixelsPerUnit);
        }
        Overlays.SetLayer(previous);
    }

    void DrawLabel(const WorldLabel& i_Label, glm::vec2 i_Centre, float i_Em)
    {
        // Text this small cannot be read, so a distant label drops out before any measuring is
        // done.
        if (i_Em < 3.0f) return;
        const bool hasIcon = !i_Label.Icon().empty();
        const bool hasText = !i_Label.Text().empty();
        const float iconHeight = i_Em * 1.25f;
        glm::vec2 iconSize(0.0f);
        if (hasIcon) {
            const glm::vec2 native = Overlays.SpriteSize(i_Label.Icon());
            // The icon keeps its own proportions at a fixed height: a 200x100 picture at 25 pixels
            // high becomes 50 wide. An unknown icon has no native size and gets a square, which
            // DrawRect fills with its placeholder.
            iconSize = native.y > 0 ? glm::vec2(iconHeight * native.x / native.y, iconHeight) : glm::vec2(iconHeight);
        }
        const glm::vec2 textSize = hasText ? Overlays.MeasureText(i_Label.Text(), i_Em) : glm::vec2(0.0f);
        const float gap = hasIcon && hasText ? i_Em * 0.2f : 0.0f;
        const glm::vec2 content(iconSize.x + gap + textSize.x, std::max(iconSize.y, textSize.y));
        const float pad = i_Em * 0.3f;
        // With an em of 20, a square icon and text of 40x24, the content is 25 + 4 + 40 = 69 wide
        // and 25 high. Padding of 6 on each side makes the bubble 81x37.
        Rect bubble{i_Centre.x - content.x * 0.5f - pad, i_Centre.y - content.y * 0.5f - pad, content.x + 2 * pad,
                    content.y + 2 * pad};
        // An icon on its own sits in a circle: the box becomes a square on the longer side, with
        // half that side as corner radius.
        const bool round = hasIcon && !hasText;
        if (round) {
            const float side = std::max(bubble.Width, bubble.Height);
            bubble = Rect{i_Centre.x - side * 0.5f, i_Centre.y - side * 0.5f, side, side};
        }
        const float radius = round ? bubble.Width * 0.5f : std::min(bubble.Height * 0.5f, i_Em * 0.6f);
        // Keep the whole label, ring included, inside the picture and off the HUD.
        const float ringOut = i_Label.RingFill() >= 0.0f ? std::max(2.0f, i_Em * 0.16f) : 0.0f;
        // A negative ring fill means no ring, while 0 still shows an empty one. The footprint
        // leaves the ring's full width on each side, and PlaceLabelBox decides the shift from this
        // larger box.
        const Rect footprint{bubble.X - ringOut, bubble.Y - ringOut, bubble.Width + 2 * ringOut, bubble.Height + 2 * ringOut};
        const glm::vec2 shift = PlaceLabelBox(footprint, glm::vec2(FboSize), LabelKeepOut, LabelMargin);
        bubble.X += shift.x;
        bubble.Y += shift.y;
        // The centre moves together with the bubble, because icon and text are placed from it
        // further down.
        i_Centre += shift;
        if (i_Label.BackgroundColor().A > 0.0f)
            Overlays.DrawRect(bubble, i_Label.BackgroundColor(), {}, {}, Shape{radius, 0.0f});
        if (i_Label.RingFill() >= 0.0f) {
            const float ring = std::max(2.0f, i_Em * 0.16f);
            // Growing the box by half the ring's width on each side makes the ring straddle the
            // bubble's edge. The corner radius grows by the same half, so the curves stay
            // parallel.
            const Rect outer{bubble.X - ring * 0.5f, bubble.Y - ring * 0.5f, bubble.Width + ring, bubble.Height + ring};
            const Shape shape{radius + ring * 0.5f, ring};
            // First the whole ring at a quarter of its opacity as a track, then the filled part
            // over it, clockwise from the top. A fill of 0.25 ends at the right.
            Overlays.DrawRect(outer, i_Label.RingColor().WithAlpha(0.25f * i_Label.RingColor().A), {}, {}, shape);
            Overlays.DrawRect(outer, i_Label.RingColor(), {}, Fill{OverlayFill::Radial360, i_Label.RingFill(), false},
                              shape);
        }
        // Content runs from the left edge of the measured width. Leaving out the padding here
        // keeps it centred in a round bubble too, where the box is larger than content plus
        // padding.
        float x = i_Centre.x - content.x * 0.5f;
        if (hasIcon) {
            Overlays.DrawRect(Rect{x, i_Centre.y - iconSize.y * 0.5f, iconSize.x, iconSize.y}, Color::White(),
                              i_Label.Icon());
            x += iconSize.x + gap;
        }
        if (hasText) {
            TextStyle style;
            style.Size = i_Em;
            style.TextColor = i_Label.TextColor();
            style.Align = TextAlign::Left;
            style.VAlign = TextVAlign::Middle;
            style.OutlineColor = i_Label.OutlineColor();
            style.OutlineWidth = std::max(1.0f, i_Em * 0.08f);
            // The box is exactly the size measured above with the same em, so left alignment puts
            // the text right after the icon.
            Overlays.DrawText(i_Label.Text(), Rect{x, i_Centre.y - textSize.y * 0.5f, textSize.x, textSize.y}, style);
        }
    }

    // The multisampled picture into the single-sampled one that is shown and read.
    // Kept out of EndFrame: on a software GPU this is where the frame's rasterising is
    // waited for, which is GPU time, not the frame's CPU cost.
    void Resolve()
    {
        // Present and ReadPixels both call this, in whichever order, and the flag makes the second
        // call free. EndFrame lowers it again for the next picture.
        if (Resolved || !HasPicture) return;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, SceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, ResolveFbo);
        // A multisampled source has to be copied at equal size, so scaling to the window is left
        // to a second blit in Present.
        glBlitFramebuffer(0, 0, FboSize.x, FboSize.y, 0, 0, FboSize.x, FboSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Resolved = true;
    }

    // --- overlay ---------------------------------------------------------------------
    void UploadAtlas()
    {
        // Top and bottom mark the rows changed since the last upload; an empty range means the
        // texture is up to date.
        if (Atlas.DirtyTop() >= Atlas.DirtyBottom()) return;
        glBindTexture(GL_TEXTURE_2D, AtlasTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        const int top = Atlas.DirtyTop(), rows = Atlas.DirtyBottom() - Atlas.DirtyTop();
        // Whole rows are sent, from the first changed one. With a 1024 wide atlas and rows 100 to
        // 140, that is 40 rows starting at byte 100 * 1024 * 4 = 409600.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, Atlas.Size(), rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        Atlas.Pixels().data() +
                            static_cast<std::size_t>(top) * static_cast<std::size_t>(Atlas.Size()) * 4);
        Atlas.ClearDirty();
    }

    void EnsureOverlayIndices(std::size_t i_Quads)
    {
        // The index buffer binding belongs to the vertex array, so the overlay's must be bound
        // before this call, as DrawOverlayLayer does.
        if (i_Quads <= OverlayIndexQuads) return;
        // Starts at 1024 and doubles until it fits: 1500 quads give 2048. The World and Screen
        // layers share the result.
        std::size_t quads = std::max<std::size_t>(1024, OverlayIndexQuads);
        while (quads < i_Quads)
            quads *= 2;
        std::vector<std::uint32_t> indices(quads * 6);
        for (std::uint32_t q = 0; q < quads; ++q) {
            const std::uint32_t v = q * 4;
            // Two triangles that share the diagonal from top-left to bottom-right, following the
            // corner order of Overlay::Quad. The second quad gets 4, 5, 6 and 4, 6, 7.
            const std::uint32_t pattern[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::copy(pattern, pattern + 6, indices.begin() + static_cast<std::ptrdiff_t>(q) * 6);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, OverlayIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        OverlayIndexQuads = quads;
    }

    // The texture of a runtime sprite, uploaded again when its version moved on; 0 when
    // the key holds no usable picture (the run is then skipped).
    GLuint RuntimeTextureOf(const std::string& i_Key)
    {
        const std::uint64_t version = RuntimeSprites::Version(i_Key);
        // Version 0 stands for a key without a picture. Returning before the map is touched avoids
        // an entry for a key that has nothing to show.
        if (version == 0) return 0;
        RuntimeTexture& texture = RuntimeTextures[i_Key];
        if (texture.Id != 0 && texture.Version == version) return texture.Id;
        const std::shared_ptr<const Picture> picture = RuntimeSprites::Get(i_Key);
        const auto pixels = static_cast<std::size_t>(picture->Width) * static_cast<std::size_t>(picture->Height);
        if (picture->Width <= 0 || picture->Height <= 0 || picture->Pixels.size() < pixels * 4) {
            // Noting the version limits the warning to one per version instead of one per frame.
            if (texture.Version != version) Log::Warning("Renderer: runtime picture '{}' has no valid pixels", i_Key);
            texture.Version = version;
            return 0;
        }
        // The overlay blends premultiplied colour, as the atlas holds it.
        RuntimeUpload.resize(pixels * 4);
        const std::uint8_t* in = picture->Pixels.data();
        for (std::size_t i = 0; i < pixels * 4; i += 4) {
            // The added 127 rounds to the nearest value instead of always down: a channel of 200
            // at alpha 128 gives (25600 + 127) / 255 = 100. Alpha itself is copied unchanged.
            const unsigned a = in[i + 3];
            for (std::size_t c = 0; c < 3; ++c)
                RuntimeUpload[i + c] = static_cast<std::uint8_t>((in[i + c] * a + 127u) / 255u);
            RuntimeUpload[i + 3] = static_cast<std::uint8_t>(a);
        }
        if (texture.Id == 0) {
            glGenTextures(1, &texture.Id);
            glBindTexture(GL_TEXTURE_2D, texture.Id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            glBindTexture(GL_TEXTURE_2D, texture.Id);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // New storage is made only when the size changed, which includes the first upload, as the
        // stored size starts at 0. A picture of equal size is written over the old one.
        if (texture.Width != picture->Width || texture.Height != picture->Height) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->Width, picture->Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         RuntimeUpload.data());
            texture.Width = picture->Width;
            texture.Height = picture->Height;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture->Width, picture->Height, GL_RGBA, GL_UNSIGNED_BYTE,
                            RuntimeUpload.data());
        }
        texture.Version = version;
        return texture.Id;
    }

    // Frees the textures of runtime sprites removed since the last frame.
    void DropRemovedRuntimeTextures()
    {
        for (auto it = RuntimeTextures.begin(); it != RuntimeTextures.end();) {
            // A key that no longer has a picture reports version 0. Erasing returns the next valid
            // iterator, so the loop steps forward by hand only when it keeps an entry.
            if (RuntimeSprites::Version(it->first) != 0) {
                ++it;
                continue;
            }
            glDeleteTextures(1, &it->second.Id);
            it = RuntimeTextures.erase(it);
        }
    }

    void DrawOverlayLayer(OverlayLayer i_Layer)
    {
        const auto& vertices = Overlays.Vertices(i_Layer);
        if (vertices.empty()) return;
        glBindVertexArray(OverlayVao);
        EnsureOverlayIndices(vertices.size() / 4);
        Stream(GL_ARRAY_BUFFER, OverlayBuffer, OverlayCapacity, vertices.data(),
               vertices.size() * sizeof(Overlay::Vertex));
        // The atlas is already bound when this starts, so only a change of texture costs a bind.
        GLuint bound = AtlasTexture;
        for (const Overlay::Segment& s : Overlays.Segments(i_Layer)) {
            // Clip pushes and pops can leave a run without quads, and a runtime picture may have
            // gone since it was queued; both are passed over, and later runs are unaffected since
            // each holds its own first quad.
            if (s.QuadCount == 0) continue;
            const GLuint texture = s.Texture.empty() ? AtlasTexture : RuntimeTextureOf(s.Texture);
            if (texture == 0) continue;
            if (texture != bound) {
                glBindTexture(GL_TEXTURE_2D, texture);
                bound = texture;
            }
            if (s.Clipped) {
                glEnable(GL_SCISSOR_TEST);
                const auto x = static_cast<GLint>(std::floor(s.Clip.X));
                // Scissor boxes count from the bottom-left, clips from the top-left: a clip at Y
                // 100 with height 50 on 960 pixels starts at 960 - 100 - 50 = 810.
                const auto y = static_cast<GLint>(std::floor(static_cast<float>(FboSize.y) - s.Clip.Y - s.Clip.Height));
                glScissor(x, y, static_cast<GLsizei>(std::ceil(s.Clip.Width)),
                          static_cast<GLsizei>(std::ceil(s.Clip.Height)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // Six indices per quad, and the offset is in bytes: a run starting at quad 10 begins
            // at index 60, which is byte 240.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.QuadCount * 6), GL_UNSIGNED_INT,
                           Offset(static_cast<std::size_t>(s.FirstQuad) * 6 * sizeof(std::uint32_t)));
            ++DrawCalls;
        }
        // The scissor test also limits glClear and framebuffer blits, so leaving it on would cut
        // the next frame's clear and the copy to the window.
        glDisable(GL_SCISSOR_TEST);
        // The next layer assumes the atlas is bound, so it is bound again after a runtime picture.
        if (bound != AtlasTexture) glBindTexture(GL_TEXTURE_2D, AtlasTexture);
    }

    void DrawOverlay()
    {
        // Done before the early return, so textures of removed pictures are freed even in a frame
        // that queues nothing.
        DropRemovedRuntimeTextures();
        if (Overlays.QuadCount() == 0) return;
        // Queueing text and icons can add new pixels to the atlas, so the upload waits until the
        // frame's queue is complete and comes before the first draw that samples it.
        UploadAtlas();
        // Without depth testing the queue order alone decides what lies on top. Culling is off as
        // well, so the winding of the flipped quads does not matter.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(OverlayProgram);
        glUniform2f(OverlayScreen, static_cast<float>(FboSize.x), static_cast<float>(FboSize.y));
        glUniform1i(OverlayAtlas, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, AtlasTexture);
        // World labels go first, so the screen's UI always covers them.
        DrawOverlayLayer(OverlayLayer::World);
        DrawOverlayLayer(OverlayLayer::Screen);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }
};

// --- frame ---------------------------------------------------------------------------
Renderer::Renderer(Window& i_Window, const RendererOptions& i_Options)
    : m_Impl(std::make_unique<Impl>(i_Window, i_Options))
{
    // Init creates OpenGL objects, so the window's context must be current before it runs.
    i_Window.MakeCurrent();
    m_Impl->Ready = m_Impl->Init();
    if (!m_Impl->Ready) Log::Error("Renderer: not ready; frames will be empty");
    if (!m_Impl->Fonts.IsUsable()) Log::Warning("Renderer: no text font; text will not show");
}

Renderer::~Renderer() = default;

bool Renderer::IsReady() const
{
    return m_Impl->Ready;
}

void Renderer::BeginFrame()
{
    Impl& r = *m_Impl;
    if (!r.Ready) return;
    // The size is checked only here, so it stays fixed for the whole frame. A resize while drawing
    // takes effect with the next one.
    r.EnsureFramebuffers(r.Win->DrawableSize());
    r.View.Size = glm::vec2(r.FboSize);
    r.Overlays.SetScreenSize(glm::vec2(r.FboSize));
    // This has to follow EnsureFramebuffers, which leaves the window's own framebuffer bound
    // whenever it rebuilds. From here to EndFrame all drawing lands in the scene buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, r.SceneFbo);
    glViewport(0, 0, r.FboSize.x, r.FboSize.y);
    r.DrawCalls = 0;
    r.Instances = 0;
    r.Triangles = 0;
    r.NeedsClear = true;
    r.InFrame = true;
}

void Renderer::DrawScene(Scene& i_Scene)
{
    if (!m_Impl->Ready) return;
    // A caller may skip BeginFrame; the first scene of a frame then starts it.
    if (!m_Impl->InFrame) BeginFrame();
    m_Impl->DrawScene(i_Scene);
}

Overlay& Renderer::GetOverlay()
{
    return m_Impl->Overlays;
}

void Renderer::EndFrame()
{
    Impl& r = *m_Impl;
    if (!r.Ready) {
        // The UI keeps queueing even when nothing can be drawn. Without this clear the queue would
        // grow with every frame.
        r.Overlays.Clear();
        return;
    }
    if (!r.InFrame) BeginFrame();
    // DrawScene clears for itself, so this only acts in frames without a scene, which then show
    // the UI on a plain background.
    if (r.NeedsClear) r.ClearPicture(Color::Hex(0x9ED8F0));
    r.DrawOverlay();
    // The queue is emptied only after it has been drawn, and the next frame starts with fresh runs
    // and clip stacks.
    r.Overlays.Clear();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !r.ReportedGlError) {
        // Once: a broken state repeats every frame and would flood the log.
        Log::Error("Renderer: OpenGL error 0x{:x} during a frame", static_cast<unsigned>(error));
        r.ReportedGlError = true;
    }
    r.LastDrawCalls = r.DrawCalls;
    r.LastInstances = r.Instances;
    r.LastTriangles = r.Triangles;
    // The picture counts as finished from here on, and lowering Resolved makes the next Present or
    // ReadPixels copy it anew.
    r.HasPicture = true;
    r.Resolved = false;
    r.InFrame = false;
}

void Renderer::Present()
{
    Impl& r = *m_Impl;
    if (!r.Ready || !r.HasPicture) return;
    r.Resolve();
    // An offscreen window has nothing to show, so the commands are only sent on their way. The
    // resolved picture can still be read.
    if (r.Win->IsOffscreen()) {
        glFlush();
        return;
    }
    // The window may have been resized since the frame began, so its size is asked again and the
    // picture stretched to it with linear filtering.
    const glm::ivec2 target = r.Win->DrawableSize();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.ResolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, r.FboSize.x, r.FboSize.y, 0, 0, target.x, target.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    r.Win->Swap();
}

void Renderer::Finish()
{
    // Blocks until the GPU has completed all earlier commands, which makes it costly inside a
    // frame.
    if (m_Impl->Ready) glFinish();
}

// --- read-back -----------------------------------------------------------------------
bool Renderer::ReadPixels(std::vector<std::uint8_t>& o_Rgba, glm::ivec2& o_Size)
{
    Impl& r = *m_Impl;
    if (!r.Ready || !r.HasPicture) {
        Log::Warning("Renderer: no finished picture to read");
        return false;
    }
    // glReadPixels cannot read a multisampled framebuffer, so the picture has to be resolved
    // first.
    r.Resolve();
    const glm::ivec2 size = r.FboSize;
    r.Readback.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.ResolveFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, r.Readback.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL gives the bottom row first.
    o_Rgba.resize(r.Readback.size());
    const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
    // Rows are copied in reverse: for a height of 960, output row 0 comes from row 959 of the
    // read-back. Two buffers are used because the flip cannot be done by this copy in place.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(r.Readback.data() + static_cast<std::size_t>(size.y - 1 - y) * stride, stride,
                    o_Rgba.data() + static_cast<std::size_t>(y) * stride);
    // Opaque meshes write their colour's alpha with blending off, so the buffer can hold values
    // below 255. Forcing it keeps saved pictures free of see-through patches.
    for (std::size_t i = 3; i < o_Rgba.size(); i += 4)
        o_Rgba[i] = 255;
    o_Size = size;
    return true;
}

bool Renderer::Screenshot(const std::string& i_Path)
{
    std::vector<std::uint8_t> pixels;
    glm::ivec2 size;
    if (!ReadPixels(pixels, size)) return false;
    // The rows are already top first after ReadPixels, so the writer must not flip them again.
    if (!PngWriter::Write(i_Path, size.x, size.y, pixels, false)) return false;
    Log::Info("Renderer: screenshot {}x{} written to {}", size.x, size.y, i_Path);
    return true;
}

glm::ivec2 Renderer::FrameSize() const
{
    // The size fixed by the last BeginFrame, or by Init before the first frame; it can differ from
    // the window's present size.
    return m_Impl->FboSize;
}

const RenderView& Renderer::View() const
{
    return m_Impl->View;
}

int Renderer::DrawCalls() const
{
    // The total of the last finished frame, so a call made while drawing does not see a
    // half-counted number. The two getters below work the same way.
    return m_Impl->LastDrawCalls;
}

std::size_t Renderer::InstancesDrawn() const
{
    return m_Impl->LastInstances;
}

std::size_t Renderer::TrianglesDrawn() const
{
    return m_Impl->LastTriangles;
}

IconSet& Renderer::Icons()
{
    return m_Impl->Icons;
}

void Renderer::SetLabelKeepOut(std::vector<Rect> i_Areas)
{
    // The areas replace the earlier ones and stay in force until the next call. They affect labels
    // queued afterwards, so they need to be set before DrawScene to count for that frame.
    m_Impl->LabelKeepOut = std::move(i_Areas);
}

} // namespace Engine
