#pragma once
// A battle element: what it is (its body data) and where it is (its rigid body). Heroes, scene items and
// field units derive from it.

#include "battle/elements/BodyData.h"
#include "battle/elements/RigidBody.h"

class BattleElement : public eng::Ref {
public:
    static eng::Ptr<BattleElement> create();
    BattleElement() = default;
    ~BattleElement() override;

    virtual bool init() { return true; }
    virtual void attachBodyData(BodyData* data) { _data = eng::Ptr<BodyData>(data); }
    virtual void detachBodyData() { _data.reset(); }
    virtual void attachRigidBody(RigidBody* body) { _rigid = eng::Ptr<RigidBody>(body); }
    virtual void detachRigidBody() { _rigid.reset(); }
    virtual BodyData* getBodyData() const { return _data.get(); }
    virtual RigidBody* getRigidBody() const { return _rigid.get(); }

private:
    eng::Ptr<BodyData> _data;
    eng::Ptr<RigidBody> _rigid;
};
