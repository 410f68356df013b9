// kv-bake CONTENT_DIR ASSET_DIR [--force] [--jobs N] [--stamp FILE]
// kv-bake --sheet OUT.png [--ground #rrggbb] PICTURES...   (a contact sheet, for looking)
// Bakes the text sources of the content folder into the game's asset folder. Exits non-zero, naming file
// and line, when any source is faulty; nothing is written then.
#include "Bake.h"
#include "Jobs.h"
#include "Sheet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace bake;

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--sheet") == 0) {
        std::string ground = "#7a7068";
        std::vector<std::string> pictures;
        for (int i = 3; i < argc; ++i) {
            if (std::strcmp(argv[i], "--ground") == 0 && i + 1 < argc)
                ground = argv[++i];
            else
                pictures.push_back(argv[i]);
        }
        return writeSheet(argv[2], pictures, 1400, ground) ? 0 : 1;
    }
    std::string contentDir, outDir, stamp;
    bool force = false, quiet = false;
    int threads = 3;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--force")
            force = true;
        else if (a == "--quiet")
            quiet = true;
        else if (a == "--jobs" && i + 1 < argc)
            threads = std::max(1, std::atoi(argv[++i]));
        else if (a == "--stamp" && i + 1 < argc)
            stamp = argv[++i];
        else if (contentDir.empty())
            contentDir = a;
        else if (outDir.empty())
            outDir = a;
        else {
            std::fprintf(stderr,
                         "usage: kv-bake CONTENT_DIR ASSET_DIR [--force] [--jobs N] [--stamp FILE]\n");
            return 2;
        }
    }
    if (contentDir.empty() || outDir.empty()) {
        std::fprintf(stderr, "usage: kv-bake CONTENT_DIR ASSET_DIR [--force] [--jobs N] [--stamp FILE]\n");
        return 2;
    }
    Diag diag;
    BakeOptions options{force, quiet, threads};
    if (!bakeAll(contentDir, outDir, options, diag)) return 1;
    if (!stamp.empty()) writeFileAtomic(stamp, "baked\n");
    return 0;
}
