#pragma once
// The real client, headless, with nobody logged in: the battle's windows are made on its running scene and
// played with real touches.
#include "support/ClientFixture.h"

class ClientTest : public ClientFixture {
protected:
    ClientTest() : ClientFixture("battleflow") {}
};
