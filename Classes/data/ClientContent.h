#pragma once
// Where the client's tables come from after start-up. The start-up installs files backed by the engine's
// search paths; until then (and in tests) a folder lookup over the baked assets ($KV_ASSET_DIR, else
// "assets") is used.

#include "cscommon/table/ContentFiles.h"

#include <memory>

const cscommon::ContentFiles& clientContent();
void setClientContent(std::shared_ptr<const cscommon::ContentFiles> files);
