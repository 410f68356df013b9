/*
 * Tells the player in a single box which saved files were set aside. tellOfSetAsideFiles first
 * touches the three stores, so that each has read its file and noted any trouble, and only then
 * takes the noted files; savedFilesNotice turns them into text.
 */
#include "core/login/SavedFilesNotice.h"

#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/login/ServerConfig.h"
#include "data/tables/csTipsCfg.h"
#include "ui/MessageBoxKv.h"

namespace login {

std::string savedFilesNotice(const std::vector<core::SavedFile>& setAside) {
    if (setAside.empty()) {
        return {};
    }
    const csTipsCfg* tips = csTipsCfg::getInstance();
    std::string lines;
    for (const core::SavedFile file : setAside) {
        int tip = kTipSetAsideServerList;
        switch (file) {
        case core::SavedFile::ServerList:
            tip = kTipSetAsideServerList;
            break;
        case core::SavedFile::Settings:
            tip = kTipSetAsideSettings;
            break;
        case core::SavedFile::CampaignRecord:
            tip = kTipSetAsideCampaignRecord;
            break;
        }
        lines += "\n- " + tips->getTips(tip);
    }
    std::string text = tips->getTips(kTipSavedFilesSetAside);
    // The lines go where the tip has its "%s", whose two characters are replaced; a tip without it
    // gets them at its end.
    if (const auto at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, lines);
    } else {
        text += lines;
    }
    return text;
}

void tellOfSetAsideFiles() {
    ServerConfig::getInstance();
    MyUserDefault::getInstance();
    PveScoreRecord::getInstance();
    const std::string text = savedFilesNotice(core::takeUntoldSetAside());
    if (!text.empty()) {
        MessageBoxKv::show(text, BtnType::Ensure);
    }
}

} // namespace login
