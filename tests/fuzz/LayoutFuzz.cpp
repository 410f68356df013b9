// The layout reader over a hostile file (updates can replace layouts): any text gives a tree or null,
// the tree copies, and it stands a few frames on screen.
#include "FuzzScratch.h"
#include "FuzzTarget.h"

#include "FuzzEngine.h"
#include "engine/layout/LayoutLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::startEngine();
    eng::Ptr<eng::Node> root = eng::LayoutLoader::loadFromText(fuzz::text(data, size), "fuzz/layout.xml");
    if (!root) return 0;
    eng::Ptr<eng::Node> copy = eng::cloneTree(root.get());
    FUZZ_CHECK(copy);
    FUZZ_CHECK(copy->getChildrenCount() <= root->getChildrenCount());
    fuzz::showForFrames(root, 2);
    fuzz::showForFrames(copy, 1);
    return 0;
}
