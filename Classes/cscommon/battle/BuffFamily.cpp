/*
 * Turns a buff definition into the Buff object that carries it out, and gives the bleeding and
 * stacking buffs their hooks. The definition's id alone picks the class. Blood losses go through
 * the owner's setBloodCur, so a fatal one runs his onDie before the loss is reported.
 */
#include "cscommon/battle/BuffFamily.h"

#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"
#include "cscommon/formula/FormulaBinTree.h"

#include <map>
#include <string_view>

namespace cscommon {
namespace {

constexpr int kBuffSource = 2; // the blood change came from a buff

template <class T> std::shared_ptr<Buff> make() {
    return std::make_shared<T>();
}

} // namespace

std::shared_ptr<Buff> Buff::buildBuff(const BuffDef* def) {
    static const std::map<std::string_view, std::shared_ptr<Buff> (*)()> classes = {
        {"buff_liuXue", &make<BuffLiuXue>},
        {"buff_shiHun", &make<BuffShiHun>},
        {"buff_xuanYun", &make<BuffXuanYun>},
        {"buff_chuDian", &make<BuffChuDian>},
        {"buff_maBi", &make<BuffMaBi>},
        {"buff_erCiXingDong", &make<BuffErCiXingDong>},
        {"buff_wuDi", &make<BuffWuDi>},
        {"buff_buMie", &make<BuffBuMie>},
        {"buff_poFengQiJin", &make<BuffPoFengQiJin>},
    };
    if (!def) return nullptr;
    const auto found = classes.find(def->id);
    // An id without a row in the table gives null, as does a failed init.
    if (found == classes.end()) return nullptr;
    std::shared_ptr<Buff> buff = found->second();
    if (!buff->init(def)) return nullptr;
    return buff;
}

bool BuffBleeding::onRoundBegin() {
    const DamageDef* d = _def ? _def->damage.get() : nullptr;
    if (!d || !_owner || !_owner->isMyRound()) return true;
    float loss = 0;
    // With value 20 and an offence of 150 the loss is 30; any other value type leaves it 0, which
    // is still reported.
    if (d->valueType == ValuePercent)
        loss = static_cast<float>(d->value) * sourceOffence() / 100;
    else if (d->valueType == ValueAbsolute)
        loss = static_cast<float>(d->value);
    const int x = truncateResult(loss);
    _owner->setBloodCur(_owner->blood - x);
    if (_owner->roundMgr) _owner->roundMgr->onHeroHpChanged(_owner->uid, -x, kBuffSource, false, FixtureNone);
    return true;
}

bool BuffPoFengQiJin::onOverlap() {
    // Counting starts at 1: with overlapTimes 3 the second overlap reaches 3 and later ones change
    // nothing.
    if (_def && _stacks < _def->overlapTimes) ++_stacks;
    return true;
}

} // namespace cscommon
