/*
 * Resizes a list by whole rows, then renames and renumbers all of them, old and new, so names and
 * cell numbers match the places after the change.
 */
#include "ui/widgets/ListRows.h"

#include "engine/ui/ListView.h"

#include <string>

namespace listrows {

int rebuild(eng::ListView& list, int add, int remove, const std::function<void(eng::Node*, int)>& cell) {
    // Asking for more removals than there are rows just empties the list.
    for (int i = 0; i < remove && list.getItemCount() > 0; ++i)
        list.removeLastItem();
    for (int i = 0; i < add; ++i)
        list.pushBackDefaultItem();
    int rowNumber = 0;
    for (const auto& row : list.getItems()) {
        row->setName("row_" + std::to_string(++rowNumber));
        row->setTouchEnabled(false);
        int number = 1;
        for (const auto& child : row->getChildren())
            cell(child.get(), number++);
    }
    return rowNumber;
}

} // namespace listrows
