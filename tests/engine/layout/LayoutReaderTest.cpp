/*
 * Builds node trees and timelines from layout files and checks what LayoutReader makes of them:
 * node properties, names, shaders, and the errors given for bad input. The tests read ready
 * fixtures such as all_types or short files written on the spot with writeFile, then look into the
 * tree through dotted node paths. For a malformed file, createNode, createTimeline and check have
 * to report the same error. Parsed layouts stay cached, so content rewritten under the same name
 * is seen only after clearCache. Log lines collect in logged, which some tests empty between two
 * builds to see what the second one adds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "LayoutTestSupport.h"
#include "engine/fx/ShaderProgram.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodePath.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

using namespace engine;
using layout_test::LayoutTest;

namespace {

// Finds the node at a dotted path and casts it to T, recording a test failure if there is no such
// node or it is of another type. The pointer does not own the node, so it is good only as long as
// the caller holds the root.
template <class T>
T* as(Node* root, const std::string& path) {
    Node* node = findNodeByPath(root, path);
    // EXPECT records the failure and carries on, unlike ASSERT, which returns without a value and
    // so does not compile in a function that returns a pointer. A null node then passes through
    // dynamic_cast as null, and the caller has to test the result.
    EXPECT_NE(node, nullptr) << "no node at " << path;
    T* typed = dynamic_cast<T*>(node);
    // A null node counts as passing because the line above has already reported it. It also keeps
    // node->typeName() from being called on null: gtest evaluates the streamed message only when
    // the condition fails, which here means a real node of the wrong type.
    EXPECT_TRUE(node == nullptr || typed != nullptr) << path << " is a " << node->typeName();
    return typed;
}

// Adds nothing to LayoutTest but a suite name of its own. Tests that write files each use a
// separate folder (bad, xml, deep, cache, img, fx), so one test's cached layouts do not answer for
// another's.
class LayoutReaderTest : public LayoutTest {};

}  // namespace

// Reads one fixture that holds the node types side by side and compares their properties with the
// values written there. A change to the all_types layout usually needs a matching change here, and
// in the path test below, which lists the same nodes.
TEST_F(LayoutReaderTest, BuildsEveryNodeTypeWithItsProperties) {
    ContentError error;
    std::shared_ptr<Node> root = LayoutReader::createNode("all_types", &error);
    ASSERT_NE(root, nullptr) << error.toString();
    EXPECT_STREQ(root->typeName(), "Node");
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getTag(), 7);

    auto* layer = as<Layer>(root.get(), "layer");
    // ASSERT leaves the test at once, so the lines below never go through a null pointer. The same
    // guard follows the other lookups whose result is kept in a variable.
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(layer->getContentSize(), Director::instance().getWinSize());

    auto* sprite = as<Sprite>(root.get(), "sprite");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getTextureName(), "images/box.png");
    EXPECT_EQ(sprite->getContentSize(), (Size{40, 30}));
    EXPECT_EQ(sprite->getPosition(), (Vec2{10, 20}));
    EXPECT_EQ(sprite->getAnchorPoint(), (Vec2{0.25f, 0.75f}));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 3.f);  // scale-y overrides scale's vertical part
    EXPECT_FLOAT_EQ(sprite->getRotation(), 45.f);
    EXPECT_EQ(sprite->getLocalZOrder(), 5);
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_EQ(sprite->getColor(), (Color3B{255, 128, 0}));

    auto* image = as<ImageView>(root.get(), "image");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getContentSize(), (Size{80, 60}));  // a given size stretches the image
    EXPECT_TRUE(image->isTouchEnabled());
    EXPECT_FALSE(image->isSwallowTouches());
    EXPECT_EQ(image->getAnchorPoint(), (Vec2{0.5f, 0.5f}));  // the widget default

    auto* button = as<Button>(root.get(), "button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getNormalTextureName(), "images/box.png");
    EXPECT_EQ(button->getPressedTextureName(), "images/box_pressed.png");
    EXPECT_EQ(button->getDisabledTextureName(), "images/box_disabled.png");
    // The shown texture follows the button's state: it is the disabled image because this button
    // is not enabled, as checked a few lines down.
    EXPECT_EQ(button->getShownTextureName(), "images/box_disabled.png");
    EXPECT_EQ(button->getContentSize(), (Size{40, 30}));
    EXPECT_EQ(button->getTitleText(), "Ok");
    EXPECT_EQ(button->getTitleColor(), (Color3B{0x10, 0x20, 0x30}));
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 18.f);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->isTouchEnabled());  // buttons take touches unless told otherwise

    auto* label = as<Text>(root.get(), "label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "A & B\nC");
    EXPECT_FLOAT_EQ(label->getFontSize(), 30.f);
    EXPECT_EQ(label->getTextColor(), (Color4B{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(label->getTextHorizontalAlignment(), TextHAlign::Center);
    EXPECT_EQ(label->block().vAlign, TextVAlign::Bottom);
    EXPECT_TRUE(label->isIgnoreContentAdaptWithSize());
    // The line break inside the string splits the text into two laid out lines, "A & B" and "C".
    EXPECT_EQ(label->block().lines.size(), 2u);

    auto* wrapped = as<Text>(root.get(), "wrapped");
    ASSERT_TRUE(wrapped);
    EXPECT_FALSE(wrapped->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(wrapped->getContentSize(), (Size{120, 80}));
    EXPECT_GT(wrapped->block().lines.size(), 1u);

    auto* list = as<ListView>(root.get(), "list");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 4.f);
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_FALSE(list->isScrollBarEnabled());
    // Has to be an ASSERT, since getItem(0) and getItem(1) below are used without a null check.
    ASSERT_EQ(list->getItems().size(), 2u);
    // Items are laid out in a row as soon as the tree is built: the second after the first and the margin.
    EXPECT_FLOAT_EQ(list->getItem(0)->getPosition().x, 20.f);
    // Positions refer to the middle of an item: the first, 40 wide, sits at 20, and the second at
    // 40 + 4 + 20 = 64, which is the first item's width, the margin of 4 and half of the second
    // item.
    EXPECT_FLOAT_EQ(list->getItem(1)->getPosition().x, 40.f + 4.f + 20.f);

    auto* scroll = as<ScrollView>(root.get(), "scroll");
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->getContentSize(), (Size{300, 100}));
    EXPECT_EQ(scroll->getInnerContainerSize(), (Size{300, 500}));
    EXPECT_EQ(scroll->getDirection(), ScrollView::Direction::BOTH);
    EXPECT_FALSE(scroll->isClippingEnabled());
    // The path names the text as a direct child of the scroll view, yet its real parent is the
    // inner container that moves when the view scrolls. Paths in layouts therefore do not mention
    // the container.
    EXPECT_EQ(as<Text>(root.get(), "scroll.txt")->getParent(), scroll->getInnerContainer());

    auto* bar = as<LoadingBar>(root.get(), "bar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getTextureName(), "images/bar.png");
    EXPECT_EQ(bar->getContentSize(), (Size{200, 20}));
    EXPECT_FLOAT_EQ(bar->getPercent(), 40.f);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);

    auto* shade = as<LayerColor>(root.get(), "shade");
    ASSERT_TRUE(shade);
    EXPECT_EQ(shade->getColor(), Color3B::black());
    EXPECT_EQ(shade->getOpacity(), 160);
    EXPECT_EQ(shade->getContentSize(), (Size{50, 40}));

    auto* panel = as<Layout>(root.get(), "panel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_TRUE(panel->isBackGroundColorEnabled());
    EXPECT_EQ(panel->getBackGroundColor(), (Color3B{0x33, 0x66, 0x99}));
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_EQ(panel->getAnchorPoint(), (Vec2{0, 0}));

    auto* hit = as<Widget>(root.get(), "panel.hit");
    ASSERT_TRUE(hit);
    // The cast above would also accept a class derived from Widget, so the type name is what
    // proves that a plain Widget was built.
    EXPECT_STREQ(hit->typeName(), "Widget");
    EXPECT_EQ(hit->getAnchorPoint(), (Vec2{0, 1}));
    EXPECT_EQ(hit->getContentSize(), (Size{10, 10}));
}

// Each part of a path has to name a direct child of the node found so far; nothing is searched for
// deeper down. That is why "panel.hit" is found and "hit" alone is not.
TEST_F(LayoutReaderTest, FindsNodesByDottedPathsOfDirectChildren) {
    std::shared_ptr<Node> root = LayoutReader::createNode("all_types");
    ASSERT_NE(root, nullptr);
    struct Case {
        const char* path;
        const char* expectName;  // null = not found
    };
    // An empty path means the root itself, but an empty part inside a longer path matches nothing,
    // so a doubled, leading or trailing dot gives null instead of being skipped.
    const Case cases[] = {
        {"", "root"},          {"panel", "panel"},  {"panel.hit", "hit"},     {"list.item2", "item2"},
        {"scroll.txt", "txt"}, {"hit", nullptr},    {"panel.nope", nullptr},  {"panel..hit", nullptr},
        {".panel", nullptr},   {"panel.", nullptr}, {"unreachable", nullptr},
    };
    for (const Case& c : cases) {
        Node* node = findNodeByPath(root.get(), c.path);
        // A null expectName turns the case round: the lookup has to fail. The other branch asserts
        // first because it reads the found node's name.
        if (!c.expectName) {
            EXPECT_EQ(node, nullptr) << "path \"" << c.path << "\"";
        } else {
            ASSERT_NE(node, nullptr) << "path \"" << c.path << "\"";
            EXPECT_EQ(node->getName(), c.expectName);
        }
    }
    EXPECT_EQ(findNodeByPath(nullptr, "panel"), nullptr);

    // nodeNames lists paths rather than bare names, parents before their children, and leaves out
    // the root. The order is part of the check, so moving a node in the fixture changes this list.
    const std::vector<std::string> expected = {
        "layer",      "sprite", "image",      "button", "label", "wrapped", "list",     "list.item1",
        "list.item2", "scroll", "scroll.txt", "bar",    "shade", "panel",   "panel.hit"};
    EXPECT_EQ(LayoutReader::nodeNames("all_types"), expected);
}

// The extension is added only when it is not there yet, so both spellings lead to the same file.
// createNode accepts either form too.
TEST_F(LayoutReaderTest, LayoutPathsGetTheExtensionOnce) {
    EXPECT_EQ(LayoutReader::assetName("menu/MainScene"), "menu/MainScene.layout");
    EXPECT_EQ(LayoutReader::assetName("menu/MainScene.layout"), "menu/MainScene.layout");
    EXPECT_EQ(LayoutReader::assetName("common/1480x688"), "common/1480x688.layout");
    EXPECT_NE(LayoutReader::createNode("all_types.layout"), nullptr);
}

// One table of broken files, each with the line and a piece of the message it must give. A new
// rule in the reader is best covered by another row here, as the loop below then tests it through
// three entry points.
TEST_F(LayoutReaderTest, MalformedFilesGiveTheFileTheLineAndWhatIsWrong) {
    struct Case {
        const char* what;
        // A std::string rather than a char pointer, because the NUL byte case needs its length
        // given: 27 bytes, counting the NUL in the middle. Built from a plain pointer, the text
        // would end at that byte.
        std::string content;
        int line;
        const char* message;  // part of the message
    };
    const Case cases[] = {
        {"truncated XML", "<layout>\n  <Node name=\"a\">\n    <Sprite name=\"b\" x=\"1", 3, "malformed XML"},
        {"closing tag of another element", "<layout>\n<Node>\n</Sprite>\n</layout>", 3, "malformed XML"},
        {"empty file", "", 1, "no <layout>"},
        {"not a layout", "<Node/>", 1, "must be <layout>"},
        {"unknown attribute on a later line of its element",
         "<layout>\n  <Sprite name=\"s\"\n          colour=\"#ffffff\"/>\n</layout>", 3,
         "unknown attribute \"colour\" on <Sprite>"},
        {"attribute of another type", "<layout>\n<Node>\n<Sprite text=\"hi\"/>\n</Node>\n</layout>", 3,
         "\"text\" does not apply to <Sprite>"},
        {"attribute given twice", "<layout>\n<Node x=\"1\" x=\"2\"/>\n</layout>", 2, "given twice"},
        {"bad number", "<layout>\n<Node>\n\n<Node x=\"1o\"/>\n</Node>\n</layout>", 4,
         "x must be a number, not \"1o\""},
        {"bad colour", "<layout>\n<Sprite color=\"red\"/>\n</layout>", 2, "colour \"#rrggbb\""},
        {"opacity out of range", "<layout>\n<Sprite opacity=\"300\"/>\n</layout>", 2, "0 to 255"},
        {"bad word", "<layout>\n<Text h-align=\"middle\"/>\n</layout>", 2, "left, center or right"},
        {"unknown element", "<layout>\n<Node>\n  <Sprit/>\n</Node>\n</layout>", 3, "unknown element <Sprit>"},
        {"two root nodes", "<layout>\n<Node/>\n<Node/>\n</layout>", 3, "exactly one root node"},
        {"no root node", "<layout>\n</layout>", 1, "holds no node element"},
        {"dotted name", "<layout>\n<Node name=\"a.b\"/>\n</layout>", 2, "holds a '.'"},
        {"NUL byte", std::string("<layout>\n<Node/>\0\n</layout>", 27), 2, "NUL byte"},
        {"DOCTYPE", "<?xml version=\"1.0\"?>\n<!DOCTYPE layout [ <!ENTITY e \"x\"> ]>\n<layout/>", 2,
         "takes no DOCTYPE"},
        {"CDATA", "<layout>\n<Node>\n<![CDATA[ <Node/> ]]>\n</Node>\n</layout>", 3, "CDATA sections are not"},
        {"processing instruction", "<layout>\n<?php echo 1; ?>\n<Node/></layout>", 2,
         "processing instructions"},
        {"declaration after the start", "<!-- first -->\n<?xml version=\"1.0\"?>\n<layout><Node/></layout>",
         2, "may only open the file"},
        {"text before the root", "layout\n<layout><Node/></layout>", 1, "text before the first element"},
        {"text after the root", "<layout><Node/></layout>\n\n!", 3, "text after the end of the root"},
        {"second top element", "<layout><Node/></layout>\n<layout/>", 2, "only one <layout>"},
        {"'<' in a value", "<layout>\n<Text text=\"a < b\"/>\n</layout>", 2, "write &lt;"},
        {"unquoted value", "<layout>\n<Node x=1/>\n</layout>", 2, "must be in quotes"},
        {"attribute without a value", "<layout>\n<Node visible/>\n</layout>", 2, "has no value"},
        {"comment left open", "<layout>\n<!-- where\ndoes it end\n<Node/></layout>", 2,
         "a comment opened here is not closed"},
        {"element left open", "<layout>\n<Node>\n<Node/>\n", 4, "before <Node> (line 2) is closed"},
        {"stray closing tag", "<layout><Node/></layout>\n</Node>", 2, "closes no open element"},
        {"lines counted through CRLF and values spanning lines",
         "<layout>\r\n<Text text=\"two\nlines\"\r\n      x=\"bad\"/>\r\n</layout>", 4,
         "x must be a number, not \"bad\""},
        {"sized Text that adapts", "<layout>\n<Text adapt=\"true\" width=\"10\"/>\n</layout>", 2,
         "takes no width"},
        {"timeline inside a node", "<layout>\n<Node>\n<timeline/>\n</Node>\n</layout>", 3,
         "directly inside <layout>"},
        {"key past the duration",
         "<layout><Node/>\n<timeline duration=\"10\">\n<track property=\"x\">\n<key frame=\"11\" "
         "value=\"1\"/>\n"
         "</track></timeline></layout>",
         4, "past the timeline's duration"},
        {"unknown track property",
         "<layout><Node/>\n<timeline>\n<track node=\"a\" property=\"size\"/>\n</timeline></layout>", 3,
         "unknown track property \"size\""},
        {"bad key value",
         "<layout><Node/>\n<timeline>\n<track property=\"position\">\n<key frame=\"0\" value=\"3\"/>\n"
         "</track></timeline></layout>",
         4, "two numbers"},
        {"track without keys", "<layout><Node/>\n<timeline>\n<track property=\"x\"/>\n</timeline></layout>",
         3, "holds no <key>"},
        {"animation without frames",
         "<layout><Node/>\n<timeline>\n<animation name=\"a\"/>\n</timeline></layout>", 3,
         "\"start\" and \"end\""},
        {"uniform that is not a number",
         "<layout>\n<Sprite shader=\"fx/s\"\n        uniform-u_glow=\"bright\"/>\n</layout>", 3,
         "attribute uniform-u_glow must be a number, not \"bright\""},
        {"uniform name GLSL refuses", "<layout>\n<Sprite shader=\"fx/s\" uniform-2x=\"1\"/>\n</layout>", 2,
         "uniform name \"2x\" is not a GLSL identifier"},
        {"uniform name GLSL reserves", "<layout>\n<Sprite shader=\"fx/s\" uniform-gl_x=\"1\"/>\n</layout>", 2,
         "\"gl_x\" is not a GLSL identifier"},
        {"uniform the renderer sets", "<layout>\n<Sprite shader=\"fx/s\" uniform-u_time=\"1\"/>\n</layout>",
         2, "\"u_time\" is set by the renderer"},
        {"uniform given twice",
         "<layout>\n<Sprite shader=\"fx/s\" uniform-a=\"1\"\n uniform-a=\"2\"/>\n</layout>", 3,
         "\"uniform-a\" is given twice"},
        {"uniforms without a shader", "<layout>\n<Sprite\n uniform-a=\"1\"/>\n</layout>", 2,
         "<Sprite> needs a \"shader\""},
        {"shader on a node that draws nothing", "<layout>\n<Node shader=\"fx/s\"/>\n</layout>", 2,
         "\"shader\" does not apply to <Node>"},
        {"uniform on a node that draws nothing", "<layout>\n<Widget uniform-a=\"1\"/>\n</layout>", 2,
         "\"uniform-a\" does not apply to <Widget>"},
        {"shader named with an extension", "<layout>\n<Sprite shader=\"fx/s.frag\"/>\n</layout>", 2,
         "without their extension (\"fx/s\")"},
        {"empty shader", "<layout>\n<Sprite shader=\"\"/>\n</layout>", 2, "the path of a shader pair"},
    };
    // All cases go through one file name, so the order inside the loop matters: write the file,
    // clear the cache, then read. Without the clearing, a case could be answered from what was
    // kept for the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("bad/case.layout", c.content);
        LayoutReader::clearCache();
        ContentError error;
        EXPECT_EQ(LayoutReader::createNode("bad/case", &error), nullptr);
        // The error carries the asset name with its extension, although the call left it out.
        EXPECT_EQ(error.file, "bad/case.layout");
        EXPECT_EQ(error.line, c.line) << error.toString();
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.toString();

        // Asking for the timeline or for a check must give the very same text as building the
        // nodes, even when the mistake lies in a part the caller did not ask for: a bad key fails
        // createNode, and a bad attribute on a node fails createTimeline.
        ContentError timelineError;
        EXPECT_EQ(LayoutReader::createTimeline("bad/case", &timelineError), nullptr);
        EXPECT_EQ(timelineError.toString(), error.toString());
        const std::optional<ContentError> checked = LayoutReader::check("bad/case");
        // The optional is dereferenced on the next line, so an empty one has to end the test here.
        ASSERT_TRUE(checked.has_value());
        EXPECT_EQ(checked->toString(), error.toString());
    }
}

// Shows what the reader lets pass: text between elements is dropped without an error, and blanks
// are allowed before the end of a closing tag. Text outside the root element is still refused, as
// the table of malformed files shows.
TEST_F(LayoutReaderTest, TheXmlOfTheFormatIsReadWhateverItsSpelling) {
    // A byte order mark, the declaration, comments and text anywhere between elements, single quotes, blanks
    // around '=', entities and character references in values.
    writeFile("xml/spellings.layout",
              "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>\n<!-- before -->\n<layout>\n"
              "  <!-- inside -->\n  <Node name = 'a&amp;b' tag=\"3\">stray text &amp; more\n"
              "    <Text name=\"t\" text='&lt;&#72;&#x49;&gt; &quot;&apos; &unknown; &'\n/>\n"
              "  </Node  >\n</layout>\n<!-- after -->\n");
    ContentError error;
    std::shared_ptr<Node> root = LayoutReader::createNode("xml/spellings", &error);
    ASSERT_NE(root, nullptr) << error.toString();
    EXPECT_EQ(root->getName(), "a&b");
    EXPECT_EQ(root->getTag(), 3);
    auto* text = as<Text>(root.get(), "t");
    ASSERT_TRUE(text);
    // The references &#72; and &#x49; are H and I, in decimal and hexadecimal. An unknown entity
    // and a lone ampersand are not errors; they stay in the string as written.
    EXPECT_EQ(text->getString(), "<HI> \"' &unknown; &");
}

TEST_F(LayoutReaderTest, DeepNestingIsRefusedAtTheLineWhereItGoesTooDeep) {
    // <layout> is level 1 on line 1, the n-th <Node> is level n + 1 on line n + 1. Neither "/>" inside names
    // nor comments may fool the depth count.
    constexpr int kDeep = 100000;
    struct Case {
        const char* what;
        std::string open;
    } cases[] = {
        {"plain", "<Node>"},
        {"names holding />", "<Node name=\"a/>\">"},
        {"comments between", "<Node><!-- <Node/> -->"},
    };
    // Puts each opening tag on a line of its own, so that the line number in the error tells the
    // depth at which the reader gave up. The closing tags share one line, since they play no part
    // in that count.
    const auto nested = [](const Case& c, int levels) {
        std::string xml = "<layout>\n";
        for (int i = 0; i < levels; ++i) xml += c.open + "\n";
        for (int i = 0; i < levels; ++i) xml += "</Node>";
        return xml + "\n</layout>\n";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("deep/ok.layout", nested(c, 99));
        ContentError error;
        EXPECT_NE(LayoutReader::createNode("deep/ok", &error), nullptr) << error.toString();

        // Far deeper than the limit, so the refusal has to come on the way down. A reader that
        // first recursed through all 100000 levels could run out of stack before it had anything
        // to report.
        writeFile("deep/deep.layout", nested(c, kDeep));
        EXPECT_EQ(LayoutReader::createNode("deep/deep", &error), nullptr);
        EXPECT_EQ(error.file, "deep/deep.layout");
        EXPECT_EQ(error.line, 101);
        EXPECT_NE(error.message.find("nested deeper than 100"), std::string::npos) << error.toString();
        // The next case writes other content to the same two names, which would not be read while
        // the old files are cached.
        LayoutReader::clearCache();
    }
}

// A caller that passes an error pointer gets the problem there and the log stays empty; one that
// passes none finds it in the log. There is no line to point at in a missing file, so the text
// goes straight from the file name to the message.
TEST_F(LayoutReaderTest, MissingFileIsAnErrorAndIsLoggedWithoutAnErrorPointer) {
    ContentError error;
    EXPECT_EQ(LayoutReader::createNode("nope/Missing", &error), nullptr);
    EXPECT_EQ(error.toString(), "nope/Missing.layout: layout file not found in the asset search paths");
    EXPECT_TRUE(logged.empty());

    EXPECT_EQ(LayoutReader::createTimeline("nope/Missing"), nullptr);
    EXPECT_TRUE(loggedSomething("nope/Missing.layout: layout file not found"));
    // nodeNames has no way to return an error, so a missing file looks the same as a layout
    // without named nodes; check is the call that tells them apart.
    EXPECT_TRUE(LayoutReader::nodeNames("nope/Missing").empty());
    EXPECT_TRUE(LayoutReader::check("nope/Missing").has_value());
}

// The cache is keyed by name and does not notice that a file has changed. The rewritten file
// therefore still builds "first", and "second" appears only after clearCache.
TEST_F(LayoutReaderTest, EachFileIsParsedOnceUntilTheCacheIsCleared) {
    writeFile("cache/c.layout", "<layout><Node name=\"first\"/></layout>");
    EXPECT_EQ(LayoutReader::createNode("cache/c")->getName(), "first");
    writeFile("cache/c.layout", "<layout><Node name=\"second\"/></layout>");
    std::shared_ptr<Node> again = LayoutReader::createNode("cache/c");
    EXPECT_EQ(again->getName(), "first");
    // The first tree is still held in again while the second is built, so the two addresses cannot
    // coincide by the memory being reused.
    EXPECT_NE(again, LayoutReader::createNode("cache/c"));  // every build gives new nodes
    LayoutReader::clearCache();
    EXPECT_EQ(LayoutReader::createNode("cache/c")->getName(), "second");
}

// A missing image is not a malformed layout: the tree is still built, with a sprite of size 0 by
// 0, and the log names the place. Only check treats it as a problem.
TEST_F(LayoutReaderTest, MissingImageGivesAnEmptyNodeLoggedOnceAndCheckReportsIt) {
    writeFile("img/missing.layout",
              "<layout>\n<Node>\n<Sprite name=\"s\" image=\"images/none.png\"/>\n</Node>\n</layout>");
    std::shared_ptr<Node> root = LayoutReader::createNode("img/missing");
    ASSERT_NE(root, nullptr);
    Node* sprite = findNodeByPath(root.get(), "s");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{0, 0}));
    EXPECT_TRUE(loggedSomething("img/missing.layout:3: image \"images/none.png\" not found"));

    // Emptied so that the warning of the first build cannot be taken for a new one. The second
    // build uses the cached layout and must not repeat it.
    logged.clear();
    LayoutReader::createNode("img/missing");
    EXPECT_FALSE(loggedSomething("img/missing.layout:3"));

    // check has to report the image again even though the warning for it has already been logged
    // once.
    std::optional<ContentError> problem = LayoutReader::check("img/missing");
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->line, 3);
    EXPECT_NE(problem->message.find("images/none.png"), std::string::npos);

    writeFile("img/key.layout",
              "<layout><Sprite name=\"s\"/>\n<timeline>\n<track property=\"image\">\n"
              "<key frame=\"0\" value=\"images/box.png\"/>\n<key frame=\"5\" value=\"images/gone.png\"/>\n"
              "</track></timeline></layout>");
    problem = LayoutReader::check("img/key");
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->line, 5);
    EXPECT_NE(problem->message.find("images/gone.png"), std::string::npos);

    EXPECT_FALSE(LayoutReader::check("all_types").has_value());
    EXPECT_FALSE(LayoutReader::check("anim/door").has_value());
}

// Program and state are separate: nodes naming the same shader share one program from ShaderCache,
// while each has a ProgramState of its own for the uniform values. A node without a shader has no
// state at all.
TEST_F(LayoutReaderTest, DrawnNodesGetTheCachedShaderProgramAndTheirUniforms) {
    ContentError error;
    std::shared_ptr<Node> root = LayoutReader::createNode("shaded", &error);
    ASSERT_NE(root, nullptr) << error.toString();
    const std::shared_ptr<ShaderProgram> tint = ShaderCache::instance().get("shaders/tint");
    ASSERT_NE(tint, nullptr) << "built once and cached under the name the layout gives";
    EXPECT_EQ(tint->fragmentSource(), FileUtils::instance().readText("shaders/tint.frag"));

    EXPECT_EQ(findNodeByPath(root.get(), "plain")->getProgramState(), nullptr);
    const std::shared_ptr<ProgramState> tinted = findNodeByPath(root.get(), "tinted")->getProgramState();
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->program(), tint);
    // Compares the whole map, so a uniform that is lost and one that slips in from elsewhere both
    // fail. "half" below uses the same program with 0.5 and must not pick up u_extra.
    EXPECT_EQ(tinted->floatUniforms(), (std::map<std::string, float>{{"u_amount", 1.f}, {"u_extra", -2.5f}}));
    const std::shared_ptr<ProgramState> half = findNodeByPath(root.get(), "half")->getProgramState();
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->program(), tint);
    EXPECT_EQ(half->floatUniforms(), (std::map<std::string, float>{{"u_amount", 0.5f}}));

    EXPECT_EQ(findNodeByPath(root.get(), "solid")->getProgramState()->program(), tint);
    for (const char* path :
         {"others.image", "others.button", "others.bar", "others.panel", "others.scroll", "others.list"}) {
        const std::shared_ptr<ProgramState>& state = findNodeByPath(root.get(), path)->getProgramState();
        ASSERT_NE(state, nullptr) << path;
        EXPECT_EQ(state->program(), tint) << path;
        // Naming a shader without uniform attributes still gives the node a state, only with an
        // empty map.
        EXPECT_TRUE(state->floatUniforms().empty()) << path;
    }
    const std::shared_ptr<ProgramState>& glow = findNodeByPath(root.get(), "others.text")->getProgramState();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->program(), ShaderCache::instance().get("shaders/glow/shader_pos"));
    EXPECT_EQ(glow->floatUniforms(), (std::map<std::string, float>{{"u_gtime", 1.f}, {"u_ctime", 0.5f}}));

    // Another build shares the program but not the state, so that one node's uniforms can change alone.
    std::shared_ptr<Node> again = LayoutReader::createNode("shaded");
    const std::shared_ptr<ProgramState>& second = findNodeByPath(again.get(), "tinted")->getProgramState();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, tinted);
    EXPECT_EQ(second->program(), tint);
    // front() is evaluated only when the check fails, that is when logged holds at least one
    // entry, so it is never called on an empty list.
    EXPECT_TRUE(logged.empty()) << logged.front();
    EXPECT_FALSE(LayoutReader::check("shaded").has_value());
}

// A shader is a pair of files, and lacking either one the whole pair counts as not found; the
// message names the file that is absent. The node keeps its image and size and simply has no
// program state.
TEST_F(LayoutReaderTest, MissingShaderDrawsWithTheDefaultProgramLoggedOnceAndCheckReportsIt) {
    writeFile("fx/half.vert", "void main() {}");  // the fragment file of the pair is missing
    writeFile("fx/shaders.layout",
              "<layout>\n<Node>\n<Sprite name=\"none\" image=\"images/box.png\"\n"
              "        shader=\"fx/none\" uniform-a=\"1\"/>\n<Sprite name=\"half\" shader=\"fx/half\"/>\n"
              "</Node>\n</layout>");
    std::shared_ptr<Node> root = LayoutReader::createNode("fx/shaders");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(findNodeByPath(root.get(), "none")->getProgramState(), nullptr);
    EXPECT_EQ(findNodeByPath(root.get(), "none")->getContentSize(), (Size{40, 30}));
    EXPECT_EQ(findNodeByPath(root.get(), "half")->getProgramState(), nullptr);
    EXPECT_TRUE(
        loggedSomething("fx/shaders.layout:3: shader \"fx/none\" not found (no file fx/none.vert); "
                        "the node is drawn with the default program"));
    EXPECT_TRUE(loggedSomething("fx/shaders.layout:5: shader \"fx/half\" not found (no file fx/half.frag)"));
    EXPECT_EQ(ShaderCache::instance().get("fx/half"), nullptr);

    // Cleared after the lookup above as well as the first build, so whatever is in the log
    // afterwards comes from the second build alone.
    logged.clear();
    LayoutReader::createNode("fx/shaders");
    EXPECT_TRUE(logged.empty()) << logged.front();

    std::optional<ContentError> problem = LayoutReader::check("fx/shaders");
    ASSERT_TRUE(problem.has_value());
    // Both shaders are missing, but check returns a single problem, the first in the file. Its
    // wording differs from the log line: it speaks of the search paths and not of how the node is
    // drawn.
    EXPECT_EQ(
        problem->toString(),
        "fx/shaders.layout:3: shader \"fx/none\" not found (no file fx/none.vert in the asset search paths)");
}

// Keeps the sample layout complete: removing the last node of a listed type from it fails here, as
// does a missing image or shader.
TEST_F(LayoutReaderTest, ShowcaseSampleHoldsEveryNodeTypeAndItsGlowingSprite) {
    ContentError error;
    std::shared_ptr<Node> root = LayoutReader::createNode("samples/all_nodes", &error);
    ASSERT_NE(root, nullptr) << error.toString();
    EXPECT_FALSE(LayoutReader::check("samples/all_nodes").has_value());
    EXPECT_TRUE(logged.empty()) << logged.front();

    // A set, so a type used many times counts once and count below is either 0 or 1. It holds
    // exact type names; a derived class does not stand in for its base.
    std::set<std::string> types;
    // std::function gives the lambda a name it can call itself by, which a lambda held in an auto
    // variable cannot do. It captures by reference, so it must not outlive this test.
    const std::function<void(const Node&)> collect = [&](const Node& node) {
        types.insert(node.typeName());
        for (const auto& child : node.getChildren()) collect(*child);
    };
    collect(*root);
    for (const char* type : {"Node", "Layer", "Sprite", "ImageView", "Button", "Text", "ListView",
                             "ScrollView", "LoadingBar", "LayerColor", "Layout", "Widget"})
        EXPECT_EQ(types.count(type), 1u) << "no " << type << " in the showcase";

    Node* glowing = findNodeByPath(root.get(), "cell_sprite.glowing");
    ASSERT_NE(glowing, nullptr);
    ASSERT_NE(glowing->getProgramState(), nullptr);
    EXPECT_EQ(glowing->getProgramState()->program(), ShaderCache::instance().get("shaders/glow/shader_pos"));
    // Only the presence of the two uniforms is tested, so their values in the sample can be tuned
    // freely.
    EXPECT_EQ(glowing->getProgramState()->floatUniforms().count("u_gtime"), 1u);
    EXPECT_EQ(glowing->getProgramState()->floatUniforms().count("u_ctime"), 1u);
}
