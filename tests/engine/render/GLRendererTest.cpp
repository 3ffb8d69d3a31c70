// Pixel tests of the GL backend: each test draws a frame into an offscreen renderer whose view maps one
// design unit to one pixel, then reads the pixels back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/fx/ShaderProgram.h"
#include "engine/render/GLRenderer.h"
#include "support/helpers/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Side of the drawable in pixels and of the view in design units, so a coordinate in a command is
// also a pixel position.
constexpr int kSize = 64;
const std::string kFont = std::string(DREAD_SOURCE_DIR) + "/res/fonts/DejaVuSans.ttf";
const Color4B kClear{0, 0, 0, 255};
const Color4B kRed{255, 0, 0, 255};
const Color4B kBlue{0, 0, 255, 255};
const Color4B kWhite{255, 255, 255, 255};

// Builds an axis-aligned quad from x, y, width and height. The four corners are set one by one
// because a command carries corners, not a rect; for images and text the colour acts as a tint,
// and white leaves them as they are.
DrawCommand quad(Rect r, Color4B color, DrawCommand::Kind kind = DrawCommand::Kind::Solid) {
    DrawCommand c;
    c.kind = kind;
    c.bl = {r.getMinX(), r.getMinY()};
    c.br = {r.getMaxX(), r.getMinY()};
    c.tl = {r.getMinX(), r.getMaxY()};
    c.tr = {r.getMaxX(), r.getMaxY()};
    c.color = color;
    return c;
}

// Wraps commands in a frame that covers the whole drawable at one unit per pixel. The clip list
// stays empty, so tests that clip fill it and set the index on their commands.
RenderFrame frameOf(std::vector<DrawCommand> commands) {
    RenderFrame frame;
    frame.commands = std::move(commands);
    frame.viewSize = Size(kSize, kSize);
    frame.pixelWidth = frame.pixelHeight = kSize;
    frame.clearColor = kClear;
    return frame;
}

::testing::AssertionResult near(Color4B got, Color4B want, int tolerance = 2) {
    // Channels are compared one by one, alpha included; the tolerance absorbs the rounding of
    // blending and filtering, such as 127 against 128.
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    // The unary plus turns each uint8_t into an int, as a stream would print the bare type as a
    // character.
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a))
        return ::testing::AssertionFailure()
               << "expected (" << +want.r << "," << +want.g << "," << +want.b << "," << +want.a << "), got ("
               << +got.r << "," << +got.g << "," << +got.b << "," << +got.a << ")";
    return ::testing::AssertionSuccess();
}

// Writes a PNG of RGBA pixels given top row first.
std::string writePng(const fs::path& path, int w, int h, std::vector<uint8_t> rgba) {
    // The surface borrows the vector's memory instead of copying it, so the vector has to live
    // until after the save; RGBA32 means the bytes lie in the order R, G, B, A on either
    // endianness.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return path.string();
}

// Collects log lines for as long as it is in scope, then puts the former sink back. The sink holds
// this object's address, so it must stay where it was built and not be copied.
struct LogCapture {
    std::vector<std::string> lines;
    LogSink previous;
    LogCapture() {
        previous = setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { setLogSink(previous); }
};
}  // namespace

// Shares one offscreen renderer between all its tests, so textures a test uploads can still be on
// the GPU in the next. They are kept by id, so each texture needs an id no other test uses. A test
// hands a frame to draw(), which renders it and stores the pixels, then looks at them through at()
// or inkIn().
class GLRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Null when no context can be had, which SetUp turns into a skip; release() hands
        // ownership to the static pointer that TearDownTestSuite deletes.
        renderer_ = GLRenderer::createOffscreen(kSize, kSize).release();
        temp_ = new test_support::TempDir;
        tempDir_ = temp_->path();
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
        delete temp_;
        temp_ = nullptr;
    }
    void SetUp() override {
        ASSERT_FALSE(tempDir_.empty());
        if (!renderer_) GTEST_SKIP() << "no offscreen GL context here (SDL_VIDEODRIVER=offscreen needs EGL)";
        FontService::instance().setDefaultFont(kFont);
    }
    void TearDown() override { FontService::instance().setDefaultFont("fonts/DejaVuSans.ttf"); }

    // Draws the frame and returns the pixel at design point (x, y), y up from the bottom.
    void draw(const RenderFrame& frame) {
        renderer_->render(frame);
        pixels_ = renderer_->readPixels();
        ASSERT_EQ(pixels_.size(), size_t(kSize * kSize * 4));
    }
    Color4B at(int x, int y) const {
        // Rows are stored top first while y counts up from the bottom: at(10, 20) reads row 43, at
        // byte (43 * 64 + 10) * 4 = 11048.
        const uint8_t* p = &pixels_[(size_t(kSize - 1 - y) * kSize + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels in [x0, x1) x [y0, y1) that differ from the clear colour.
    int inkIn(int x0, int y0, int x1, int y1) const {
        // The comparison is exact, unlike near(), so even faint antialiasing counts as ink.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!(at(x, y) == kClear)) ++n;
        return n;
    }

    static GLRenderer* renderer_;
    static test_support::TempDir* temp_;
    static fs::path tempDir_;
    std::vector<uint8_t> pixels_;
};
GLRenderer* GLRendererTest::renderer_ = nullptr;
test_support::TempDir* GLRendererTest::temp_ = nullptr;
fs::path GLRendererTest::tempDir_;

TEST_F(GLRendererTest, SolidQuadFillsExactlyItsRect) {
    draw(frameOf({quad({10, 20, 20, 10}, kRed)}));
    EXPECT_TRUE(near(at(20, 25), kRed));
    EXPECT_TRUE(near(at(10, 20), kRed));  // first pixel inside, bottom-left corner
    EXPECT_TRUE(near(at(29, 29), kRed));  // last pixel inside, top-right corner
    EXPECT_TRUE(near(at(9, 25), kClear));
    EXPECT_TRUE(near(at(30, 25), kClear));
    EXPECT_TRUE(near(at(20, 19), kClear));
    EXPECT_TRUE(near(at(20, 30), kClear));
}

TEST_F(GLRendererTest, ViewOriginAndSizeMapOntoTheDrawable) {
    // 16 units at two pixels each fill pixels 0 to 31, once the origin (100, 200) has been moved
    // to the bottom-left corner.
    RenderFrame frame = frameOf({quad({100, 200, 16, 16}, kRed)});
    frame.viewOrigin = {100, 200};
    frame.viewSize = Size(32, 32);  // two pixels per design unit
    draw(frame);
    EXPECT_TRUE(near(at(1, 1), kRed));
    EXPECT_TRUE(near(at(31, 31), kRed));
    EXPECT_TRUE(near(at(32, 31), kClear));
    EXPECT_TRUE(near(at(31, 32), kClear));
}

TEST_F(GLRendererTest, HalfOpaqueRedOverBlueBlends) {
    // Alpha 128 of 255 leaves 127/255 of the blue, so red ends at 128 and blue at 127; the
    // target's alpha must stay opaque.
    draw(frameOf({quad({0, 0, 64, 64}, kBlue), quad({0, 0, 64, 64}, {255, 0, 0, 128})}));
    EXPECT_TRUE(near(at(32, 32), {128, 0, 127, 255}));
}

TEST_F(GLRendererTest, LaterCommandDrawsOnTop) {
    draw(frameOf({quad({0, 0, 40, 40}, kRed), quad({20, 20, 40, 40}, kBlue)}));
    EXPECT_TRUE(near(at(10, 10), kRed));
    EXPECT_TRUE(near(at(30, 30), kBlue));
    EXPECT_TRUE(near(at(50, 50), kBlue));
}

TEST_F(GLRendererTest, ClipRectCutsAQuadButNotTheNextUnclippedOne) {
    RenderFrame frame = frameOf({quad({0, 0, 64, 32}, kRed), quad({0, 32, 64, 32}, kBlue)});
    // Covers x 16 to 31 and y 8 to 23. The second command keeps its default index, and its pixel
    // at (5, 50) would be lost if the clip of the first were left on.
    frame.clips = {Rect(16, 8, 16, 16)};
    frame.commands[0].clip = 0;
    draw(frame);
    EXPECT_TRUE(near(at(20, 10), kRed));
    EXPECT_TRUE(near(at(15, 10), kClear));
    EXPECT_TRUE(near(at(32, 10), kClear));
    EXPECT_TRUE(near(at(20, 7), kClear));
    EXPECT_TRUE(near(at(20, 24), kClear));
    EXPECT_TRUE(near(at(5, 50), kBlue));
}

TEST_F(GLRendererTest, ClipPartlyOffScreenOrEmptyIsHonoured) {
    RenderFrame frame = frameOf({quad({0, 0, 64, 64}, kRed), quad({0, 0, 64, 64}, kBlue)});
    // The first reaches from x -100 to 10, which leaves columns 0 to 9 on screen; the second has
    // no area, so its quad must vanish instead of being drawn unclipped.
    frame.clips = {Rect(-100, -100, 110, 1000), Rect(20, 20, 0, 0)};
    frame.commands[0].clip = 0;
    frame.commands[1].clip = 1;
    draw(frame);
    EXPECT_TRUE(near(at(9, 60), kRed));
    EXPECT_TRUE(near(at(10, 60), kClear));
    EXPECT_TRUE(near(at(20, 20), kClear));
}

TEST_F(GLRendererTest, OutOfRangeClipIndexDrawsUnclipped) {
    RenderFrame frame = frameOf({quad({0, 0, 64, 64}, kRed)});
    // The clip list is empty, so index 5 points at nothing and must count as no clip.
    frame.commands[0].clip = 5;
    draw(frame);
    EXPECT_TRUE(near(at(1, 1), kRed));
}

TEST_F(GLRendererTest, ImageAppearsWithVZeroAtItsTopRow) {
    // Two rows: red on top, green below.
    std::string path = writePng(tempDir_ / "rows.png", 1, 2, {255, 0, 0, 255, 0, 255, 0, 255});
    Texture texture("rows.png", path, Size(1, 2), 900001);
    DrawCommand image = quad({0, 0, 64, 64}, kWhite, DrawCommand::Kind::Image);
    image.texture = &texture;
    draw(frameOf({image}));
    // Each row covers 32 pixels with its centre at y 48 or 16. The samples lie beyond the centres,
    // towards the edges, where linear filtering does not mix in the other row.
    EXPECT_TRUE(near(at(32, 56), kRed));
    EXPECT_TRUE(near(at(32, 8), {0, 255, 0, 255}));
    EXPECT_EQ(renderer_->lastFrameStats().textureUploads, 1);

    draw(frameOf({image}));
    EXPECT_EQ(renderer_->lastFrameStats().textureUploads, 0) << "the GPU copy is kept by texture id";
}

TEST_F(GLRendererTest, ImageEdgeOverWhiteHasNoDarkFringe) {
    // An opaque white pixel beside a transparent black one, magnified: the filtered edge must stay white.
    std::string path = writePng(tempDir_ / "edge.png", 2, 1, {255, 255, 255, 255, 0, 0, 0, 0});
    Texture texture("edge.png", path, Size(2, 1), 900002);
    DrawCommand image = quad({0, 0, 64, 64}, kWhite, DrawCommand::Kind::Image);
    image.texture = &texture;
    RenderFrame frame = frameOf({image});
    frame.clearColor = kWhite;
    draw(frame);
    // Half way between the two, plain alpha would filter to grey 127 at half opacity and give
    // about 191 over white; colour multiplied by alpha before filtering gives 127 + 128 = 255.
    for (int x = 0; x < kSize; ++x) ASSERT_TRUE(near(at(x, 32), kWhite, 3)) << "at x = " << x;
}

TEST_F(GLRendererTest, ImageTintMultipliesItsColour) {
    std::string path = writePng(tempDir_ / "white.png", 1, 1, {255, 255, 255, 255});
    Texture texture("white.png", path, Size(1, 1), 900003);
    DrawCommand image = quad({0, 0, 64, 64}, {255, 128, 0, 255}, DrawCommand::Kind::Image);
    image.texture = &texture;
    draw(frameOf({image}));
    EXPECT_TRUE(near(at(32, 32), {255, 128, 0, 255}));
}

TEST_F(GLRendererTest, ImagesOverTheBudgetGoLeastRecentlyDrawnFirst) {
    // Three 4x4 images (64 bytes each) under a budget of two: walking A, B, C releases A only.
    std::vector<Texture> textures;
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> pixels(4 * 4 * 4, 255);
        std::string name = "budget" + std::to_string(i) + ".png";
        textures.emplace_back(name, writePng(tempDir_ / name, 4, 4, pixels), Size(4, 4), 900010 + i);
    }
    const size_t previousBudget = renderer_->imageBudget();
    // A budget of 0 and an empty frame release whatever earlier tests left behind, so the byte
    // counts below start from nothing.
    renderer_->setImageBudget(0);
    auto drawImages = [&](std::vector<int> which) {
        std::vector<DrawCommand> commands;
        for (int i : which) {
            DrawCommand image = quad({float(i) * 16, 0, 16, 16}, kWhite, DrawCommand::Kind::Image);
            // The pointers are taken after the vector has all its elements; growing it later would
            // move the textures and leave the commands pointing at freed memory.
            image.texture = &textures[size_t(i)];
            commands.push_back(image);
        }
        draw(frameOf(commands));
        return renderer_->lastFrameStats();
    };
    EXPECT_EQ(drawImages({}).imageBytes, 0u) << "with no budget, nothing outlives its frame";
    renderer_->setImageBudget(2 * 64);
    drawImages({0});
    drawImages({1});
    // The third image brings the total to 192 bytes, over the 128 allowed, and A is the one
    // undrawn longest.
    GLRenderer::FrameStats stats = drawImages({2});
    EXPECT_EQ(stats.imageEvictions, 1);
    EXPECT_EQ(stats.imageBytes, 2u * 64);
    EXPECT_EQ(drawImages({1}).textureUploads, 0) << "B was drawn more recently than A and stays";
    EXPECT_EQ(drawImages({0}).textureUploads, 1) << "A was released and is decoded again";

    // One frame that needs more than the budget still draws everything it asks for.
    stats = drawImages({0, 1, 2});
    EXPECT_GT(inkIn(0, 0, 48, 16), 48 * 16 - 8);
    EXPECT_EQ(stats.imageEvictions, 0);

    // Whatever the budget, pictures no frame draws for three seconds are released.
    renderer_->setImageBudget(previousBudget);
    drawImages({1});  // A and C were drawn one frame before B
    // After these frames B has gone 180 without being drawn and A and C 181, so the limit falls
    // between those two counts.
    for (int frame = 0; frame < 180; ++frame) drawImages({});
    EXPECT_EQ(renderer_->lastFrameStats().imageBytes, 64u) << "B, undrawn for 180 frames, stays for now";
    drawImages({});
    EXPECT_EQ(renderer_->lastFrameStats().imageBytes, 0u);
}

TEST_F(GLRendererTest, UnreadableImageIsSkippedAndLoggedOnce) {
    Texture texture("nowhere.png", (tempDir_ / "nowhere.png").string(), Size(4, 4), 900004);
    DrawCommand image = quad({0, 0, 32, 64}, kWhite, DrawCommand::Kind::Image);
    image.texture = &texture;
    LogCapture log;
    // The file is never written, so decoding fails; the second frame shows that the failure is
    // remembered, and the red quad that it does not stop the rest of the frame.
    draw(frameOf({image, quad({32, 0, 32, 64}, kRed)}));
    draw(frameOf({image, quad({32, 0, 32, 64}, kRed)}));
    EXPECT_TRUE(near(at(10, 10), kClear));
    EXPECT_TRUE(near(at(40, 10), kRed));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("nowhere.png"), std::string::npos) << log.lines[0];
}

TEST_F(GLRendererTest, TextInksInsideItsBoxOnlyAndTakesTheTint) {
    TextBlock block;
    block.text = "Hg";
    block.lines = {"Hg"};
    block.fontSize = 20;
    block.box = Size(40, 24);
    block.lineHeight = 24;
    DrawCommand text = quad({8, 16, 40, 24}, kRed, DrawCommand::Kind::Text);
    text.text = &block;
    draw(frameOf({text}));
    EXPECT_GT(inkIn(8, 16, 48, 40), 40);
    // Four strips, below, above, left and right, that together cover everything outside the box.
    EXPECT_EQ(
        inkIn(0, 0, kSize, 16) + inkIn(0, 40, kSize, kSize) + inkIn(0, 16, 8, 40) + inkIn(48, 16, kSize, 40),
        0);
    for (int y = 16; y < 40; ++y)
        for (int x = 8; x < 48; ++x) ASSERT_EQ(at(x, y).g, 0) << "white text tinted red has no green";
}

TEST_F(GLRendererTest, TextAlignmentMovesTheInk) {
    struct Case {
        TextHAlign h;
        TextVAlign v;
        int x0, y0, x1, y1;  // the quarter of the 64x64 box that must hold all the ink
    };
    const Case cases[] = {{TextHAlign::Left, TextVAlign::Top, 0, 32, 32, 64},
                          {TextHAlign::Right, TextVAlign::Top, 32, 32, 64, 64},
                          {TextHAlign::Left, TextVAlign::Bottom, 0, 0, 32, 32},
                          {TextHAlign::Right, TextVAlign::Bottom, 32, 0, 64, 32}};
    for (const Case& c : cases) {
        TextBlock block;
        block.text = "ab";
        block.lines = {"ab"};
        block.fontSize = 16;
        block.lineHeight = 20;
        block.box = Size(64, 64);
        block.hAlign = c.h;
        block.vAlign = c.v;
        DrawCommand text = quad({0, 0, 64, 64}, kWhite, DrawCommand::Kind::Text);
        text.text = &block;
        draw(frameOf({text}));
        int inside = inkIn(c.x0, c.y0, c.x1, c.y1);
        EXPECT_GT(inside, 10) << "case " << (&c - cases);
        // All the ink in the frame must equal the ink in the chosen quarter, so nothing strays
        // over the middle.
        EXPECT_EQ(inkIn(0, 0, kSize, kSize), inside) << "case " << (&c - cases);
    }
}

TEST_F(GLRendererTest, MalformedTextNeitherCrashesNorSpillsOutOfItsBox) {
    TextBlock bad;
    bad.text = "ok \xFF\xFE \xC3";  // stray bytes and a cut-off sequence
    bad.lines = {bad.text};
    bad.fontSize = 1e7f;  // far beyond any font size
    bad.box = Size(32, 32);
    TextBlock unsized;
    unsized.text = "fits itself";  // no lines and no box: laid out from the text
    DrawCommand text = quad({0, 0, 32, 32}, kWhite, DrawCommand::Kind::Text);
    text.text = &bad;
    DrawCommand second = quad({32, 32, 32, 32}, kWhite, DrawCommand::Kind::Text);
    second.text = &unsized;
    draw(frameOf({text, second}));
    // Checks the two quarters no block owns; what the bad text draws in its own box is left open.
    EXPECT_EQ(inkIn(32, 0, 64, 32) + inkIn(0, 32, 32, 64), 0);
    EXPECT_GT(inkIn(32, 32, 64, 64), 0);
}

TEST_F(GLRendererTest, UnchangedTextIsRasterisedOnce) {
    TextBlock block;
    block.text = "cached";
    block.lines = {"cached"};
    block.box = Size(64, 30);
    DrawCommand text = quad({0, 0, 64, 30}, kWhite, DrawCommand::Kind::Text);
    text.text = &block;
    draw(frameOf({text, text}));
    EXPECT_EQ(renderer_->lastFrameStats().textRasterizations, 1);
    draw(frameOf({text}));
    EXPECT_EQ(renderer_->lastFrameStats().textRasterizations, 0);
    // Only the lines change, not the text or the block's address, so the cache has to compare the
    // lines themselves.
    block.lines = {"changed"};
    draw(frameOf({text}));
    EXPECT_EQ(renderer_->lastFrameStats().textRasterizations, 1);
}

TEST_F(GLRendererTest, ManyDistinctTextsInOneFrameAllDraw) {
    // More blocks than the cache keeps: the ones drawn this frame must survive until it is drawn.
    std::vector<TextBlock> blocks(100);
    std::vector<DrawCommand> commands;
    for (size_t i = 0; i < blocks.size(); ++i) {
        blocks[i].lines = {std::to_string(i)};
        blocks[i].text = blocks[i].lines[0];
        blocks[i].fontSize = 10;
        blocks[i].box = Size(32, 12);
        // Blocks 50 to 99 go to the right half, where the ink is counted, so the check looks at
        // the later ones.
        DrawCommand text = quad({i < 50 ? 0.f : 32.f, 0, 32, 12}, kWhite, DrawCommand::Kind::Text);
        text.text = &blocks[i];
        commands.push_back(text);
    }
    draw(frameOf(commands));
    EXPECT_EQ(renderer_->lastFrameStats().textRasterizations, 100);
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 100);
    EXPECT_GT(inkIn(32, 0, 64, 12), 10);
}

TEST_F(GLRendererTest, CustomProgramFloatUniformDrivesTheColour) {
    auto program = ShaderProgram::createFromFiles(DREAD_FIXTURES_DIR "/shaders/tint.vert",
                                                  DREAD_FIXTURES_DIR "/shaders/tint.frag");
    ASSERT_NE(program, nullptr);
    ProgramState full(program), half(program);
    full.setUniformFloat("u_amount", 1.f);
    half.setUniformFloat("u_amount", 0.5f);
    // Both states use one program and differ only in the uniform: 1 gives full red, 0.5 gives 255
    // / 2, about 128.
    DrawCommand left = quad({0, 0, 32, 64}, kWhite), right = quad({32, 0, 32, 64}, kWhite);
    left.program = &full;
    right.program = &half;
    draw(frameOf({left, right}));
    EXPECT_TRUE(near(at(10, 10), kRed));
    EXPECT_TRUE(near(at(50, 10), {128, 0, 0, 255}));
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 2) << "different uniform values cannot share a draw";
}

TEST_F(GLRendererTest, BrokenShaderLogsOnceAndFallsBackToTheDefaultProgram) {
    auto broken =
        std::make_shared<ShaderProgram>("void main() { this is not glsl }", "out vec4 c; void main() {}");
    ProgramState state(broken);
    state.setUniformFloat("u_amount", 1.f);
    DrawCommand command = quad({0, 0, 64, 64}, kBlue);
    command.program = &state;
    // In place before the first draw, because the compile error is reported while drawing and not
    // when the program object is made.
    LogCapture log;
    draw(frameOf({command}));
    draw(frameOf({command}));
    EXPECT_TRUE(near(at(32, 32), kBlue));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("vertex shader does not compile"), std::string::npos) << log.lines[0];
}

TEST_F(GLRendererTest, ConsecutiveQuadsSharingStateShareADrawCall) {
    std::string path = writePng(tempDir_ / "batch.png", 1, 1, {255, 255, 255, 255});
    Texture texture("batch.png", path, Size(1, 1), 900005);
    auto image = [&](float x) {
        DrawCommand c = quad({x, 0, 4, 4}, kWhite, DrawCommand::Kind::Image);
        c.texture = &texture;
        return c;
    };
    auto clipped = [&](float x, int16_t clip) {
        DrawCommand c = quad({x, 0, 4, 4}, kRed);
        c.clip = clip;
        return c;
    };
    std::vector<DrawCommand> fiftySolids;
    for (int i = 0; i < 50; ++i) fiftySolids.push_back(quad({float(i), 0, 1, 1}, kRed));
    struct Case {
        const char* name;
        std::vector<DrawCommand> commands;
        int drawCalls;
    };
    // A run of quads breaks when texture, kind or clip changes. The two solids around the image
    // stay apart, since joining them would change the drawing order; clip 0 twice and then 1 gives
    // two calls.
    const Case cases[] = {
        {"fifty solids", fiftySolids, 1},
        {"image, image, image", {image(0), image(8), image(16)}, 1},
        {"solid, image, solid", {quad({0, 0, 4, 4}, kRed), image(8), quad({16, 0, 4, 4}, kRed)}, 3},
        {"same clip twice, then another", {clipped(0, 0), clipped(8, 0), clipped(16, 1)}, 2},
    };
    for (const Case& c : cases) {
        RenderFrame frame = frameOf(c.commands);
        frame.clips = {Rect(0, 0, 64, 64), Rect(0, 0, 32, 32)};
        draw(frame);
        EXPECT_EQ(renderer_->lastFrameStats().drawCalls, c.drawCalls) << c.name;
        EXPECT_EQ(renderer_->lastFrameStats().quads, int(c.commands.size())) << c.name;
    }
}

TEST_F(GLRendererTest, SavePngWritesTheFrameTopRowFirst) {
    draw(frameOf({quad({0, 32, 64, 32}, kRed), quad({0, 0, 64, 32}, kBlue)}));
    std::string path = (tempDir_ / "frame.png").string();
    ASSERT_TRUE(renderer_->savePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks its own pixel format, so the surface is converted before bytes are read as
    // R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, kSize);
    EXPECT_EQ(rgba->h, kSize);
    const uint8_t* top = static_cast<const uint8_t*>(rgba->pixels);
    // Uses pitch rather than 64 * 4, as SDL may pad the rows.
    const uint8_t* bottom = top + (kSize - 1) * rgba->pitch;
    EXPECT_TRUE(near({top[0], top[1], top[2], top[3]}, kRed));
    EXPECT_TRUE(near({bottom[0], bottom[1], bottom[2], bottom[3]}, kBlue));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    // The folder does not exist and is not created, so the save fails and says so through its
    // result.
    EXPECT_FALSE(renderer_->savePng((tempDir_ / "no-such-dir" / "frame.png").string()));
}

TEST_F(GLRendererTest, SecondRendererStartsWithNoFrameAndReportsItsSize) {
    auto other = GLRenderer::createOffscreen(20, 10);
    ASSERT_NE(other, nullptr);
    int w = 0, h = 0;
    other->drawableSize(w, h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
    EXPECT_TRUE(other->readPixels().empty());
    EXPECT_FALSE(other->savePng((tempDir_ / "none.png").string()));
    // Destroyed before the next draw, so the shared renderer has to make its own context current
    // again for its calls to reach the right place.
    other.reset();

    // The shared renderer still works after another context came and went.
    draw(frameOf({quad({0, 0, 64, 64}, kRed)}));
    EXPECT_TRUE(near(at(5, 5), kRed));
}

TEST(GLRendererCreate, ImpossibleSizeGivesNullWithAReason) {
    std::vector<std::string> logged;
    LogSink previous = setLogSink([&](const std::string& line) { logged.push_back(line); });
    // Zero, negative and far too large: each gives null and one log line, and the first and third
    // lines are checked for the size that was asked for.
    EXPECT_EQ(GLRenderer::createOffscreen(0, 10), nullptr);
    EXPECT_EQ(GLRenderer::createOffscreen(10, -1), nullptr);
    EXPECT_EQ(GLRenderer::createOffscreen(1 << 20, 16), nullptr);
    setLogSink(previous);
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("0x10"), std::string::npos) << logged[0];
    EXPECT_NE(logged[2].find("1048576x16"), std::string::npos) << logged[2];
}

TEST(GLRendererCreate, CoreProfileContextDrawsLikeES) {
    // Read when the renderer is created, so it is set just before and removed straight after;
    // otherwise later renderers would be affected too.
    setenv("DREAD_GL", "core", 1);
    auto core = GLRenderer::createOffscreen(kSize, kSize);
    unsetenv("DREAD_GL");
    if (!core) GTEST_SKIP() << "this driver offers no GL 3.3 core context";
    EXPECT_FALSE(core->isGLES()) << core->glVersion();

    auto program = ShaderProgram::createFromFiles(DREAD_FIXTURES_DIR "/shaders/tint.vert",
                                                  DREAD_FIXTURES_DIR "/shaders/tint.frag");
    ASSERT_NE(program, nullptr);
    ProgramState half(program);
    half.setUniformFloat("u_amount", 0.5f);
    DrawCommand shaded = quad({32, 0, 32, 64}, kWhite);
    shaded.program = &half;
    core->render(frameOf({quad({0, 0, 32, 64}, kBlue), shaded}));
    std::vector<uint8_t> pixels = core->readPixels();
    ASSERT_EQ(pixels.size(), size_t(kSize * kSize * 4));
    // Row 32, columns 10 and 50. Both quads span the full height, so the row order does not matter
    // here.
    const uint8_t* left = &pixels[(32 * kSize + 10) * 4];
    const uint8_t* right = &pixels[(32 * kSize + 50) * 4];
    EXPECT_TRUE(near({left[0], left[1], left[2], left[3]}, kBlue));
    EXPECT_TRUE(near({right[0], right[1], right[2], right[3]}, {128, 0, 0, 255}));
}
