// Music and sound effects of the shared vocabulary.
#include "ui/UICommonInterface.h"

#include "engine/audio/AudioEngine.h"
#include "ui/common/Vocabulary.h"

#include "engine/base/Random.h"

namespace {

// Plays the game's music and effects through the one audio engine. Each effect method names its
// file directly or asks the vocabulary for it, then passes it to this helper, which plays it once
// without looping and stays silent for an empty name. Attack and hurt sounds also draw a random
// fraction that picks one of several recordings.
void effect(const std::string& file) {
    if (file.empty()) return;
    eng::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// A fraction from 0 to 1 of the game's one source of chance.
double dice() {
    return eng::random().unit();
}

} // namespace

void UICommonInterface::playMusic(int music) {
    auto* audio = eng::AudioEngine::getInstance();
    // The old music stops before the number is looked up, so an unknown number ends in silence,
    // and asking for the current track starts it again from the beginning.
    audio->stopMusic();
    const std::string file = vocab::musicFile(music);
    if (!file.empty()) audio->playMusic(file, true);
}

void UICommonInterface::playEffectOfClickTollgateOrLabel() {
    effect("Click_Single.ogg");
}
void UICommonInterface::playEffectOfGetOrClickGoods() {
    effect("Item_Click.ogg");
}
void UICommonInterface::playEffectOfGeneralBtn() {
    effect("Item_Click.ogg");
}
void UICommonInterface::playEffectOfBtnBuild() {
    effect("Item_Click.ogg");
}
void UICommonInterface::playEffectOnFailStrengthOrAdvance() {
    effect("Effect_Fail.ogg");
}
void UICommonInterface::playEffectOfEquipmentPart() {
    effect("equipmentCommon.ogg");
}
void UICommonInterface::playEffectOfpageTurn() {
    effect("pageTurn.ogg");
}
void UICommonInterface::playEffectOfSeal() {
    effect("seal.ogg");
}
void UICommonInterface::playOpenBox() {
    effect("baoXiang.ogg");
}
void UICommonInterface::playBiaoQing() {
    effect("biaoQing.ogg");
}
void UICommonInterface::playEffect_moveJianTou() {
    effect("selStart.ogg");
}
void UICommonInterface::playEffect_calcelMove() {
    effect("selCancel.ogg");
}
void UICommonInterface::playEffectOfFashu() {
    // The fraction is drawn anew on each call: 0.3 plays the first recording and 0.8 the second.
    effect(vocab::attackSound("fashugongji", dice()));
}
void UICommonInterface::playEffectOfWuli() {
    effect(vocab::attackSound("wuligongji", dice()));
}
void UICommonInterface::playEffectOfCardHurt(int sex) {
    effect(vocab::hurtSound(sex, dice()));
}
void UICommonInterface::playEffectOfCardBattle(int moment) {
    // Moments 0, 1 and 2 have a sound; any other gives an empty name, which the helper ignores.
    effect(vocab::cardBattleSound(moment));
}
void UICommonInterface::playKillEffect_PWS(int kills) {
    effect(vocab::killSound(kills));
}

void UICommonInterface::setEffectVolume(int level) {
    // One level drives both effects and music: 1 is quiet, 2 and 3 are full volume, and any other
    // level mutes both.
    const float volume = vocab::volumeOfLevel(level);
    auto* audio = eng::AudioEngine::getInstance();
    audio->setEffectsVolume(volume);
    audio->setMusicVolume(volume);
}
