/*
 * Keeps three replaceable callbacks in one static struct; a show call whose callback is not
 * installed does nothing, so handlers can run without windows.
 */
#include "core/login/LoginPrompt.h"

LoginPrompt& loginPrompt() {
    static LoginPrompt prompt;
    return prompt;
}

void showLoginTip(int tip) {
    if (loginPrompt().tip) {
        loginPrompt().tip(tip);
    }
}

void showLoginText(const std::string& text) {
    if (loginPrompt().text) {
        loginPrompt().text(text);
    }
}

void showLoginNotice(const std::string& text) {
    if (loginPrompt().notice) {
        loginPrompt().notice(text);
    }
}
