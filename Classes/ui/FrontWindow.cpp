#include "ui/FrontWindow.h"

#include "ui/MessageBoxKv.h"
#include "ui/WndBase.h"

#include <algorithm>

namespace frontwindow {
namespace {

// Children are kept in drawing order, so the last window met depth-first is the one on top.
void walk(eng::Node* node, std::initializer_list<const eng::Node*> passOver, WndBase*& top) {
    if (!node->isVisible()) return;
    auto* wnd = dynamic_cast<WndBase*>(node);
    if (wnd && wnd->isOpened() && std::find(passOver.begin(), passOver.end(), node) == passOver.end())
        top = wnd;
    for (const auto& child : node->getChildren())
        walk(child.get(), passOver, top);
}

} // namespace

WndBase* find(eng::Node* root, std::initializer_list<const eng::Node*> passOver) {
    WndBase* top = nullptr;
    if (root) walk(root, passOver, top);
    return top;
}

bool closeOnBack(eng::Node* root, std::initializer_list<const eng::Node*> passOver) {
    WndBase* front = find(root, passOver);
    if (!front) return false;
    // A message box's buttons carry what happens next (a reconnect, a purchase): only they end it.
    if (!dynamic_cast<MessageBoxKv*>(front)) front->close(true);
    return true;
}

} // namespace frontwindow
