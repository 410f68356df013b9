#pragma once
// A hero's two attribute stores: the fight attributes in its body data and the physics attributes and
// switches of its body, addressed by ClientAttributeId. The rigid control also applies the launch impulse.

#include "battle/control/Controller.h"

class HeroDataControl : public DataControl {
public:
    static eng::Ptr<HeroDataControl> create() { return eng::make<HeroDataControl>(); }
    bool setAttribute(ClientAttributeId id, const common::Value& value) override;
    bool getAttribute(ClientAttributeId id, common::Value& value) const override;
};

class HeroRigidControl : public RigidControl {
public:
    static eng::Ptr<HeroRigidControl> create() { return eng::make<HeroRigidControl>(); }
    bool setAttribute(ClientAttributeId id, const common::Value& value) override;
    bool getAttribute(ClientAttributeId id, common::Value& value) const override;
    void setRigidAttribute(const cscommon::HeroRigidAttribute& attr) override;
    cscommon::HeroRigidAttribute getRigidAttribute() const override;
    // The push point (field points) and the force of `info` as a linear impulse on a dynamic body.
    void push(PowerInfo* info) override;
};
