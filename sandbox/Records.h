#pragma once
// Encoding of the heroes and goods an Account keeps. Include only in .cpp files that also include
// "cscommon/proto/CSMessage.pb.h".

#include <string>

namespace sandbox {

template <class Msg> Msg decodeRecord(const std::string& bytes) {
    Msg msg;
    if (!msg.ParseFromString(bytes)) {
        msg.Clear();
    }
    return msg;
}

template <class Msg> std::string encodeRecord(const Msg& msg) {
    return msg.SerializeAsString();
}

} // namespace sandbox
