// The armature reader over a hostile effect file: a file adds an armature or nothing, and an armature
// made from it plays each of its movements, by index and by name, with callbacks that stop it.
#include "FuzzScratch.h"
#include "FuzzTarget.h"

#include "FuzzEngine.h"
#include "engine/anim/Armature.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::startEngine();
    static const bool rooted = [] {
        eng::FileUtils::getInstance()->setContentRoot(fuzz::scratch().string());
        return true;
    }();
    (void)rooted;
    const std::string file = "fx/tx_fuzz.csb";
    fuzz::writeScratch(file, data, size);
    eng::LayoutCache::get().remove(file);
    auto& armatures = eng::ArmatureDataManager::get();
    if (!armatures.addArmatureFileInfo(file)) {
        FUZZ_CHECK(!armatures.hasArmatureData("tx_fuzz"));
        return 0;
    }
    eng::Ptr<eng::Armature> armature = eng::Armature::create("tx_fuzz");
    armatures.removeArmatureFileInfo(file); // live armatures keep their data
    FUZZ_CHECK(armature);
    eng::ArmatureAnimation* animation = armature->getAnimation();
    int events = 0;
    animation->setMovementEventCallFunc(
        [&](eng::Armature*, eng::MovementEventType, const std::string&) { ++events; });
    animation->setFrameEventCallFunc([&](eng::Armature* a, const std::string&, int) {
        if (++events > 50) a->getAnimation()->stop();
    });
    for (int i = -1; i <= animation->getMovementCount(); ++i) {
        animation->playWithIndex(i, -1, i % 3 - 1);
        animation->advance(0.05f);
        animation->advance(2.0f);
        animation->play(animation->getCurrentMovementID());
        animation->advance(0.5f);
    }
    fuzz::showForFrames(armature, 2);
    return 0;
}
