/*
 * Tries a node as button, image view, nine-slice and sprite in turn, and greys or restores it
 * through the first class that fits.
 */
#include "ui/shader/GrayShader.h"

#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {
void setGrey(eng::Node* node, bool grey) {
    if (auto* button = dynamic_cast<eng::Button*>(node)) {
        button->setGrey(grey);
    } else if (auto* image = dynamic_cast<eng::ImageView*>(node)) {
        image->setGrey(grey);
    } else if (auto* slice = dynamic_cast<eng::NineSlice*>(node)) {
        // Nine-slices take a state, not a flag, so resuming sets Normal whatever came before.
        slice->setState(grey ? eng::NineSlice::State::Grey : eng::NineSlice::State::Normal);
    } else if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) {
        sprite->setGrey(grey);
    }
}
} // namespace

void GrayShader::convertToGray(eng::Node* node) {
    setGrey(node, true);
}

void GrayShader::resumeFromGray(eng::Node* node) {
    setGrey(node, false);
}
