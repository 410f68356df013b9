// The client's reports of numbered player actions (going to the background and back, the first steps
// of the campaign). A real server keeps them for its statistics and answers nothing; the sandbox has no
// statistics, so it takes them without an answer rather than calling them unknown.

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"

KV_SANDBOX_FEATURE(behavior) {
    registry.onMessage<RoleBehaviorMsg>(cscommon::MessageType::RoleBehavior,
                                        [](sandbox::Context&, const RoleBehaviorMsg& msg) {
                                            return msg.type() == RoleBehaviorMsg_Type_RecordAction;
                                        });
}
