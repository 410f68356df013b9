#pragma once
// The in-battle event bus. Game parts (controllers, flows, managers, the PvP handlers) post what happened;
// presentation and other game parts listen. Two channels: battle events with three opaque arguments, and
// notifications, either plain or keyed by an int (as a rule an element uid) with one opaque argument.
//
// Listeners are identified by an owner pointer, which is only compared. A post runs over a copy of the
// listeners of that id, so callbacks may register or unregister anyone, themselves included; a listener
// removed during a post is not called any more, one added during a post is first called by the next post.
// Lives from the first getInstance to the battle's teardown (destory). Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <utility>

enum class BattleEventType : int {
    RoundBegin = 0, // (uid of the element whose round it is, null, null)
    RoundEnd = 1,   // (uid, null, null)
    Attack = 2,     // (attacker uid, target uid, AttackInfo*); three nulls for a detection without a hit
    Damage = 3,     // (null, uid hurt, the poster's damage record)
    Collision = 4,  // (mover uid, uid hit, AttackInfo* with hit kind 512, or null)
    Push = 5,       // (null, null, PowerInfo*)
    ElemDie = 6,    // (null, null, ElemDieInfo*)
    Wind = 7,       // (unused, unused, the wind vector)
};

enum class BattleNotificationType : int {
    HpChanged = 1,       // keyed by uid; the poster's hp record
    AngerChanged = 2,    // keyed by uid
    AttribChanged = 3,   // keyed by uid
    StatePicChanged = 4, // keyed by uid; StatePicChange*
    AimingStarted = 5,   // plain
    PushStateEntered = 6,
    AimingStateChanged = 8,
};

// The damage record of event 3.
struct DamageShow {
    // The server's kind of damage: a blow of the spikes of a closing danger area plays the spikes.
    static constexpr int kSpikes = 3;
    bool flag = false; // a critical hit
    int value = 0;     // the local rules: what dealt the change (0 a collision); 0 from the server
    int change = 0;    // negative for damage
    int damageType = 0;
    float x = 0, y = 0; // where the server puts the effect, field points
};

// The hp record of notification 1.
struct HpShow {
    int blood = 0;
    int bloodMax = 0;
};

class BattleNotification {
public:
    using EventFunc = std::function<void(void*, void*, void*)>;
    using PlainFunc = std::function<void()>;
    using KeyedFunc = std::function<void(void*)>;

    static BattleNotification* getInstance();
    static void destory();
    static BattleNotification* peekInstance(); // null once destroyed

    bool registeEvent(BattleEventType id, const void* owner, EventFunc fn);
    void notificationEvent(BattleEventType id, void* a = nullptr, void* b = nullptr, void* c = nullptr);
    bool unregisteEvent(BattleEventType id, const void* owner);
    void unregisteEvent(const void* owner);

    bool registe(BattleNotificationType id, const void* owner, PlainFunc fn);
    void notification(BattleNotificationType id);
    bool unregiste(BattleNotificationType id, const void* owner);
    void unregiste(const void* owner);

    // One owner holds one key per id: a second key for the same (id, owner) is ignored (still true).
    bool registe(BattleNotificationType id, const void* owner, int key, KeyedFunc fn);
    void notification(BattleNotificationType id, int key, void* arg);
    bool unregiste(BattleNotificationType id, const void* owner, int key);
    void unregiste(const void* owner, int key);

    // Removes everything an owner registered, on both channels.
    void unregisteAll(const void* owner);

private:
    template <class F> struct Entry {
        F fn;
        int key = 0;
        bool alive = true;
    };
    template <class F> using Table = std::map<std::pair<int, const void*>, std::shared_ptr<Entry<F>>>;

    template <class F> static std::vector<std::shared_ptr<Entry<F>>> listeners(const Table<F>& table, int id);
    template <class F> static bool erase(Table<F>& table, int id, const void* owner);
    template <class F> static void eraseOwner(Table<F>& table, const void* owner);

    Table<EventFunc> _events;
    Table<PlainFunc> _plain;
    Table<KeyedFunc> _keyed;
};
