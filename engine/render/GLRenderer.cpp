/*
 * Draws a frame's commands with OpenGL ES 3.0 or desktop GL 3.3 into a framebuffer object of its
 * own, which can then be shown in a window, read back or saved as a PNG. A renderer is created
 * with a context current; each render() first turns the commands into vertices and batches,
 * filling the image, text and shader caches on the way, then draws the batches and evicts from the
 * image and text caches last. The frame counter ties these steps together: cache entries stamped
 * with the current number are still named by a batch and must not be deleted. present(),
 * readPixels() and savePng() take their picture from the framebuffer object, so they have nothing
 * to give until a frame has been rendered.
 */
#include "engine/render/GLRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include "engine/render/internal/GL.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <list>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/app/Log.h"
#include "engine/render/internal/GLProgram.h"
#include "engine/render/internal/RasterImage.h"

namespace engine {

using render_internal::GLProgram;
using render_internal::RasterImage;

namespace {
// Rasterised text blocks kept beyond the frame that drew them; a scene rarely shows more at once, and a
// text that changes every frame (a countdown) would otherwise pile up textures.
constexpr size_t kTextCacheLimit = 64;
// Decoded images stay on the GPU while they fit this budget; past it, the images drawn longest ago go
// first (never one drawn in the frame being built). A room's pictures are 10-25 MB, so two or three rooms
// and the menu stay resident and walking back through a door decodes nothing.
constexpr size_t kDefaultImageBudgetBytes = size_t{96} << 20;
// An image no frame has drawn for this long belongs to no scene any more (the room left, a window
// closed): it is released whatever the budget, so memory follows what the screen shows.
constexpr uint64_t kIdleFramesBeforeRelease = 180;
// Side in pixels of the hidden window behind an offscreen renderer; the requested size goes to the
// framebuffer object instead.
constexpr int kContextWindowSize = 16;
// A text image larger than this is drawn stretched: no sane box needs more, and malformed content with a
// huge box or font size must not allocate gigabytes.
constexpr int kMaxTextSide = 4096;

// Neither default shader has a #version line, because the header chosen in Impl::setUp() differs
// between ES and desktop GL and is handed to GLProgram::build separately.
const char* const kDefaultVertexShader = R"(
in vec2 a_position;
in vec2 a_texCoord;
in vec4 a_color;
uniform mat4 u_MVPMatrix;
out vec2 v_texCoord;
out vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// The texture is multiplied by the vertex colour, so a solid quad is the 1x1 white texture times
// its colour, and images and text are tinted the same way.
const char* const kDefaultFragmentShader = R"(
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
    fragColor = texture(u_texture, v_texCoord) * v_color;
}
)";

// One corner as it lies in the vertex buffer: position in view units, texture coordinates, then
// colour as four bytes. Impl::setUp() describes this layout to GL with offsetof and sizeof, so a
// change of type or a new field has to be matched there.
struct Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

// Float to pixel coordinate, defined for any input (clip rectangles come from content).
int toPixel(float v) {
    // NaN compares false both ways and becomes 0; the infinities become plus or minus 2^24, the
    // same limits as the clamp below.
    if (!std::isfinite(v)) return v > 0.f ? (1 << 24) : (v < 0.f ? -(1 << 24) : 0);
    // Clamping comes before rounding because a float outside the integer's range has no defined
    // conversion. 2.5 gives 3, and 1e20 gives 16777216.
    return static_cast<int>(std::lround(std::clamp(v, -16777216.f, 16777216.f)));
}

// Tells whether two quads can share a draw call as far as uniforms go. Equal values in two
// different state objects count as the same; a missing state matches only another missing one. The
// program itself is compared by the caller.
bool sameUniforms(const ProgramState* a, const ProgramState* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return a->floatUniforms() == b->floatUniforms();
}

// A run of consecutive quads that one glDrawArrays can draw. It owns nothing: the texture and
// program belong to the caches in Impl and the state to the frame being rendered, so a batch means
// something only during the render() that built it.
struct Batch {
    GLuint texture = 0;
    GLProgram* program = nullptr;
    const ProgramState* state = nullptr;  // set only for custom programs
    // Index into the frame's clip rectangles, or -1 for no clipping.
    int clip = -1;
    bool additive = false;
    // First vertex and number of vertices in the shared array, six per quad: a batch of two quads
    // that follows three others has first 18 and count 12.
    GLint first = 0;
    GLsizei count = 0;
};

// Builds the cache key from what shapes the rasterised text: its lines (or the raw text when it
// has not been split), sizes, alignment, scale and font. The command's colour is absent because it
// travels with the vertices, so one texture serves a text in several colours.
std::string textKey(const TextBlock& block, float scaleX, float scaleY) {
    std::string key;
    for (const std::string& line : block.lines) key += line + '\n';
    if (block.lines.empty()) key += block.text;
    char numbers[160];
    // %a prints a float exactly in hexadecimal, so two sizes that differ only in the last bit get
    // different keys. The \x1f separators keep the text, the numbers and the font name apart.
    std::snprintf(numbers, sizeof numbers, "\x1f%a %a %a %a %a %a %d %d", block.fontSize, block.box.width,
                  block.box.height, block.lineHeight, scaleX, scaleY, static_cast<int>(block.hAlign),
                  static_cast<int>(block.vAlign));
    return key + numbers + '\x1f' + block.font;
}
}  // namespace

// Holds the window, the context and the GL objects made in it. The GL calls here act on whatever
// context is current, hence the makeCurrent() at the start of the entry points that draw, read or
// build.
struct GLRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    bool gles = false;
    // Put before shader sources without a #version of their own; programProblem() also counts its
    // lines to correct reported line numbers.
    std::string versionHeader;
    GLint maxTextureSize = 2048;

    GLuint framebuffer = 0, colorBuffer = 0, depthStencilBuffer = 0;
    int width = 0, height = 0;              // of the framebuffer object
    int failedWidth = 0, failedHeight = 0;  // a size that could not be had, not retried every frame

    GLuint vertexArray = 0, vertexBuffer = 0;
    // Allocated size of the vertex buffer, which can exceed what the current frame fills.
    size_t vertexBufferBytes = 0;
    GLuint whiteTexture = 0;
    std::unique_ptr<GLProgram> defaultProgram;

    // Keyed by ShaderProgram id. The map holds pointers, so the GLProgram* kept in a batch stays
    // valid when a later insertion rehashes the map.
    std::unordered_map<uint32_t, std::unique_ptr<GLProgram>> customPrograms;  // null = failed, use default
    struct ImageEntry {
        GLuint texture = 0;  // 0 = failed to load, remembered so the failure is logged once
        size_t bytes = 0;
        uint64_t lastFrame = 0;
    };
    std::unordered_map<uint32_t, ImageEntry> images;
    // Sum of the bytes of the entries in images; each upload and release must adjust it, or the
    // budget is measured against a wrong total.
    size_t imageBytes = 0;
    size_t imageBudget = kDefaultImageBudgetBytes;

    struct TextEntry {
        std::string key;
        GLuint texture = 0;
        uint64_t lastFrame = 0;
    };
    std::list<TextEntry> textEntries;  // most recently used first
    // Finds an entry of textEntries by key. List iterators survive splicing and insertion, so the
    // map needs touching only when an entry is added or evicted.
    std::unordered_map<std::string, std::list<TextEntry>::iterator> textByKey;
    std::set<std::string> textFailuresLogged;

    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    uint64_t frameNumber = 0;
    bool hasFrame = false;
    bool glErrorLogged = false;
    FrameStats stats;

    // Also serves the early returns of create(), so the window and context may be null.
    ~Impl() {
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            for (auto& entry : textEntries) glDeleteTextures(1, &entry.texture);
            for (auto& image : images)
                if (image.second.texture) glDeleteTextures(1, &image.second.texture);
            // Cleared by hand because the members would otherwise be destroyed after this body,
            // when the context is already gone.
            customPrograms.clear();
            defaultProgram.reset();
            if (whiteTexture) glDeleteTextures(1, &whiteTexture);
            if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
            if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
            destroyFramebuffer();
            SDL_GL_MakeCurrent(window, nullptr);
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        // Balances the SDL_InitSubSystem in create(), which succeeds before an Impl is made.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void makeCurrent() { SDL_GL_MakeCurrent(window, context); }

    // Zeroing the names and the size makes this repeatable and forces the next ensureFramebuffer()
    // to build anew.
    void destroyFramebuffer() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
        if (depthStencilBuffer) glDeleteRenderbuffers(1, &depthStencilBuffer);
        framebuffer = colorBuffer = depthStencilBuffer = 0;
        width = height = 0;
    }

    // Makes the framebuffer object match w x h, rebuilding it only when the size changes. A
    // failure goes to `error` if given and to the log otherwise. An early true return does not
    // bind the framebuffer, so callers bind it themselves before drawing.
    bool ensureFramebuffer(int w, int h, std::string* error = nullptr) {
        if (framebuffer && w == width && h == height) return true;
        // A size that failed is refused at once until another size fails and takes its place, so a
        // window left at that size does not allocate and log in each frame.
        if (w == failedWidth && h == failedHeight) return false;
        destroyFramebuffer();
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colorBuffer);
        glGenRenderbuffers(1, &depthStencilBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencilBuffer);
        // Storage may be refused without any call returning an error, so completeness is what
        // decides whether this size can be used.
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            char text[96];
            std::snprintf(text, sizeof text, "a %dx%d framebuffer is incomplete (status 0x%x)", w, h, status);
            if (error)
                *error = text;
            else
                log("GLRenderer: %s", text);
            destroyFramebuffer();
            failedWidth = w;
            failedHeight = h;
            return false;
        }
        width = w;
        height = h;
        return true;
    }

    // The size in real pixels, which on a high-density display exceeds the window's size: 800x600
    // can be 1600x1200. Offscreen it is the framebuffer's own size, so it is 0x0 until the first
    // ensureFramebuffer() and fixed from then on.
    void currentDrawableSize(int& w, int& h) const {
        if (offscreen) {
            w = width;
            h = height;
            return;
        }
        SDL_GL_GetDrawableSize(window, &w, &h);
    }

    // Creates the objects that last as long as the context. It needs the context current, and
    // versionHeader has to be set before the default program is built.
    bool setUp(std::string& error) {
        gles = !render_internal::isDesktopGL();
        versionHeader = gles ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);

        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glEnableVertexAttribArray(render_internal::kPositionAttribute);
        glEnableVertexAttribArray(render_internal::kTexCoordAttribute);
        glEnableVertexAttribArray(render_internal::kColorAttribute);
        // The vertex array records these pointers together with the buffer bound now. render()
        // later reallocates storage under the same buffer name, so they need not be set again.
        glVertexAttribPointer(render_internal::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(render_internal::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, u)));
        // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(render_internal::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, r)));
        glBindVertexArray(0);

        const uint8_t white[4] = {255, 255, 255, 255};
        whiteTexture = uploadTexture(1, 1, white);

        defaultProgram = GLProgram::build(kDefaultVertexShader, kDefaultFragmentShader, versionHeader, error);
        if (!defaultProgram) {
            error = kDefaultProgramFails + error;
            return false;
        }
        return true;
    }

    // Makes a texture from tightly packed RGBA rows, the first row at v = 0. It leaves the texture
    // bound, which does no harm because render() binds one for each batch before drawing.
    GLuint uploadTexture(int w, int h, const uint8_t* rgba) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The default minification filter expects mipmaps; with none uploaded, the texture would
        // be incomplete and not sample its picture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Repeating, the default, would let linear filtering blend the opposite edge into a
        // picture's border.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return texture;
    }

    // Returns the GL texture of an image, decoding and uploading it on first use, or 0 if it
    // cannot be drawn. Each call stamps the entry with the current frame, which protects it from
    // evictImages() until the next one.
    GLuint imageTexture(const Texture& texture) {
        auto it = images.find(texture.id());
        if (it != images.end()) {
            it->second.lastFrame = frameNumber;
            return it->second.texture;
        }
        const std::string& path = texture.fullPath().empty() ? texture.name() : texture.fullPath();
        RasterImage image;
        std::string error;
        GLuint uploaded = 0;
        size_t bytes = 0;
        if (!render_internal::decodeImage(path, image, error)) {
            log("GLRenderer: %s", error.c_str());
        } else if (image.width > maxTextureSize || image.height > maxTextureSize) {
            log("GLRenderer: %s is %dx%d, larger than this GPU's %d pixel textures", path.c_str(),
                image.width, image.height, maxTextureSize);
        } else {
            uploaded = uploadTexture(image.width, image.height, image.rgba.data());
            // Four bytes a pixel, so a 1024x768 picture counts as 3 MB. Widening before
            // multiplying keeps large sizes from overflowing int.
            bytes = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
            imageBytes += bytes;
            ++stats.textureUploads;
        }
        // Failures are stored too, with texture 0 and no bytes; neither pass of evictImages()
        // removes them, so a broken file is not decoded again.
        images.emplace(texture.id(), ImageEntry{uploaded, bytes, frameNumber});
        return uploaded;
    }

    // Least recently drawn first, until the images fit the budget again. Those drawn this frame stay even
    // over the budget: the batches still refer to them, and a frame always shows what it asks for.
    void evictImages() {
        bool released = false;
        for (auto it = images.begin(); it != images.end();) {
            // An image last drawn in frame 10 goes in frame 191, since 10 + 180 is first below the
            // counter there. Adding on the left avoids subtracting from the unsigned counter,
            // which would wrap in the first 180 frames.
            if (it->second.texture && it->second.lastFrame + kIdleFramesBeforeRelease < frameNumber) {
                glDeleteTextures(1, &it->second.texture);
                imageBytes -= it->second.bytes;
                it = images.erase(it);
                ++stats.imageEvictions;
                released = true;
            } else {
                ++it;
            }
        }
        if (released) returnFreedMemory();
        if (imageBytes <= imageBudget) return;
        std::vector<std::pair<uint64_t, uint32_t>> candidates;
        // Collects first and erases afterwards, because the order of release is by age and the map
        // has none.
        for (const auto& [id, entry] : images)
            if (entry.texture && entry.lastFrame != frameNumber) candidates.emplace_back(entry.lastFrame, id);
        // Pairs sort by frame, then by id. With a budget of 96 MB, 110 MB resident and oldest
        // images of 10 and 8 MB, both are released (100, then 92) and the loop stops.
        std::sort(candidates.begin(), candidates.end());
        for (const auto& candidate : candidates) {
            if (imageBytes <= imageBudget) break;
            auto it = images.find(candidate.second);
            glDeleteTextures(1, &it->second.texture);
            imageBytes -= it->second.bytes;
            images.erase(it);
            ++stats.imageEvictions;
        }
        returnFreedMemory();
    }

    // The software rasteriser keeps texture storage in the process heap; without a trim, freed pictures
    // stay resident until the heap happens to shrink.
    static void returnFreedMemory() {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }

    // Returns the texture of a text block at the given pixel scale, rasterising it on a miss, or 0
    // if there is nothing to draw. Failures are not cached: such a block is tried again whenever
    // it is drawn, and only its log line is held back.
    GLuint textTexture(const TextBlock& block, float scaleX, float scaleY) {
        std::string key = textKey(block, scaleX, scaleY);
        if (auto it = textByKey.find(key); it != textByKey.end()) {
            // Moving a hit to the front keeps the list ordered by last use, on which evictText()
            // relies.
            textEntries.splice(textEntries.begin(), textEntries, it->second);
            it->second->lastFrame = frameNumber;
            return it->second->texture;
        }
        RasterImage image;
        std::string error;
        if (!render_internal::rasterizeText(block, scaleX, scaleY,
                                            std::min<int>(maxTextureSize, kMaxTextSide), image, error)) {
            // Empty text is normal; anything else is worth one line per distinct text.
            if (error != "empty text" && textFailuresLogged.insert(key).second)
                log("GLRenderer: cannot draw the text \"%.40s\": %s", block.text.c_str(), error.c_str());
            return 0;
        }
        ++stats.textRasterizations;
        GLuint texture = uploadTexture(image.width, image.height, image.rgba.data());
        // The entry keeps its own copy of the key so that eviction can find the map's element from
        // the list.
        textEntries.push_front(TextEntry{key, texture, frameNumber});
        textByKey.emplace(std::move(key), textEntries.begin());
        return texture;
    }

    // Entries drawn this frame stay even over the limit: their textures are still referenced by batches.
    void evictText() {
        // The back is the entry drawn longest ago, so if it was drawn this frame, so were all the
        // others and the loop can stop.
        while (textEntries.size() > kTextCacheLimit && textEntries.back().lastFrame != frameNumber) {
            glDeleteTextures(1, &textEntries.back().texture);
            // The map entry has to go first: its key is read from the list entry that pop_back()
            // destroys.
            textByKey.erase(textEntries.back().key);
            textEntries.pop_back();
        }
    }

    // Chooses the program for a command, building a custom one on first use. A failed build is
    // stored as null, so it is neither repeated nor logged again, and the default program stands
    // in.
    GLProgram* programFor(const ProgramState* state) {
        if (!state || !state->program()) return defaultProgram.get();
        const ShaderProgram& source = *state->program();
        auto it = customPrograms.find(source.id());
        if (it == customPrograms.end()) {
            std::string error;
            auto built =
                GLProgram::build(source.vertexSource(), source.fragmentSource(), versionHeader, error);
            if (!built)
                log("GLRenderer: shader program %u falls back to the default one: %s", source.id(),
                    error.c_str());
            it = customPrograms.emplace(source.id(), std::move(built)).first;
        }
        return it->second ? it->second.get() : defaultProgram.get();
    }

    // Adds the quad as two triangles, bl-br-tr and bl-tr-tl. The bottom corners take v1 and the
    // top ones v0, because a picture's top row is uploaded first while y grows upwards in the
    // view.
    void appendQuad(const DrawCommand& c) {
        auto vertex = [&](Vec2 p, float u, float v) {
            return Vertex{p.x, p.y, u, v, c.color.r, c.color.g, c.color.b, c.color.a};
        };
        Vertex bl = vertex(c.bl, c.u0, c.v1), br = vertex(c.br, c.u1, c.v1);
        Vertex tl = vertex(c.tl, c.u0, c.v0), tr = vertex(c.tr, c.u1, c.v0);
        vertices.insert(vertices.end(), {bl, br, tr, bl, tr, tl});
    }

    void render(const RenderFrame& frame) {
        makeCurrent();
        int w = 0, h = 0;
        currentDrawableSize(w, h);
        // A window may have no drawable area, and a framebuffer of zero size would be incomplete.
        w = std::max(w, 1);
        h = std::max(h, 1);
        if (!ensureFramebuffer(w, h)) return;
        // Advanced before the caches are used, so that what this frame draws carries a number no
        // earlier frame had. The statistics are reset here as well, because the uploads below
        // already count into them.
        ++frameNumber;
        stats = FrameStats{};

        Vec2 origin = frame.viewOrigin;
        Size view = frame.viewSize;
        // Written as !(x > 0) so that NaN is caught too. An unusable view falls back to one unit
        // per pixel, which keeps the divisions below defined.
        if (!(view.width > 0.f) || !(view.height > 0.f) || !std::isfinite(view.width) ||
            !std::isfinite(view.height))
            view = Size(static_cast<float>(w), static_cast<float>(h));
        // Pixels per view unit, used to rasterise text at its final resolution and to place clip
        // rectangles. A view 800 wide on 1600 pixels gives 2.
        const float scaleX = static_cast<float>(w) / view.width;
        const float scaleY = static_cast<float>(h) / view.height;

        vertices.clear();
        batches.clear();
        for (const DrawCommand& command : frame.commands) {
            GLuint texture = 0;
            switch (command.kind) {
                case DrawCommand::Kind::Solid:
                    texture = whiteTexture;
                    break;
                case DrawCommand::Kind::Image:
                    texture = command.texture ? imageTexture(*command.texture) : 0;
                    break;
                case DrawCommand::Kind::Text:
                    texture = command.text ? textTexture(*command.text, scaleX, scaleY) : 0;
                    break;
            }
            // Whatever could not be loaded or rasterised is dropped here; it neither counts as a
            // quad nor splits a batch.
            if (!texture) continue;
            GLProgram* program = programFor(command.program);
            // A command that fell back to the default program loses its uniforms, which belong to
            // the shader that failed, and so can join its neighbours' batch.
            const ProgramState* state = program == defaultProgram.get() ? nullptr : command.program;
            // An index outside the frame's list means unclipped, so the lookup while drawing needs
            // no check of its own.
            int clip = command.clip >= 0 && static_cast<size_t>(command.clip) < frame.clips.size()
                           ? command.clip
                           : -1;
            // Compares with the last batch only: quads must be drawn in command order for blending
            // to come out right, so an earlier matching batch cannot be extended.
            if (batches.empty() || batches.back().texture != texture || batches.back().program != program ||
                batches.back().clip != clip || batches.back().additive != command.additive ||
                !sameUniforms(batches.back().state, state)) {
                batches.push_back(Batch{texture, program, state, clip, command.additive,
                                        static_cast<GLint>(vertices.size()), 0});
            }
            appendQuad(command);
            batches.back().count += 6;
            ++stats.quads;
        }

        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, w, h);
        // The scissor test would also confine the glClear below, leaving old pixels outside its
        // rectangle.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glClearColor(frame.clearColor.r / 255.f, frame.clearColor.g / 255.f, frame.clearColor.b / 255.f,
                     frame.clearColor.a / 255.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

        if (!batches.empty()) {
            glEnable(GL_BLEND);
            // Straight alpha throughout; the destination's alpha accumulates coverage so a saved PNG of
            // a transparent clear shows what was drawn. Additive batches add their colour instead.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Mirrors the blend function set just above; the two must agree, or the first batch is
            // drawn with the wrong one.
            bool additive = false;
            glBindVertexArray(vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
            const size_t bytes = vertices.size() * sizeof(Vertex);
            if (bytes > vertexBufferBytes) {
                // Growing at least twofold keeps reallocations rare: a 1000-byte buffer that needs
                // 1200 becomes 2000.
                vertexBufferBytes = std::max(bytes, vertexBufferBytes * 2);
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferBytes), nullptr,
                             GL_DYNAMIC_DRAW);
            } else {
                // Orphan the old storage so the driver need not wait for last frame's draws.
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferBytes), nullptr,
                             GL_DYNAMIC_DRAW);
            }
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
            glActiveTexture(GL_TEXTURE0);

            // Column-major orthographic projection of the view rectangle onto clip space.
            // clang-format off
            const float mvp[16] = {
                2.f / view.width, 0.f, 0.f, 0.f,
                0.f, 2.f / view.height, 0.f, 0.f,
                0.f, 0.f, -1.f, 0.f,
                -2.f * origin.x / view.width - 1.f, -2.f * origin.y / view.height - 1.f, 0.f, 1.f};
            // clang-format on
            GLProgram* current = nullptr;
            // Program and blend function are switched only on a change, while clip, texture and
            // custom uniforms are set for each batch.
            for (const Batch& batch : batches) {
                if (batch.program != current) {
                    current = batch.program;
                    glUseProgram(current->id());
                    // Uniform values stay with their program while another is in use, so once per
                    // frame is enough however often the batches switch back to it.
                    if (current->configuredFrame != frameNumber) {
                        current->configuredFrame = frameNumber;
                        glUniformMatrix4fv(current->mvpLocation(), 1, GL_FALSE, mvp);
                        glUniform1i(current->textureLocation(), 0);
                        glUniform1f(current->timeLocation(), frame.time);
                    }
                }
                // These may differ between two batches of the same program, so they are set
                // outside the program check. The program has to be in use by now, since
                // glUniform1f writes to the current one.
                if (batch.state)
                    for (const auto& [name, value] : batch.state->floatUniforms())
                        glUniform1f(current->uniformLocation(name), value);
                if (batch.clip >= 0) {
                    const Rect& r = frame.clips[static_cast<size_t>(batch.clip)];
                    // From view units to framebuffer pixels: with the origin at 100 and a scale of
                    // 2, an edge at 110 lands on pixel 20. No vertical flip is needed, as both the
                    // view and glScissor count from the bottom.
                    int x0 = toPixel((r.getMinX() - origin.x) * scaleX),
                        x1 = toPixel((r.getMaxX() - origin.x) * scaleX);
                    int y0 = toPixel((r.getMinY() - origin.y) * scaleY),
                        y1 = toPixel((r.getMaxY() - origin.y) * scaleY);
                    // Keeps the rectangle inside the framebuffer. One lying wholly outside shrinks
                    // to zero size, which hides the batch; the max() below does the same for an
                    // inverted one, as glScissor rejects negative sizes.
                    x0 = std::clamp(x0, 0, w), x1 = std::clamp(x1, 0, w);
                    y0 = std::clamp(y0, 0, h), y1 = std::clamp(y1, 0, h);
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
                } else {
                    glDisable(GL_SCISSOR_TEST);
                }
                if (batch.additive != additive) {
                    additive = batch.additive;
                    // Additive drawing keeps the whole destination colour. A source of 0.8 at
                    // alpha 0.5 over 0.3 gives 0.4 + 0.3 = 0.7, where ordinary blending gives 0.4
                    // + 0.15 = 0.55.
                    glBlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                        GL_ONE_MINUS_SRC_ALPHA);
                }
                glBindTexture(GL_TEXTURE_2D, batch.texture);
                glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
                ++stats.drawCalls;
            }
            // glBlitFramebuffer obeys the scissor test, so a rectangle left over from the last
            // batch would crop the picture in present().
            glDisable(GL_SCISSOR_TEST);
            glBindVertexArray(0);
            glUseProgram(0);
        }
        // Eviction waits until the draws are issued, since the batches refer to textures by name.
        evictText();
        evictImages();
        stats.imageBytes = imageBytes;
        stats.residentImages = static_cast<int>(images.size());
        // Mesa's software rasteriser keeps every queued command (and the memory it holds) until something
        // flushes; a window's swap does, an offscreen frame must do it itself.
        if (offscreen) glFlush();
        hasFrame = true;
        if (GLenum error = glGetError(); error != GL_NO_ERROR && !glErrorLogged) {
            glErrorLogged = true;
            log("GLRenderer: GL error 0x%x while drawing a frame (reported once)", error);
        }
    }

    // Returns the last frame as RGBA rows from the top down, or an empty vector before the first
    // frame.
    std::vector<uint8_t> readPixels() {
        std::vector<uint8_t> pixels;
        if (!hasFrame) return pixels;
        makeCurrent();
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        std::vector<uint8_t> bottomUp(rowBytes * height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        pixels.resize(bottomUp.size());
        // GL delivers the bottom row first, so rows are copied in reverse: with a height of 3,
        // output row 0 comes from row 2.
        for (int y = 0; y < height; ++y)
            std::copy_n(bottomUp.data() + (height - 1 - y) * rowBytes, rowBytes,
                        pixels.data() + y * rowBytes);
        return pixels;
    }
};

GLRenderer::GLRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GLRenderer::~GLRenderer() = default;

// The size is in window units; with high density allowed, the framebuffer may have more pixels
// than asked for.
std::unique_ptr<GLRenderer> GLRenderer::createWindow(const std::string& title, int width, int height,
                                                     bool resizable) {
    uint32_t flags = SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    return create(title, width, height, flags, false);
}

std::unique_ptr<GLRenderer> GLRenderer::createOffscreen(int width, int height) {
    return create("offscreen", width, height, SDL_WINDOW_HIDDEN, true);
}

// Common to both kinds of renderer: starts SDL video, tries each context request in turn, then
// checks limits and builds the GL objects. On failure it logs the reason and returns null, and
// from the creation of Impl onwards its destructor cleans up whatever exists by then.
std::unique_ptr<GLRenderer> GLRenderer::create(const std::string& title, int width, int height,
                                               uint32_t flags, bool offscreen) {
    const char* kind = offscreen ? "offscreen" : "window";
    if (width <= 0 || height <= 0) {
        log("GLRenderer: cannot create a %dx%d %s", width, height, kind);
        return nullptr;
    }
    // With no display server the offscreen driver still gives a GL context through EGL.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && SDL_WasInit(SDL_INIT_VIDEO) == 0)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("GLRenderer: SDL video does not start: %s", SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();  // from here on, its destructor undoes the video start
    impl->offscreen = offscreen;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    struct ContextRequest {
        int profile, major, minor;
        const char* name;
    };
    const ContextRequest requests[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
                                       {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"}};
    // DREAD_GL=es or DREAD_GL=core asks for one kind only, to try the other path on a machine offering both.
    const char* only = std::getenv("DREAD_GL");
    // Collects why each request failed, logged only if none succeeds.
    std::string reasons;
    for (const ContextRequest& request : requests) {
        if (only && *only) {
            // Any value other than "core" selects ES, and an empty variable counts as unset.
            const bool wantCore = std::string(only) == "core";
            if (wantCore != (request.profile == SDL_GL_CONTEXT_PROFILE_CORE)) continue;
        }
        // SDL reads these attributes when it creates the window and context, so each attempt sets
        // them afresh and makes a new window.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
        // Offscreen, the window only carries the context: frames go to the framebuffer object.
        impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        offscreen ? kContextWindowSize : width,
                                        offscreen ? kContextWindowSize : height, flags | SDL_WINDOW_OPENGL);
        if (!impl->window) {
            reasons += std::string("; ") + request.name + ": no window: " + SDL_GetError();
            continue;
        }
        impl->context = SDL_GL_CreateContext(impl->window);
        if (impl->context) break;
        reasons += std::string("; ") + request.name + ": no context: " + SDL_GetError();
        SDL_DestroyWindow(impl->window);
        impl->window = nullptr;
    }
    if (!impl->context) {
        log("GLRenderer: no GL context for a %s%s", kind, reasons.c_str());
        return nullptr;
    }
    impl->makeCurrent();
    // The version is coded as major times ten plus minor, so 33 means 3.3. A driver may hand out a
    // different version from the one requested, hence the check.
    if (const int version = render_internal::glContextVersion(); version < 30) {
        log("GLRenderer: the GL context is version %d.%d, 3.0 or later is needed", version / 10, version % 10);
        return nullptr;
    }
    if (!offscreen) SDL_GL_SetSwapInterval(1);  // vsync where offered; failing to get it is harmless

    std::string error;
    int w = width, h = height;
    // Only a window can be asked here: offscreen, the size is still 0x0 because the framebuffer
    // does not exist yet.
    if (!offscreen) impl->currentDrawableSize(w, h);
    GLint maxRenderbuffer = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    // Checked before allocating, so the log names the limit instead of an incomplete framebuffer's
    // status.
    if (w > maxRenderbuffer || h > maxRenderbuffer) {
        log("GLRenderer: a %dx%d %s is larger than this GPU's %d pixel framebuffers", w, h, kind,
            maxRenderbuffer);
        return nullptr;
    }
    if (!impl->setUp(error) || !impl->ensureFramebuffer(std::max(w, 1), std::max(h, 1), &error)) {
        log("GLRenderer: %s", error.c_str());
        return nullptr;
    }
    return std::unique_ptr<GLRenderer>(new GLRenderer(std::move(impl)));
}

void GLRenderer::render(const RenderFrame& frame) {
    impl_->render(frame);
}

void GLRenderer::drawableSize(int& width, int& height) const {
    impl_->currentDrawableSize(width, height);
}

// Test-builds a shader pair with the header used for drawing and returns nothing if it links, or
// else the stage, message and line of the problem. The result is discarded and customPrograms
// stays as it was.
std::optional<GLRenderer::ProgramProblem> GLRenderer::programProblem(const std::string& vertexSource,
                                                                     const std::string& fragmentSource) {
    impl_->makeCurrent();
    std::string error;
    if (GLProgram::build(vertexSource, fragmentSource, impl_->versionHeader, error)) return std::nullopt;
    ProgramProblem problem;
    // The stage is read from the first word of the error text; anything that starts with neither
    // shader's name is taken as a link failure.
    problem.stage = error.rfind("vertex", 0) == 0     ? "vertex"
                    : error.rfind("fragment", 0) == 0 ? "fragment"
                                                      : "link";
    // The info log follows the stage's words; its first line that says "error" is the one to act on.
    const size_t colon = error.find(": ");
    // This string hides the log() function for the rest of the method.
    const std::string log = colon == std::string::npos ? error : error.substr(colon + 2);
    std::string first;
    for (size_t start = 0; start < log.size();) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(start, end - start);
        start = end + 1;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // The first line that is not blank is the fallback if no line mentions an error.
        if (first.empty()) first = line;
        std::string lower = line;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.find("error") != std::string::npos) {
            first = line;
            break;
        }
    }
    problem.message = first.empty() ? log : first;
    // Drivers name the place as "<string>:<line>" ("0:3(12): error: ..." or "ERROR: 0:3: ..."); the line
    // counts the header put in front of a source without its own #version.
    const std::string& source = problem.stage == "fragment" ? fragmentSource : vertexSource;
    for (size_t i = 0; problem.stage != "link" && i + 2 < problem.message.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(problem.message[i])) || problem.message[i + 1] != ':' ||
            !std::isdigit(static_cast<unsigned char>(problem.message[i + 2])) ||
            (i > 0 && std::isdigit(static_cast<unsigned char>(problem.message[i - 1]))))
            continue;
        int line = std::atoi(problem.message.c_str() + i + 2);
        if (source.find("#version") == std::string::npos)
            line -=
                static_cast<int>(std::count(impl_->versionHeader.begin(), impl_->versionHeader.end(), '\n'));
        // A line that falls within the header comes out as 0.
        problem.line = line > 0 ? line : 0;
        break;
    }
    return problem;
}

// Copies the last frame to the window and swaps; offscreen, or before the first frame, it does
// nothing.
void GLRenderer::present() {
    if (impl_->offscreen || !impl_->hasFrame) return;
    impl_->makeCurrent();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // If the window was resized since the frame was rendered, the old picture is stretched to the
    // new size until the next render().
    glBlitFramebuffer(0, 0, impl_->width, impl_->height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(impl_->window);
}

// The renderer keeps ownership. Offscreen this is the small hidden window, not one of the
// requested size.
SDL_Window* GLRenderer::window() const {
    return impl_->window;
}

std::vector<uint8_t> GLRenderer::readPixels() {
    return impl_->readPixels();
}

bool GLRenderer::savePng(const std::string& path) {
    std::vector<uint8_t> pixels = impl_->readPixels();
    if (pixels.empty()) {
        log("GLRenderer: nothing to save to %s, no frame has been rendered", path.c_str());
        return false;
    }
    // The surface uses the vector's memory without copying it, so `pixels` must outlive it, and
    // freeing the surface leaves the vector alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), impl_->width, impl_->height, 32,
                                                              impl_->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("GLRenderer: cannot wrap the frame for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) log("GLRenderer: cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

// Takes effect at the end of the next render(). With 0, only the images drawn in that frame
// remain.
void GLRenderer::setImageBudget(size_t bytes) {
    impl_->imageBudget = bytes;
}

size_t GLRenderer::imageBudget() const {
    return impl_->imageBudget;
}

// A reference to the live counters, which the next render() overwrites; copy them to compare
// frames.
const GLRenderer::FrameStats& GLRenderer::lastFrameStats() const {
    return impl_->stats;
}

bool GLRenderer::isGLES() const {
    return impl_->gles;
}

std::string GLRenderer::glVersion() const {
    impl_->makeCurrent();
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString may return null, from which a std::string cannot be built.
    return version ? version : "";
}

}  // namespace engine
