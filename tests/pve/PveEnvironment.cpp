// Everything the campaign's tests save (settings, the local stage record) goes to a folder of this run,
// never to the working folder that other test programs share.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/WritablePath.h"

namespace {

class PveEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() / ("kv-pve-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        core::setWritablePath(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

private:
    std::filesystem::path _folder;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PveEnvironment);

} // namespace
