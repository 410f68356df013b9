/*
 * Reads the guide table from XML into a map from guide id to its queueing data and its ordered
 * steps, and hands out copies of them. Steps keep the order of their rows, and missing values fall
 * back to the defaults that mean "none".
 */
#include "features/home/GuidesCfg.h"

#include "cscommon/table/XmlTable.h"
#include "features/home/GuidesMgr.h"

bool GuidesCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    for (const auto guide : table.rows()) {
        // Without an index a guide has no key, so it is skipped together with its steps.
        if (!guide.hasAttribute("index")) continue;
        GBaseInfo base{guide.integer("priority", -1), guide.integer("nextGuideId", -1)};
        std::vector<GInfo> steps;
        for (const auto row : guide.rows()) {
            GInfo step;
            // A step points somewhere only with both a tag and a place for the guide girl.
            if (row.has("nodeTag", "armGirlPos")) {
                step.nodeTag = row.integer("nodeTag", -1);
                step.armGirlPos = row.text("armGirlPos");
            }
            // Any value but the exact text "false" turns this on: "1" and "true" both do, while a
            // missing attribute leaves it off.
            step.isSwallow = row.hasAttribute("isSwallow") && row.view("isSwallow") != "false";
            step.delayTime = row.real("delayTime", -1);
            // Coordinates count only as a pair; if one is missing, both stay 0.
            if (row.has("vecArmGirlX", "vecArmGirlY")) {
                step.vecArmGirlX = row.real("vecArmGirlX");
                step.vecArmGirlY = row.real("vecArmGirlY");
            }
            step.armPlay = row.text("armPlay");
            if (row.has("armPlayX", "armPlayY")) {
                step.armPlayX = row.real("armPlayX");
                step.armPlayY = row.real("armPlayY");
            }
            if (row.has("armFirst", "armSecond")) {
                step.armFirst = row.text("armFirst");
                step.armSecond = row.text("armSecond");
            }
            steps.push_back(std::move(step));
        }
        // If an id comes twice, the first guide stays and the later one is ignored.
        _guides.try_emplace(guide.integer("index"), base, std::move(steps));
    }
    return table.finish();
}

// An unknown id gives priority -1 and next guide -1, so it is neither queued nor followed by
// another.
GBaseInfo GuidesCfg::getGuideBaseInfo(int id) const {
    auto found = _guides.find(id);
    return found == _guides.end() ? GBaseInfo{} : found->second.first;
}

std::vector<GInfo> GuidesCfg::getGuideInfo() const {
    return getGuideInfoByIndex(GuidesMgr::getInstance()->getCurGuideIndex());
}

// An unknown id gives an empty list, so callers must check before taking the first step.
std::vector<GInfo> GuidesCfg::getGuideInfoByIndex(int id) const {
    auto found = _guides.find(id);
    return found == _guides.end() ? std::vector<GInfo>{} : found->second.second;
}
