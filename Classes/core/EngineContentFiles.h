#pragma once
// The client's content lookup after start-up: names resolve through the engine's search paths, so a
// table the hot update brought is found before the packaged one.

#include "cscommon/table/ContentFiles.h"

class EngineContentFiles : public cscommon::ContentFiles {
public:
    bool exists(std::string_view name) const override;
    std::optional<std::string> read(std::string_view name) const override;
};
