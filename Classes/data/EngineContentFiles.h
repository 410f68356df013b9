#pragma once
// The client's tables through the engine's file lookup: its resource roots (an update's files before the
// packaged ones) and the asset search paths the application set.

#include "cscommon/table/ContentFiles.h"

class EngineContentFiles : public cscommon::ContentFiles {
public:
    bool exists(std::string_view name) const override;
    std::optional<std::string> read(std::string_view name) const override;
};
