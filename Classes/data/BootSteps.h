#pragma once
// The bootstrap's load order: one row a table, run top to bottom. A row whose loader is still `nullptr`
// belongs to a part of the client that is not built yet: the bootstrap logs it and goes on. Its owner fills
// in the loader.

#include "cscommon/table/ContentFiles.h"

#include <vector>

using BootLoader = bool (*)(const cscommon::ContentFiles& files);

enum class BootFailure {
    Stop,    // a false result ends the load here
    Ignored, // the skill folders: a false result changes nothing
};

struct BootStep {
    const char* files; // what the loader reads, for the log
    BootLoader load;
    BootFailure onFailure = BootFailure::Stop;
};

const std::vector<BootStep>& bootSteps();
// Empties every table the steps fill, so that a new load starts from nothing.
void destroyBootTables();
