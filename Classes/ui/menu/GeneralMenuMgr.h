#pragma once
// The one page the player is on in the common top menu, shared by every menu and by the page windows,
// which set it back to None when they close.

#include "core/Singleton.h"

enum class GenMenuPageType : int {
    None = 0,
    Home = 1,
    Heroes = 2,
    Pack = 3,
    Tasks = 4,
    Relations = 5,
};

class GeneralMenuMgr : public Singleton<GeneralMenuMgr> {
public:
    GenMenuPageType page() const { return _page; }
    void setPage(GenMenuPageType page) { _page = page; }

private:
    GenMenuPageType _page = GenMenuPageType::None;
};
