#pragma once

// Readies the card battle once: the game's hero source, a reader over the engine's search paths and the
// rule texts. Its rule files, skill shows, hero skill table and formation positions come from the
// bootstrap's tables.
class CardBattleContent {
public:
    static bool ensureLoaded();
    static bool loadAll();
};
