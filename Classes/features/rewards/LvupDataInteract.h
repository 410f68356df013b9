#pragma once

#include <functional>

#include "core/net/MessageHandler.h"

class GroupGiftMsg;

// The network side of the growth gift (message type 36): asks for the packages, claims one, and keeps the
// home frame's growth gift entry and its red point current.
class lvupDataInteract : public MessageHandler<GroupGiftMsg> {
public:
    // The home frame's growth gift entry: shown with a red point, or hidden when all is claimed. Null when
    // no home frame is up.
    using EntryView = std::function<void(bool show, bool redPoint)>;

    lvupDataInteract();

    static lvupDataInteract* create();
    static lvupDataInteract* getInstance();
    static void destroy();

    bool sendLvTaskInfos();
    bool sendGetGiftInfo(int level);

    static void setEntryView(EntryView view) { entryView() = std::move(view); }

private:
    static EntryView& entryView();
    void handle(const GroupGiftMsg& msg) override;
    void onHandleUpdate(const GroupGiftMsg& msg);
};
