#pragma once
// The elements of one kind (heroes, scene items or field units) by uid: puts their bodies on the field and
// hands them to their controller managers. ElementsManager holds the three kinds of one battle and removes
// an element when it dies.

#include "battle/core/BattleDefs.h"
#include "battle/elements/BattleElement.h"

#include <map>

class BattleSceneDef;

class ElementsResourceManager : public eng::Ref {
public:
    static constexpr int kBodyZ = 9999;

    ElementsResourceManager() = default;
    ~ElementsResourceManager() override = default;

    virtual bool init() { return true; }
    virtual bool initWithSceneDef(const BattleSceneDef&) { return true; }
    // Bodies without a parent go onto the field's layer.
    virtual void addToBackGround();
    virtual bool addToBackGround(int uid);
    virtual void removeFromBackGround(int uid);
    virtual void addToControlManager() = 0;
    virtual bool addToControlManager(int uid) = 0;
    virtual void removeFromControlManager(int uid) = 0;
    virtual void erase(int uid) = 0;
    virtual void cleanup() = 0;

    BattleElement* getElement(int uid) const;
    const std::map<int, eng::Ptr<BattleElement>>& getElements() const { return _elements; }

protected:
    std::map<int, eng::Ptr<BattleElement>> _elements;
};

class PlayersManager;

class ElementsManager {
public:
    // Builds the heroes (and, through their owners, items and units) of the definition; null on failure.
    static ElementsManager* createWithSceneDef(const BattleSceneDef& def, BattleType type);
    static ElementsManager* getInstance();
    static void destroy();

    ElementsManager() = default;
    ~ElementsManager();
    ElementsManager(const ElementsManager&) = delete;
    ElementsManager& operator=(const ElementsManager&) = delete;

    // Removes the element by the kind of its uid, when that kind's manager exists.
    void erase(int uid);

    PlayersManager* getPlayersManager() const;
    ElementsResourceManager* getItemsManager() const { return _items.get(); }
    ElementsResourceManager* getUnitsManager() const { return _units.get(); }

private:
    bool init(const BattleSceneDef& def, BattleType type);

    eng::Ptr<ElementsResourceManager> _players;
    eng::Ptr<ElementsResourceManager> _items;
    eng::Ptr<ElementsResourceManager> _units;
};
