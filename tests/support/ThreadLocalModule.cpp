// A module loaded at run time with a thread-local block of its own. The loader gives each thread that
// touches it a block from the heap, as it does for the graphics driver's shader compiler in every game
// process; tests/robust/LeakCheckTest.cpp uses it to put such a block where the leak check met one.
extern "C" {
thread_local char kvModuleBlock[24];

char* kvModuleTouch() {
    kvModuleBlock[0] = 1;
    return kvModuleBlock;
}
}
