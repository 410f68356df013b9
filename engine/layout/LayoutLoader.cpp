/*
 * Turns layout XML into a tree of nodes. load takes its document from LayoutCache and loadFromText
 * parses its own; both end in loadFromDocument, which makes a top node and calls build for each
 * "node" element below the root. build lets makeNodeOfType create the node from the attributes
 * special to its type, applies the common ones and then recurses into the children. Documents are
 * only read, so one cached document can serve many loads.
 */
#include "engine/layout/LayoutLoader.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutCache.h"
#include "engine/plist/PlistValue.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace eng {
namespace {

// Layouts nest a few levels; a deeper file is broken or hostile.
constexpr int MaxDepth = 48;
// Without ax and ay a node is anchored at its middle, so x and y give its centre, not a corner.
constexpr float DefaultAnchor = 0.5f;
constexpr float DefaultTextSize = 24;

using Element = tinyxml2::XMLElement;

// The fallback stands in only for an absent attribute; one that is present but empty gives an
// empty string.
std::string text(const Element& e, const char* name, const char* fallback = "") {
    const char* v = e.Attribute(name);
    return v ? v : fallback;
}

bool has(const Element& e, const char* name) {
    return e.Attribute(name) != nullptr;
}

// A number that is no finite float (a nan, an overflow) is the fallback.
float number(const Element& e, const char* name, float fallback = 0) {
    const char* v = e.Attribute(name);
    const float value = v ? static_cast<float>(parseDouble(v, fallback)) : fallback;
    return std::isfinite(value) ? value : fallback;
}

// Numbers that become counts, sizes or bytes, kept within what those hold.
int whole(const Element& e, const char* name, float low, float high) {
    // An absent attribute counts as 0 before clamping. Clamping comes before the cast because
    // converting a float that int cannot hold is undefined. With limits 0 and 4096, 5000 gives
    // 4096 and 12.9 gives 12.
    return static_cast<int>(std::clamp(number(e, name), low, high));
}

bool flag(const Element& e, const char* name, bool fallback = false) {
    const char* v = e.Attribute(name);
    if (!v) return fallback;
    // The match is exact, so "yes" or "True" reads as false even where the fallback is true:
    // visible="yes" hides the node.
    return std::strcmp(v, "1") == 0 || std::strcmp(v, "true") == 0;
}

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string part;
    // Empty parts in the middle are kept but a trailing one is not: "a,,b" gives three parts,
    // "a,b," gives two and an empty string none.
    while (std::getline(in, part, ','))
        parts.push_back(part);
    return parts;
}

// "left,top,right,bottom"; false when absent or malformed.
bool insets(const Element& e, Insets& out) {
    auto parts = split(text(e, "scale9"));
    // Any other count leaves out untouched, and the callers then build without nine-slicing.
    if (parts.size() != 4) return false;
    out = {static_cast<float>(parseDouble(parts[0])), static_cast<float>(parseDouble(parts[1])),
           static_cast<float>(parseDouble(parts[2])), static_cast<float>(parseDouble(parts[3]))};
    return true;
}

Color4 colour(const std::string& s, Color4 fallback = {255, 255, 255, 255}) {
    return Color4::parse(s.c_str(), fallback);
}

// Here, in vAlign and in direction, an absent or unknown word gives the last choice: left, top and
// vertical.
HAlign hAlign(const std::string& s) {
    return s == "center" ? HAlign::Center : s == "right" ? HAlign::Right : HAlign::Left;
}

VAlign vAlign(const std::string& s) {
    return s == "center" ? VAlign::Center : s == "bottom" ? VAlign::Bottom : VAlign::Top;
}

ScrollView::Direction direction(const std::string& s) {
    if (s == "horizontal") return ScrollView::Direction::Horizontal;
    if (s == "both") return ScrollView::Direction::Both;
    if (s == "none") return ScrollView::Direction::None;
    return ScrollView::Direction::Vertical;
}

// An absent side comes back as 0, which the make functions take as not declared.
Size declaredSize(const Element& e) {
    return {number(e, "w"), number(e, "h")};
}

Ptr<Node> makeSprite(const Element& e) {
    std::string image = text(e, "image");
    Insets in;
    if (insets(e, in)) {
        // If no nine-slice can be made, control falls through to the plain sprite below, which
        // build then scales to the declared size.
        if (auto slice = NineSlice::create(image, in)) {
            Size s = declaredSize(e);
            if (s.width > 0 && s.height > 0) slice->setPreferredSize(s);
            return slice;
        }
    }
    Ptr<Sprite> sprite = image.empty() ? nullptr : Sprite::createWithSpriteFrameName(image);
    if (!sprite) return Sprite::create(); // a missing picture keeps its place in the tree, drawn blank
    sprite->setFlippedX(flag(e, "flipx"));
    sprite->setFlippedY(flag(e, "flipy"));
    return sprite;
}

Ptr<Node> makeImage(const Element& e) {
    auto image = ImageView::create();
    Insets in;
    if (insets(e, in)) {
        image->setCapInsets(in);
        image->setScale9Enabled(true);
    }
    Size s = declaredSize(e);
    // One missing side is enough to adapt: w="100" without h leaves the 100 unused.
    bool adapt = flag(e, "adapt") || s.width <= 0 || s.height <= 0;
    image->ignoreContentAdaptWithSize(adapt);
    image->loadTexture(text(e, "image"));
    // An image's size has to be set here, since build sets a content size only on nodes, lists,
    // scroll views and panels.
    if (!adapt) image->setContentSize(s);
    image->setFlippedX(flag(e, "flipx"));
    image->setFlippedY(flag(e, "flipy"));
    return image;
}

Ptr<Node> makeButton(const Element& e) {
    auto button = Button::create();
    Insets in;
    if (insets(e, in)) {
        button->setCapInsets(in);
        button->setScale9Enabled(true);
    }
    Size s = declaredSize(e);
    if (s.width > 0 && s.height > 0) button->ignoreContentAdaptWithSize(false);
    button->loadTextures(text(e, "normal"), text(e, "pressed"), text(e, "disabled"));
    if (s.width > 0 && s.height > 0) button->setContentSize(s);
    // Without a text attribute, font, size and color are not read at all; build does not apply
    // color to a button either.
    if (has(e, "text")) {
        button->setTitleFontName(text(e, "font"));
        button->setTitleFontSize(number(e, "size", DefaultTextSize));
        button->setTitleColor(colour(text(e, "color")).rgb());
        button->setTitleText(text(e, "text"));
    }
    return button;
}

Ptr<Node> makeText(const Element& e) {
    auto t = Text::create();
    t->setFontName(text(e, "font"));
    t->setFontSize(number(e, "size", DefaultTextSize));
    t->setTextColor(colour(text(e, "color")));
    t->setTextHorizontalAlignment(hAlign(text(e, "align")));
    t->setTextVerticalAlignment(vAlign(text(e, "valign")));
    // Written as colour,width. A width of 0 or less, or any other number of parts, means no
    // outline.
    auto outline = split(text(e, "outline"));
    if (outline.size() == 2 && parseInt(outline[1]) > 0)
        t->enableOutline(colour(outline[0], {0, 0, 0, 255}), static_cast<int>(parseInt(outline[1])));
    // Written as colour,x,y with an optional fourth whole number that defaults to 0.
    auto shadow = split(text(e, "shadow"));
    if (shadow.size() == 3 || shadow.size() == 4)
        t->enableShadow(
            colour(shadow[0], {0, 0, 0, 255}),
            {static_cast<float>(parseDouble(shadow[1])), static_cast<float>(parseDouble(shadow[2]))},
            shadow.size() == 4 ? static_cast<int>(parseInt(shadow[3])) : 0);
    Size s = declaredSize(e);
    bool wrap = flag(e, "wrap"), shrink = flag(e, "shrink");
    // Without wrap or shrink the text keeps its natural size, and w and h serve only alignedInBox.
    if ((wrap || shrink) && s.width > 0) {
        // wrap alone passes height 0 whatever h says; shrink passes h as well and wins when both
        // are set. For w 200 and h 50 the area is 200 x 0 with wrap and 200 x 50 with shrink.
        t->setTextAreaSize({s.width, shrink ? s.height : 0});
        t->setShrinkToFit(shrink);
    }
    t->setString(text(e, "text"));
    return t;
}

Ptr<Node> makeTextAtlas(const Element& e) {
    return TextAtlas::create(text(e, "text"), text(e, "charmap"), whole(e, "itemw", 0, 4096),
                             whole(e, "itemh", 0, 4096), text(e, "start", "0"));
}

Ptr<Node> makeTextField(const Element& e) {
    auto field = TextField::create();
    field->setFontName(text(e, "font"));
    field->setFontSize(number(e, "size", DefaultTextSize));
    field->setTextColor(colour(text(e, "color")));
    field->setPlaceHolder(text(e, "placeholder"));
    // Negative values are raised to 0 first, because converting a negative float to an unsigned
    // type is undefined.
    field->setMaxLength(static_cast<std::size_t>(std::max(0.0f, number(e, "maxlen"))));
    field->setPasswordEnabled(flag(e, "password"));
    Size s = declaredSize(e);
    if (s.width > 0) field->setTextAreaSize(s);
    field->setString(text(e, "text"));
    return field;
}

Ptr<Node> makeLoadingBar(const Element& e) {
    auto bar = LoadingBar::create();
    Insets in;
    if (insets(e, in)) {
        bar->setCapInsets(in);
        bar->setScale9Enabled(true);
    }
    Size s = declaredSize(e);
    if (s.width > 0 && s.height > 0) bar->ignoreContentAdaptWithSize(false);
    bar->loadTexture(text(e, "image"));
    if (s.width > 0 && s.height > 0) bar->setContentSize(s);
    bar->setDirection(text(e, "dir") == "right" ? LoadingBar::Direction::Right : LoadingBar::Direction::Left);
    // A bar without a percent attribute starts full.
    bar->setPercent(number(e, "percent", 100));
    return bar;
}

Ptr<Node> makePanel(const Element& e) {
    auto panel = Panel::create();
    Insets in;
    if (insets(e, in)) {
        panel->setBackGroundImageCapInsets(in);
        panel->setBackGroundImageScale9Enabled(true);
    }
    if (has(e, "image")) panel->setBackGroundImage(text(e, "image"));
    // A panel's colour and opacity are its background's: the children keep their own opacity.
    if (has(e, "color"))
        panel->setBackGroundColor(colour(text(e, "color")).rgb(),
                                  static_cast<uint8_t>(std::clamp(number(e, "opacity", 255), 0.0f, 255.0f)));
    panel->setClippingEnabled(flag(e, "clip"));
    return panel;
}

// The names are matched exactly. build compares the same strings again to decide on size, flips
// and colour, so a new type has to be considered there too.
Ptr<Node> makeNodeOfType(const std::string& type, const Element& e, const std::string& source) {
    if (type == "Node") return Node::create();
    if (type == "Sprite") return makeSprite(e);
    if (type == "Image") return makeImage(e);
    if (type == "Button") return makeButton(e);
    if (type == "Text") return makeText(e);
    if (type == "TextAtlas") return makeTextAtlas(e);
    if (type == "TextField") return makeTextField(e);
    if (type == "LoadingBar") return makeLoadingBar(e);
    if (type == "Panel") return makePanel(e);
    if (type == "ListView") {
        auto list = ListView::create();
        list->setDirection(direction(text(e, "dir")));
        list->setBounceEnabled(flag(e, "bounce"));
        return list;
    }
    if (type == "ScrollView") {
        auto view = ScrollView::create();
        view->setDirection(direction(text(e, "dir")));
        return view;
    }
    if (type == "Layer") return Layer::create();
    log::warn("layout", "{}: unknown node type \"{}\", kept as a plain node", source, type);
    return Node::create();
}

// Text that keeps its natural size is placed where the box's alignment puts it.
Vec2 alignedInBox(const Element& e, Node& node, Vec2 position) {
    auto* t = dynamic_cast<Text*>(&node);
    Size box = declaredSize(e);
    // The position stands when there is no box width to align in, or when the text has an area of
    // its own, inside which its alignment already works.
    if (!t || t->getTextAreaSize().width > 0 || box.width <= 0) return position;
    Vec2 a = node.getAnchorPoint();
    Size natural = node.getContentSize();
    std::string h = text(e, "align"), v = text(e, "valign");
    // The box's lower left corner. Take x 100, y 50, a box of 200 x 40, anchor 0.5 and text of 80
    // x 20, aligned right and bottom. The corner is (0, 30), the text's own corner becomes (120,
    // 30), and the returned anchor position is (160, 40).
    float left = position.x - a.x * box.width, bottom = position.y - a.y * box.height;
    float x = h == "right"    ? left + box.width - natural.width
              : h == "center" ? left + (box.width - natural.width) / 2
                              : left;
    float y = v == "bottom"   ? bottom
              : v == "center" ? bottom + (box.height - natural.height) / 2
                              : bottom + box.height - natural.height;
    // An axis with no alignment given keeps its coordinate: the anchor offset taken off here is
    // added back in the return. So leaving align out differs from align="left", which moves the
    // text to the box's left edge.
    if (!has(e, "align")) x = position.x - a.x * natural.width;
    if (!has(e, "valign") || box.height <= 0) y = position.y - a.y * natural.height;
    return {x + a.x * natural.width, y + a.y * natural.height};
}

Ptr<Node> build(const Element& e, const std::string& source, int depth) {
    // Bounds the recursion. Depth 48 is still built and 49 is not; layouts start at 1 and
    // buildNode at 0. Only the branch that goes too deep is cut off, and its parents stay.
    if (depth > MaxDepth) {
        log::warn("layout", "{}: nodes nested too deep", source);
        return nullptr;
    }
    std::string type = text(e, "type", "Node");
    Ptr<Node> node = makeNodeOfType(type, e, source);
    // A node that could not be made takes its whole subtree with it; the caller skips the null and
    // goes on with the siblings.
    if (!node) return nullptr;
    node->setName(text(e, "name"));
    if (has(e, "tag")) node->setTag(static_cast<int>(parseInt(text(e, "tag"), Node::kInvalidTag)));
    node->setAnchorPoint({number(e, "ax", DefaultAnchor), number(e, "ay", DefaultAnchor)});

    // Sizes: widgets and nine-slices took theirs when built; groups take the declared one; a plain sprite
    // keeps its picture's size and is scaled to the declared one.
    Size declared = declaredSize(e);
    float sx = number(e, "sx", 1), sy = number(e, "sy", 1);
    if (type == "Node" || type == "ListView" || type == "ScrollView" || type == "Panel") {
        node->setContentSize(declared);
    } else if (type == "Sprite" && !dynamic_cast<NineSlice*>(node.get())) {
        Size own = node->getContentSize();
        // The check on the sprite's own size also prevents a division by zero. A 50 x 100 picture
        // declared as 100 x 50 gets factors 2 and 0.5, multiplied into sx and sy: an sx of 1.5
        // becomes 3.
        if (declared.width > 0 && declared.height > 0 && own.width > 0 && own.height > 0) {
            sx *= declared.width / own.width;
            sy *= declared.height / own.height;
        }
    }
    // Has to come before the loop over the children, which reads the inner container's position to
    // place them.
    if (type == "ScrollView")
        static_cast<ScrollView*>(node.get())
            ->setInnerContainerSize({number(e, "innerw"), number(e, "innerh")});
    // makeSprite and makeImage deal with flips themselves, and mirroring again here would cancel
    // theirs. Other types are mirrored by a negative scale: sx 2 with flipx becomes -2.
    bool ownFlip = type == "Sprite" || type == "Image";
    if (!ownFlip && flag(e, "flipx")) sx = -sx;
    if (!ownFlip && flag(e, "flipy")) sy = -sy;
    node->setScale(sx, sy);
    node->setRotation(number(e, "rot"));
    node->setVisible(flag(e, "visible", true));
    // A panel with a color has already used both color and opacity for its background in
    // makePanel. A panel without one takes its opacity on the node itself, like other types.
    if (type != "Panel" || !has(e, "color")) {
        if (has(e, "opacity"))
            node->setOpacity(static_cast<uint8_t>(std::clamp(number(e, "opacity"), 0.0f, 255.0f)));
        // For these types color means the text's colour, which their make functions read; setting
        // it on the node as well would apply it twice.
        bool colourIsText = type == "Text" || type == "Button" || type == "TextField";
        if (has(e, "color") && !colourIsText) node->setColor(colour(text(e, "color")).rgb());
    }
    // Set only when the attribute is present, so that a widget otherwise keeps the touch setting
    // it was created with.
    if (auto* w = dynamic_cast<Widget*>(node.get()); w && has(e, "touch"))
        w->setTouchEnabled(flag(e, "touch"));
    // alignedInBox reads the node's anchor and content size, so the anchor, and for a text its
    // font and string, must be set by now.
    node->setPosition(alignedInBox(e, *node, {number(e, "x"), number(e, "y")}));

    auto* scroll = dynamic_cast<ScrollView*>(node.get());
    auto* list = dynamic_cast<ListView*>(node.get());
    for (const Element* c = e.FirstChildElement("node"); c; c = c->NextSiblingElement("node")) {
        Ptr<Node> child = build(*c, source, depth + 1);
        if (!child) continue;
        auto z = static_cast<int>(parseInt(text(*c, "z"), 0));
        child->setLocalZOrder(z);
        auto* childWidget = dynamic_cast<Widget*>(child.get());
        // A widget in a list becomes an item and skips the addChild below. Other nodes in a list
        // are added as ordinary children.
        if (list && childWidget) {
            list->pushBackCustomItem(Ptr<Widget>(childWidget));
            continue;
        }
        // A scroll view's children are placed in its inner area, which starts scrolled to the top.
        if (scroll) child->setPosition(child->getPosition() + scroll->getInnerContainerPosition());
        // In a scroll view the position has been shifted by now: a child at y 1900, with the inner
        // container at y -1000, is handed over at 900.
        node->addChild(child, z);
    }
    return node;
}

} // namespace

// Builds one element with its subtree, without a top node or a check of the root's name. The
// element's own z is not applied, because z is read by whoever adds the node to a parent.
Ptr<Node> LayoutLoader::buildNode(const tinyxml2::XMLElement& element, const std::string& source) {
    return build(element, source, 0);
}

// Parses anew on each call and leaves LayoutCache out of it; source only names the text in
// warnings.
Ptr<Node> LayoutLoader::loadFromText(const std::string& xml, const std::string& source) {
    tinyxml2::XMLDocument doc;
    if (xml.empty() || doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        log::warn("layout", "{}: not a layout", source);
        return nullptr;
    }
    return loadFromDocument(doc, source);
}

Ptr<Node> LayoutLoader::loadFromDocument(const tinyxml2::XMLDocument& doc, const std::string& source) {
    const Element* root = doc.RootElement();
    // Well-formed XML with another root element is refused here, so callers must expect null even
    // for a document that parsed.
    if (!root || std::strcmp(root->Name(), "layout") != 0) {
        log::warn("layout", "{}: not a layout", source);
        return nullptr;
    }
    Ptr<Node> top = Node::create();
    top->setContentSize({number(*root, "width"), number(*root, "height")});
    for (const Element* e = root->FirstChildElement("node"); e; e = e->NextSiblingElement("node")) {
        Ptr<Node> child = build(*e, source, 1);
        // A child that fails is left out and the rest still load, so a non-null result may lack
        // some nodes.
        if (child) top->addChild(child, static_cast<int>(parseInt(text(*e, "z"), 0)));
    }
    return top;
}

Ptr<Node> LayoutLoader::load(const std::string& file) {
    // This shared pointer keeps the document alive through the load even if another thread clears
    // the cache meanwhile.
    std::shared_ptr<const tinyxml2::XMLDocument> doc = LayoutCache::get().document(file);
    // The cache answers null both for a missing file and for one that does not parse; the second
    // lookup only picks the fitting warning.
    if (!doc) {
        if (FileUtils::getInstance()->isFileExist(file))
            log::warn("layout", "{}: not a layout", file);
        else
            log::warn("layout", "missing layout \"{}\"", file);
        return nullptr;
    }
    return loadFromDocument(*doc, file);
}

Ptr<Node> cloneTree(const Node* node) {
    return cloneNode(node);
}

} // namespace eng
