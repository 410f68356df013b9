#include "SourceTree.h"

// The build passes the checkout to this one source, so every other source of the runner compiles the same
// in any checkout.
std::filesystem::path drive::sourceTree() {
    return KV_SOURCE_DIR;
}
