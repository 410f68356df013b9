/*
 * Passes a rich text straight to the marquee's queue; without a marquee the text is dropped, not
 * kept for later.
 */
#include "core/notice/noticeMgr.h"

#include "core/notice/KVScollLabel.h"

noticeMgr* noticeMgr::create() {
    noticeMgr* store = Singleton<noticeMgr>::getInstance();
    store->init();
    return store;
}

void noticeMgr::addNoticeInfo(eng::Ptr<eng::Node> richText) {
    if (KVScollLabel::_instance) {
        KVScollLabel::_instance->addRichText(std::move(richText));
    }
}
