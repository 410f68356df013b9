#pragma once

// Loads the card battle's rule files, hero skill table, texts and formation positions once, through the
// engine's search paths.
class CardBattleContent {
public:
    static bool ensureLoaded();
    static bool loadAll();
};
