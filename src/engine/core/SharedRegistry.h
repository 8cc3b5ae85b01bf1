#pragma once
// SharedRegistry: a process-wide list of weak references that outlives its last member.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace lb {

/// The live objects of one kind (the open popups), as weak references. The list is owned
/// jointly by its static handle and by every member that joined it (see Join), so that a
/// member destroyed after the process's statics (an engine torn down at exit) still leaves
/// a list that is alive.
template <class T>
class SharedRegistry {
public:
    using List = std::vector<Ref<T>>;
    /// The list, for use while the process runs.
    static List& Get() { return *Handle(); }
    /// Adds `member` and returns the handle it keeps for leaving the list later.
    static std::shared_ptr<List> Join(T* member) {
        std::shared_ptr<List> list = Handle();
        list->emplace_back(member);
        return list;
    }

private:
    static const std::shared_ptr<List>& Handle() {
        static const std::shared_ptr<List> list = std::make_shared<List>();
        return list;
    }
};

}  // namespace lb
