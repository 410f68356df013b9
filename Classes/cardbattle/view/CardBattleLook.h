#pragma once

// The card battle's look in one place: colours of the theme, sizes, fonts and the small drawing helpers
// the battle's nodes share.
#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/NineSlice.h"
#include "engine/text/Label.h"

#include <string>

namespace cardlook {

constexpr eng::Color4 kInk{0x1f, 0x1a, 0x17};
constexpr eng::Color4 kPaper{0xf1, 0xe4, 0xc6};
constexpr eng::Color4 kRed{0xa3, 0x2a, 0x22};
constexpr eng::Color4 kGold{0xd9, 0xab, 0x4e};
constexpr eng::Color4 kJade{0x2f, 0x6f, 0x5e};
constexpr eng::Color4 kLacquer{0x3a, 0x16, 0x12};
constexpr eng::Color4 kHeal{0x6f, 0xd3, 0x7a};
constexpr eng::Color4 kDamage{0xff, 0x5a, 0x3c};
constexpr eng::Color4 kCritical{0xff, 0xd2, 0x4a};
constexpr eng::Color4 kMuted{0xb8, 0xac, 0x92};
// The blood bar's fill: high, half gone, nearly gone (the grade greens and reds of the theme).
constexpr eng::Color4 kBloodHigh{0x4f, 0x9d, 0x55};
constexpr eng::Color4 kBloodMiddle{0xe0, 0x8a, 0x2b};
constexpr eng::Color4 kBloodLow{0xd0, 0x34, 0x2c};

eng::Color4 gradeColor(int grade);

// The design screen the battle is laid out on.
constexpr eng::Vec2 kScreen{eng::Director::kDesignWidth, eng::Director::kDesignHeight};

constexpr float kCardWidth = 176;
constexpr float kCardHeight = 150;
constexpr const char* kFont = "yanTiJian2.ttf";

// Text in the battle's font, anchored at its centre; any colour but ink gets a dark outline, so that it
// reads on any ground.
eng::Ptr<eng::Label> label(const std::string& text, float size, eng::Color4 color, float width = 0);
// A lacquered panel with a gold edge, its origin at the bottom-left corner.
void panel(eng::DrawNode& draw, eng::Vec2 size, eng::Color4 fill, eng::Color4 edge, float edgeWidth = 3);

// The theme's pictures for the battle's own questions and story, as the game's windows show them; their
// borders in picture pixels.
constexpr const char* kPaperPicture = "ui/panel_paper.png";
constexpr eng::Insets kPaperInsets{56, 56, 56, 56};
constexpr const char* kJadeButton = "ui/btn_jade_n.png";
constexpr const char* kRedButton = "ui/btn_red_n.png";
constexpr const char* kInkButton = "ui/btn_ink_n.png";
constexpr eng::Insets kButtonInsets{30, 30, 30, 30};
// A themed picture stretched over a box whose origin is its bottom-left corner; a drawn panel of the fill
// colour when the picture is missing, so that the box still reads.
eng::Ptr<eng::Node> themedPanel(const char* picture, eng::Insets insets, eng::Vec2 size, eng::Color4 fill);

} // namespace cardlook
