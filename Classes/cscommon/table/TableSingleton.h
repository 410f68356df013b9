#pragma once
// The client's one instance of a shared table holder. The holders are plain classes: the sandbox builds its
// own instances from the same files, while the client reaches its tables through getInstance().

#include <memory>

namespace cscommon {

template <typename T> class TableSingleton {
public:
    static T* getInstance() {
        if (!slot()) slot() = std::make_unique<T>();
        return slot().get();
    }
    static void destroy() { slot().reset(); }

private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

} // namespace cscommon
