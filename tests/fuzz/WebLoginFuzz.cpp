// The account service's reply to a web login, from a hostile service: any body gives a reply of one of
// the four shapes, and only an accepted reply carries a sign or a server list.
#include "FuzzTarget.h"

#include "core/login/WebLoginReply.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const WebLoginReply reply =
        WebLoginReply::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(reply.shape >= WebLoginReply::Broken && reply.shape <= WebLoginReply::Accepted);
    FUZZ_CHECK(reply.shape == WebLoginReply::Accepted || (!reply.loginSign && !reply.servers));
    FUZZ_CHECK(reply.shape == WebLoginReply::Refused || reply.error.empty());
    FUZZ_CHECK((reply.recode != 0) == (reply.shape == WebLoginReply::Refused));
    return 0;
}
