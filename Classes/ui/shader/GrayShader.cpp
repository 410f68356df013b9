#include "ui/shader/GrayShader.h"

#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"

void GrayShader::convertToGray(eng::Node* node) {
    if (auto* slice = dynamic_cast<eng::NineSlice*>(node)) {
        slice->setState(eng::NineSlice::State::Grey);
    } else if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) {
        sprite->setGrey(true);
    }
}

void GrayShader::resumeFromGray(eng::Node* node) {
    if (auto* slice = dynamic_cast<eng::NineSlice*>(node)) {
        slice->setState(eng::NineSlice::State::Normal);
    } else if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) {
        sprite->setGrey(false);
    }
}
