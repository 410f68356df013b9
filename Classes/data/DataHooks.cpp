#include "data/DataHooks.h"

DataHooks& dataHooks() {
    static DataHooks hooks;
    return hooks;
}
