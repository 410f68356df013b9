#pragma once
// The real client, headless, with nobody logged in: the HUD's windows are made on its running scene and
// played with real touches.
#include "support/ClientFixture.h"

class HudTest : public ClientFixture {
protected:
    static constexpr int kAboveEverything = 9000000; // over the login window that stands behind the tests
    HudTest() : ClientFixture("battlehud") {}
};
