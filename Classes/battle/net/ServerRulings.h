#pragma once
// The server's rulings as the networked battles apply them, whichever message carried them: turns are
// named by role ids, and every role id becomes the battle uid that the uid maker issued for it. A role
// without a uid, or a uid without a controller, is skipped.

#include "battle/core/BattleDefs.h"

#include <map>
#include <set>
#include <string>
#include <utility>

class Controller;
class UserControlerManager;

namespace rulings {
// The battle uid of a role id, or 0 when none was issued.
int uidOfRole(int roleId);
Controller* controllerOfRole(int roleId);
// The team code of a role in a battle being built: the own role 1001; a role of the same server team as
// the role before it 2001; any other 3001. `previousTeam` starts at -1 and follows the own role.
BattleTeamBelong teamOfRole(int roleId, int ownRoleId, int serverTeam, int& previousTeam);

// Another hero's launch: the force in this client's view, from the aiming control's start.
void push(eng::Vec2 force);
// The hits of one ATTACK: each entry is applied together with every entry before it.
void attacks(const std::map<EventCache, std::set<int>>& sofar);
// A blow the server ruled: its digits, and for the danger area's spikes their burst at `at`, unconverted.
void damage(int roleId, bool crit, int damageType, int hpOffset, eng::Vec2 at);
void blood(int roleId, int current, int maximum);
void skill(int roleId, const std::string& skillId);
void buff(int roleId, bool added, const std::string& buffId);
void attribute(int roleId, int attributeId, float value);
// A plain collision: the mover's and the other's controllers are told.
void crash(int activeRole, int passiveRole);
// An outline collision that hurts: battle event 4.
void collisionHurt(int activeRole, int passiveRole);
// The server ends a turn: the current hero's control ends and its round count is set. The hero that had
// the turn, or null.
Controller* endTurn();
// The role's hero is drawn on top and becomes current; true when the turn changed.
bool startTurnOf(int roleId);
// The aiming control follows the side whose turn it is.
void aimFollows(int uid);
// The HUD's round clock starts the turn's seconds anew.
void roundLeftTime(int seconds);
} // namespace rulings
